#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: once in the ordinary build, once in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (set LUMENICA_SKIP_SANITIZERS=1 to
# leave that out while working). Both are workflow presets of CMakePresets.json. Then once
# cross-built for Windows and run under Wine, with the installer (LUMENICA_SKIP_WINDOWS=1 leaves
# that out). Then built for WebAssembly and run in headless Chromium, with one lesson in Firefox
# and in WebKit too (LUMENICA_SKIP_WEB=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
purposes=(test)
[ "${LUMENICA_SKIP_WINDOWS:-0}" = 1 ] || purposes+=(windows windows-test)
[ "${LUMENICA_SKIP_WEB:-0}" = 1 ] || purposes+=(web)
./scripts/setup.sh "${purposes[@]}"
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

cmake --workflow --preset default
if [ "${LUMENICA_SKIP_SANITIZERS:-0}" != 1 ]; then
  cmake --workflow --preset asan
fi

if [ "${LUMENICA_SKIP_WINDOWS:-0}" != 1 ]; then
  ./scripts/windows/package.sh
  ./scripts/windows/test.sh
fi

# The web build: its own packages (scripts/web/setup.sh), the cached web Qt, the browser tests.
if [ "${LUMENICA_SKIP_WEB:-0}" != 1 ]; then
  ./scripts/web/test.sh
fi
