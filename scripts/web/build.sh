#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for WebAssembly (the "web" preset of CMakePresets.json, against the web Qt
# of build-qt.sh); the same build makes the pages of it (site.sh):
#   build-web/site/        index.html and what it loads (named by their content), the service
#                          worker and the manifest, the text files also as .br and .gz, for any
#                          static web server
#   build-web/lumenica.html  the same program in one file that opens from file:// (a USB stick)
set -euo pipefail
source "$(dirname "$0")/common.sh"
prepare_web_build
cd "$repo_dir"
cmake --preset web >/dev/null
cmake --build --preset web ${LUMENICA_JOBS:+--parallel "$LUMENICA_JOBS"}
