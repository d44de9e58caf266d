#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the minimal shared Qt for 64-bit Windows from Debian's own qt6-base source, once, and
# keeps it in the cache (~/.cache/lumenica or $LUMENICA_CACHE). An entry is reused while the Qt
# version, the compiler, the configure options and the toolchain file stay the same.
# Prints the Qt folder on its last line of standard output; everything else goes to stderr.
# LUMENICA_JOBS sets the build jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$repo_dir/scripts/lib/qt-entry.sh"
exec 3>&1 1>&2

version=$(qt_version)

# Only what the program and its tests use; the third-party libraries come bundled, as MinGW
# has no system copies of them. Qt 6.4 builds its DirectWrite font engine only together with
# Direct2D; direct2d1_1 would add a second platform plugin. Debian's +dfsg source lacks the
# wintab headers that tablet events need.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no
)
for f in pkg_config sql network dbus xml concurrent opengl vulkan jpeg gif icu zstd tabletevent \
         system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2 \
         system_doubleconversion direct2d1_1; do
  options+=("-DFEATURE_$f=OFF")
done
for f in testlib printsupport widgets freetype harfbuzz direct2d; do
  options+=("-DFEATURE_$f=ON")
done

compiler_id() {
  "$mingw-g++-posix" -dumpfullversion
  dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-common 2>/dev/null || true
}
key=$( { echo "$version"; compiler_id; printf '%s\n' "${options[@]}"; cat "$toolchain_file"; } \
       | sha256sum | cut -c1-16)
qt_root=$cache_dir/qt-mingw
entry=$qt_root/${version//[^A-Za-z0-9.]/_}-$key

if [ -f "$entry/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  echo "Cross Qt $version: reusing $entry"
  echo "$entry" >&3
  exit 0
fi

# Debian's source package of the installed Qt (scripts/lib/debian-source.sh).
src=$qt_root/src-$version
fetch_debian_source qt6-base "$version" "$src"

# The build tree is keyed like the entry.
build_qt_entry "Cross Qt $version" "$src" "$toolchain_file" "$entry" "$qt_root/build-$key" "${options[@]}"
echo "$entry" >&3
