#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program (and the cross Qt, if the cache lacks it) and wraps the Windows
# program's folder twice with CPack (`cpack --preset windows`, cmake/windows_install.cmake):
# lumenica-<version>-win64.zip to unpack and run, and lumenica-<version>-win64-setup.exe, an
# installer. Both land in build-windows/.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"

"$windows_dir/build.sh"
cpack --preset windows
ls -sh1 build-windows/lumenica-*-win64.zip build-windows/lumenica-*-win64-setup.exe
