#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the pages of the web build from the program its build folder holds (run by that build,
# cmake/web.cmake):
#   <out>/site/        index.html and what it loads (named by their content), the service
#                      worker and the manifest, the text files also as .br and .gz, for any
#                      static web server
#   <out>/lumenica.html  the same program in one file that opens from file:// (a USB stick)
# usage: site.sh [OUT [BUILD]]   (default: build-web and build-web/cmake)
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"
out=${1:-build-web}
build=${2:-$out/cmake}

site=$out/site
rm -rf "$site"
python3 packaging/web/page.py "$site" "$out/lumenica.html" "$build" assets
# The window's picture at rest, taken from this very site, then put into its pages.
# Lossless WebP: the same pixels in under half the bytes of the PNG.
node scripts/web/still.mjs "$site" "$out/still.png"
cwebp -quiet -lossless -z 9 -exact "$out/still.png" -o "$out/still.webp"
python3 packaging/web/page.py "$site" "$out/lumenica.html" "$build" assets "$out/still.webp"
# Served precompressed where the server can (see README): brotli, else gzip, else as they are.
for f in "$site"/*.wasm "$site"/*.js "$site"/*.svg "$site"/index.html "$site"/manifest.webmanifest; do
  brotli -q 11 -f -o "$f.br" "$f" &
  gzip -9 -n -k -f "$f"
done
wait
ls -l "$site" "$out/lumenica.html" >&2
