#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the web Qt (once, cached) and the site, and runs the browser
# tests (tests/web/): in headless Chromium against the site served on loopback and the single
# file, the site's caching, offline page and still picture, one lesson in each engine (Chromium,
# Firefox, WebKit), and real key presses in headful Chromium and Firefox (the headful runs on an
# X server of the tests' own).
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$web_dir/setup.sh"
"$web_dir/build.sh"
cd "$repo_dir/tests/web"
# One file at a time, so that each browser has the machine to itself; every file runs.
status=0
for suite in *.test.mjs; do
  node --test "$suite" || status=1
done
exit $status
