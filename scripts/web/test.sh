#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the web Qt (once, cached) and the site, and runs the browser
# tests (tests/web/) in headless Chromium against the site served on loopback and the single file,
# then real key presses in headful Chromium and Firefox on an X server of the tests' own.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$web_dir/setup.sh"
"$web_dir/build.sh"
cd "$repo_dir/tests/web"
npm test
npm run -s test:real-keys
