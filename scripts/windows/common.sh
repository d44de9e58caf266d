# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows scripts: where things are kept and what the cross Qt is keyed by.
# shellcheck shell=bash
windows_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$windows_dir/../lib/common.sh"
toolchain_file=$windows_dir/mingw-w64-x86_64.cmake
mingw=x86_64-w64-mingw32

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  else sudo "$@"
  fi
}
