# SPDX-License-Identifier: GPL-3.0-or-later
# Building one cache entry of a Qt from Debian's source of it (debian-source.sh), shared by the
# cross builds of Qt (scripts/windows/build-qt.sh, scripts/web/build-qt.sh).
# shellcheck shell=bash

source "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh"

# build_qt_entry LABEL SOURCE TOOLCHAIN ENTRY BUILD OPTION...
# Configures SOURCE with TOOLCHAIN in BUILD (an interrupted build resumes there), builds and
# installs it into ENTRY.tmp, and only a complete installation becomes ENTRY. LUMENICA_JOBS sets
# the build jobs (default: every core).
build_qt_entry() {
  local label=$1 src=$2 toolchain=$3 entry=$4 build=$5 jobs=${LUMENICA_JOBS:-$(nproc)}
  shift 5
  local staging=$entry.tmp start
  start=$(date +%s)
  if [ ! -f "$build/build.ninja" ]; then
    rm -rf "$build"
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$staging" "$@"
  fi
  cmake --build "$build" --parallel "$jobs"
  rm -rf "$staging"
  cmake --install "$build"
  mv "$staging" "$entry"
  echo "$label built in $(( $(date +%s) - start )) s with $jobs jobs: $entry"
  [ "${LUMENICA_KEEP_QT_BUILD:-0}" = 1 ] || rm -rf "$build" "$src"
}
