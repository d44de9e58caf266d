# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the cross builds (scripts/windows/common.sh, scripts/web/common.sh): where the project
# and the cache of the cross Qts are, and which Qt those must be.
# shellcheck shell=bash
repo_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cache_dir=${LUMENICA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumenica}

# A cross Qt must be the very version of the host's Qt: its moc, rcc and uic are used. Without
# that Qt, no version and a failure.
qt_version() {
  local version
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || true
  [ -n "$version" ] || { echo "qt6-base-dev is not installed" >&2; return 1; }
  echo "$version"
}
