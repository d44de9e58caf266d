#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the web build and its browser tests need beyond scripts/setup.sh, only what is
# missing: Debian's emscripten (with its prebuilt system libraries, so nothing is fetched at build
# time), Chromium for the tests, the tools that cut the fonts and compress the site, and node
# with npm, then the tests' own npm packages (tests/web/package-lock.json).
set -euo pipefail
source "$(dirname "$0")/common.sh"

packages=(emscripten chromium brotli fonttools fonts-dejavu-core fonts-paratype qt6-translations-l10n dpkg-dev python3)
# A node of another packager (with its own npm) may be installed already; Debian's otherwise.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests' packages, exactly as locked; again only when the lock file changed.
tests=$repo_dir/tests/web
stamp=$tests/node_modules/.installed-from-lock
if ! cmp -s "$tests/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$tests/package-lock.json" "$stamp"
fi
