#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for WebAssembly from Debian's own qt6-base source with Debian's emscripten,
# once, and keeps it in the cache (~/.cache/lumenica or $LUMENICA_CACHE). An entry is reused
# while the Qt version, emscripten, and the configure options stay the same.
# Prints the Qt folder on its last line of standard output; everything else goes to stderr.
# LUMENICA_JOBS sets the build jobs (default: every core).
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$repo_dir/scripts/lib/qt-entry.sh"
exec 3>&1 1>&2

version=$(qt_version)
use_debian_emscripten

# Only what the program uses, without threads (no cross-origin isolation needed to serve it) and
# without asyncify (the program never waits inside a handler). OpenGL is WebGL here: the wasm
# backing store draws through it. The third-party libraries come bundled.
options=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
)
for f in thread pkg_config sql network dbus xml concurrent testlib jpeg gif icu zstd cups \
         system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2 \
         system_doubleconversion; do
  options+=("-DFEATURE_$f=OFF")
done
# Widgets, dialogs and formats the program never shows: each left in would be linked in through
# the style's and the dialogs' references to it, and downloaded on every first visit. (The print
# dialogs, which the desktop's worksheet code names, need the date editor and the graphics view.)
for f in style_stylesheet mdiarea dockwidget lcdnumber dial wizard \
         columnview undoview undocommand fontcombobox fontdialog colordialog inputdialog \
         errormessage keysequenceedit commandlinkbutton splashscreen toolbox syntaxhighlighter \
         graphicseffect textodfwriter textmarkdownreader textmarkdownwriter \
         systemtrayicon movie datawidgetmapper whatsthis sessionmanager; do
  options+=("-DFEATURE_$f=OFF")
done
for f in gui widgets printsupport freetype harfbuzz; do
  options+=("-DFEATURE_$f=ON")
done

key=$( { echo "$version"; emscripten_id; printf '%s\n' "${options[@]}"; } | sha256sum | cut -c1-16)
qt_root=$cache_dir/qt-wasm
entry=$qt_root/${version//[^A-Za-z0-9.]/_}-$key

if [ -f "$entry/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  echo "Web Qt $version: reusing $entry"
  echo "$entry" >&3
  exit 0
fi

src=$qt_root/src-${version//[^A-Za-z0-9.]/_}
fetch_debian_source qt6-base "$version" "$src"

# The build tree is keyed like the entry.
build_qt_entry "Web Qt $version" "$src" "$emscripten_toolchain" "$entry" "$qt_root/build-$key" "${options[@]}"
echo "$entry" >&3
