#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program and its Qt Test programs for 64-bit Windows into build-windows/ (the
# `windows` preset), building the cross Qt first if the cache lacks it. Extra arguments go to
# CMake's configure step.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"
./scripts/setup.sh windows

LUMENICA_WINDOWS_QT=$("$windows_dir/build-qt.sh" | tail -n 1)
export LUMENICA_WINDOWS_QT
cmake --preset windows "$@" >/dev/null
cmake --build --preset windows --parallel "${LUMENICA_JOBS:-$(nproc)}"
