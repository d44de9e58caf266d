#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layers hold: a file compiled as part of spectrum/ that includes a header of the windows'
# layer does not build, for want of that header, while one that includes its own layer's and
# the platform's headers does; and each further probe target, a file of one layer including a
# header above or beside it, does not build for want of that header.
# usage: check_layers.sh <cmake> <build-dir> [<probe-target> <header>]...
set -uo pipefail
cmake=$1 build=$2
shift 2
log=$(mktemp "${TMPDIR:-/tmp}/lumenica-layers.XXXXXX") || exit 1
trap 'rm -f "$log"' EXIT

if ! "$cmake" --build "$build" --target lumenica_layer_downward >"$log" 2>&1; then
  cat "$log" >&2
  echo "FAIL: a spectrum file including spectrum/ and platform/ headers does not build" >&2
  exit 1
fi
if "$cmake" --build "$build" --target lumenica_layer_upward >"$log" 2>&1; then
  echo "FAIL: a spectrum file including spectroscope/state.h builds: the layers are not enforced" >&2
  exit 1
fi
if ! grep -q 'spectroscope/state.h' "$log"; then
  cat "$log" >&2
  echo "FAIL: the upward include failed, but not for want of spectroscope/state.h" >&2
  exit 1
fi
grep -m 1 'spectroscope/state.h' "$log"

walls=0
while [ $# -ge 2 ]; do
  target=$1 header=$2
  shift 2
  if "$cmake" --build "$build" --target "$target" >"$log" 2>&1; then
    echo "FAIL: $target, which includes $header, builds: that header is in its layer's reach" >&2
    exit 1
  fi
  if ! grep -q "$header" "$log"; then
    cat "$log" >&2
    echo "FAIL: $target failed, but not for want of $header" >&2
    exit 1
  fi
  walls=$((walls + 1))
done
[ $# -eq 0 ] || { echo "usage: a probe target without its header: $1" >&2; exit 2; }
echo "layers hold ($walls further headers out of reach)"
