#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that building, testing and running the program need,
# only those that are missing. Works as root or, through sudo, as a normal user.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libbenchmark-dev
  fonts-paratype qt6-translations-l10n
  xvfb xauth xdotool x11-apps x11-utils imagemagick python3
  # A window manager for the end-to-end test of the framed window on small screens.
  openbox
  dpkg-dev file desktop-file-utils appstream lintian
  poppler-utils libxml2-utils librsvg2-bin
  hyperfine time
  # The Windows build: MinGW-w64, Wine for its tests, NSIS, the icon tools.
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 mingw-w64-tools
  # fonts-wine: Wine's own faces, among them one named "MS Sans Serif" as on Windows.
  wine wine64 fonts-wine nsis zip icoutils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -q
"${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
