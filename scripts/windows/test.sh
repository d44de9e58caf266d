#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine (`ctest --preset windows`, tests/windows/): every
# Qt Test program on the offscreen platform, the same on Wine's windows platform in its virtual
# desktop, and the installer end to end, each in a throwaway prefix that CTest makes and removes.
# Expects scripts/windows/package.sh to have run.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"
./scripts/setup.sh windows-test
ctest --preset windows --parallel "${LUMENICA_JOBS:-$(nproc)}"
