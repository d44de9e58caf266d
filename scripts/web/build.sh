#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program for WebAssembly (the "web" preset of CMakePresets.json, against the web Qt
# of build-qt.sh) and makes the pages of it:
#   build-web/site/        index.html and what it loads (named by their content), the service
#                          worker and the manifest, the text files also as .br and .gz, for any
#                          static web server
#   build-web/lumenica.html  the same program in one file that opens from file:// (a USB stick)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"

LUMENICA_WEB_QT=$("$web_dir/build-qt.sh" | tail -1)
export LUMENICA_WEB_QT
use_debian_emscripten
# A build folder made against another web Qt keeps that Qt's package folders in its cache (the
# toolchain file alone follows) and would link the old Qt: it starts afresh.
cache=build-web/cmake/CMakeCache.txt
if [ -f "$cache" ] && ! grep -qxF "Qt6_DIR:PATH=$LUMENICA_WEB_QT/lib/cmake/Qt6" "$cache"; then
  rm -rf build-web/cmake
fi
cmake --preset web >/dev/null
cmake --build --preset web ${LUMENICA_JOBS:+--parallel "$LUMENICA_JOBS"}

site=build-web/site
rm -rf "$site"
python3 packaging/web/page.py "$site" build-web/lumenica.html build-web/cmake assets
# The window's picture at rest, taken from this very site, then put into its pages.
# Lossless WebP: the same pixels in under half the bytes of the PNG.
node scripts/web/still.mjs "$site" build-web/still.png
cwebp -quiet -lossless -z 9 -exact build-web/still.png -o build-web/still.webp
python3 packaging/web/page.py "$site" build-web/lumenica.html build-web/cmake assets build-web/still.webp
# Served precompressed where the server can (see README): brotli, else gzip, else as they are.
for f in "$site"/*.wasm "$site"/*.js "$site"/*.svg "$site"/index.html "$site"/manifest.webmanifest; do
  brotli -q 11 -f -o "$f.br" "$f" &
  gzip -9 -n -k -f "$f"
done
wait
ls -l "$site" build-web/lumenica.html >&2
