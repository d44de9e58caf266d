#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds one preset of CMakePresets.json: "default" into build/, or the one named
# by $PRESET ("asan" into build-asan/). $BUILD_DIR puts the preset's build into another folder;
# arguments go to the configure step (-DNAME=value ...).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${PRESET:-default}
configure=(--preset "$preset")
[ -n "${BUILD_TYPE:-}" ] && configure+=("-DCMAKE_BUILD_TYPE=$BUILD_TYPE")
if [ -n "${BUILD_DIR:-}" ]; then
  cmake "${configure[@]}" -B "$BUILD_DIR" "$@" >/dev/null
  cmake --build "$BUILD_DIR"
else
  cmake "${configure[@]}" "$@" >/dev/null
  cmake --build --preset "$preset"
fi
