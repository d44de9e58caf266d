#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and makes the Debian package in build/ (or $BUILD_DIR):
# lumenica_<version>_<arch>.deb, ready for `sudo apt install ./lumenica_<version>_<arch>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh deb
./scripts/build.sh
build_dir=${BUILD_DIR:-build}
(cd "$build_dir" && cpack -G DEB)
ls -1 "$build_dir"/lumenica_*.deb
