#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that a purpose needs, only those that are missing. Works as
# root or, through sudo, as a normal user.
#
# usage: scripts/setup.sh [PURPOSE...]   (default: run)
#   run           build the program and start it (scripts/run.sh, scripts/build.sh)
#   deb           make the Debian package (scripts/package.sh)
#   test          the ordinary and sanitizer builds' tests (scripts/test.sh adds the others)
#   bench         the start-up and idle benchmarks (bench/*.sh)
#   windows       cross-build the Windows program and its zip and installer
#   windows-test  run the Windows build's tests under Wine
#   web           the web build (its own list, below)
set -euo pipefail

# Each purpose's packages; the later purposes build on `run`, which every call installs.
run=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # The windows' X11 colour map (src/platform/x11_colour_map.cpp).
  libxcb1-dev
  libbenchmark-dev
  fonts-paratype qt6-translations-l10n
  # lrelease for the catalogues in every build (the cross-built Qts have no linguist tools).
  qt6-l10n-tools
)
deb=(dpkg-dev file)
test=(
  # The program in a real X window, and the pictures read back.
  xvfb xauth xdotool x11-apps x11-utils imagemagick python3
  # A window manager for the end-to-end test of the framed window on small screens.
  openbox
  # The Debian package's contents.
  dpkg-dev file desktop-file-utils appstream lintian
  # The printed page, the icon's drawing and its metadata.
  poppler-utils libxml2-utils librsvg2-bin
  # The manual page as man shows it, in UTF-8 and in the C locale.
  man-db bsdextrautils
)
bench=(hyperfine time xvfb python3)
# MinGW-w64 with the posix thread model; Debian's Qt source needs dpkg-source; NSIS makes the
# installer and icoutils the program's icon.
windows=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64 mingw-w64-tools
  dpkg-dev nsis icoutils
)
# fonts-wine: Wine's own faces, among them one named "MS Sans Serif" as on Windows.
windows_test=(wine wine64 fonts-wine xvfb xauth xdotool x11-apps imagemagick python3 icoutils)
# The web build: Debian's emscripten (its system libraries prebuilt, so nothing is fetched),
# Debian's Qt source (dpkg-source), the fonts cut with fonttools, the site compressed with brotli,
# Chromium for its tests. node and npm: scripts/web/setup.sh, as another packager's node may be
# installed already.
web=(emscripten dpkg-dev fonttools fonts-paratype fonts-dejavu-core qt6-translations-l10n brotli chromium python3
     # The home-screen icons drawn from icon.svg, the window's still picture made small; the other
     # two engines for the tests, on an X server of their own.
     librsvg2-bin webp firefox-esr webkit2gtk-driver xvfb)

purposes=("${@:-run}")
packages=("${run[@]}")
for purpose in "${purposes[@]}"; do
  case $purpose in
    run) ;;
    deb) packages+=("${deb[@]}") ;;
    test) packages+=("${test[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    windows-test) packages+=("${windows_test[@]}") ;;
    web) packages+=("${web[@]}") ;;
    *) echo "setup.sh: unknown purpose '$purpose' (see the head of this script)" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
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
