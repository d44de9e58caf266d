#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the web build and its browser tests need, only what is missing: the packages of
# scripts/setup.sh's `web` purpose, node with npm where there is no node yet, the real-key tests'
# browser and X server, and the tests' own npm packages (tests/web/package-lock.json).
set -euo pipefail
source "$(dirname "$0")/common.sh"

"$repo_dir/scripts/setup.sh" web
# A node of another packager (with its own npm) may be installed already; Debian's otherwise.
node_packages=()
command -v node >/dev/null 2>&1 || node_packages+=(nodejs)
command -v npm >/dev/null 2>&1 || node_packages+=(npm)
# The real-key tests (tests/web/real_keys.test.mjs): headful Chromium and Firefox ESR on an X
# server of their own under openbox, keys pressed with xdotool.
for package in firefox-esr xvfb openbox xdotool; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || node_packages+=("$package")
done
if [ ${#node_packages[@]} -gt 0 ]; then
  echo "Installing: ${node_packages[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends "${node_packages[@]}"
fi

# The tests' packages, exactly as locked; again only when the lock file changed.
tests=$repo_dir/tests/web
stamp=$tests/node_modules/.installed-from-lock
if ! cmp -s "$tests/package-lock.json" "$stamp" 2>/dev/null; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$tests/package-lock.json" "$stamp"
fi
