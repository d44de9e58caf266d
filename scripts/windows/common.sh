# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows scripts: where things are kept and what the cross Qt is keyed by.
# shellcheck shell=bash
windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo_dir=$(cd "$windows_dir/../.." && pwd)
cache_dir=${LUMENICA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumenica}
toolchain_file=$windows_dir/mingw-w64-x86_64.cmake
mingw=x86_64-w64-mingw32

# The cross Qt must be the very version of the host's Qt: its moc, rcc and uic are used.
qt_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  else sudo "$@"
  fi
}
