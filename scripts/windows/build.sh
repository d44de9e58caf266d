#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program and its Qt Test programs for 64-bit Windows into build-windows/
# (or $BUILD_DIR), building the cross Qt first if the cache lacks it. Extra arguments go to
# CMake's configure step.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"
./scripts/setup.sh

qt=$("$windows_dir/build-qt.sh" | tail -n 1)
build_dir=${BUILD_DIR:-build-windows}
# The cross Qt's own toolchain file finds Qt; it chains to ours for the compilers. Google
# Benchmark has no MinGW build, and the picture generator is a tool for the developer's machine.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain_file" \
  -DLUMENICA_BUILD_BENCH=OFF -DLUMENICA_BUILD_TOOLS=OFF "$@" >/dev/null
cmake --build "$build_dir" --parallel "${LUMENICA_JOBS:-$(nproc)}"
