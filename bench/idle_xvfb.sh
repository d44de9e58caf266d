#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# bench_idle in a real X window: a private Xvfb for the run, the xcb platform.
# usage: bench/idle_xvfb.sh [build directory] [benchmark arguments...]
set -euo pipefail
build=${1:-build}
shift || true
exe=$build/bench/bench_idle
[ -x "$exe" ] || { echo "missing $exe: build the project first" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "missing xvfb-run (scripts/setup.sh bench installs xvfb)" >&2; exit 1; }
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# xvfb-run -a takes the first free display from the start of LUMENICA_X_DISPLAYS (90-199, say).
first=${LUMENICA_X_DISPLAYS:-99}
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
  xvfb-run -a -n "${first%%-*}" -s "-screen 0 1280x1024x24 -nolisten tcp" "$exe" "$@"
