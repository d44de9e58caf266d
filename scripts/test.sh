#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the ordinary build, once in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer (set LUMENICA_SKIP_SANITIZERS=1 to
# leave that out while working), and once cross-built for Windows under Wine, with the installer
# (LUMENICA_SKIP_WINDOWS=1 leaves that out).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs=$(nproc)

./scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$jobs"

if [ "${LUMENICA_SKIP_SANITIZERS:-0}" != 1 ]; then
  BUILD_DIR=build-asan ./scripts/build.sh -DLUMENICA_SANITIZE=ON -DLUMENICA_BUILD_BENCH=OFF
  # libxkbcommon-x11 (used by the real-window test) hands strndup a buffer without a final NUL
  # but a correct length; ASan's strndup check reads past it and reports a fault that is not one.
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_strndup=0
  export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  # The package test repackages the same sources; once, in the ordinary build, is enough.
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" -E '^package'
fi

if [ "${LUMENICA_SKIP_WINDOWS:-0}" != 1 ]; then
  ./scripts/windows/package.sh
  ./scripts/windows/test.sh
fi
