#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the web Qt (once, cached), then the "web" workflow preset:
# the program and the site built, and the browser tests (tests/web/, each file a CTest test)
# run one at a time: in headless Chromium against the site served on loopback and the single
# file, the site's caching, offline page and still picture, one lesson in each engine (Chromium,
# Firefox, WebKit), and real key presses in headful Chromium and Firefox (the headful runs on an
# X server of the tests' own).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$web_dir/setup.sh"
prepare_web_build
cd "$repo_dir"
[ -z "${LUMENICA_JOBS:-}" ] || export CMAKE_BUILD_PARALLEL_LEVEL=$LUMENICA_JOBS
cmake --workflow --preset web
