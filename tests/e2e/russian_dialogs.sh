#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed program's own dialogs in Russian on a system set to English: the built program
# runs with LANG=C in a private X server, Ctrl+P is pressed in its window, and the print dialog
# that opens must carry Qt's Russian title ("Печать", not "Print"). This checks that main()
# installs Qt's translation, which the headless tests install for themselves.
# usage: russian_dialogs.sh <lumenica executable>
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <lumenica executable>" >&2; exit 2; }
program=$1
for tool in xvfb-run xdotool xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing (scripts/setup.sh test installs it)" >&2; exit 1; }
done

if [ -z "${LUMENICA_IN_XVFB:-}" ]; then
  # xvfb-run -a takes the first free display from the start of LUMENICA_X_DISPLAYS (90-199, say).
  first=${LUMENICA_X_DISPLAYS:-99}
  exec env LUMENICA_IN_XVFB=1 xvfb-run -a -n "${first%%-*}" -s '-screen 0 1280x1024x24 -nolisten tcp' "$0" "$@"
fi

home=$(mktemp -d "${TMPDIR:-/tmp}/lumenica-dialogs.XXXXXX") || exit 1
pid=
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$home"; }
trap cleanup EXIT

windows() { xwininfo -root -tree 2>/dev/null; }
# Waits up to ten seconds for a top-level window titled exactly $1 that is on the screen: a
# window is listed as soon as it exists, and a click before it is mapped reaches the root.
wait_for() {
  local id
  for _ in $(seq 100); do
    for id in $(windows | grep -F "\"$1\": (" | awk '{ print $1 }'); do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && return 0
    done
    sleep 0.1
  done
  return 1
}

env -u LANGUAGE LANG=C LC_ALL=C HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=xcb \
  "$program" >"$home/program.log" 2>&1 &
pid=$!
wait_for 'Люменика' || { cat "$home/program.log" >&2; echo "FAIL: the main window did not appear" >&2; exit 1; }

# Without a window manager the keyboard goes where the pointer is: a click on the window's bare
# background (client 700,122 at the designed place 126,123) gives it the keys.
xdotool mousemove 826 245 click 1
sleep 0.3
xdotool key ctrl+p
if ! wait_for 'Печать'; then
  windows | grep '"' >&2
  echo "FAIL: no print dialog titled Печать (Qt's texts are not Russian)" >&2
  exit 1
fi
if windows | grep -q '"Print": ('; then
  echo "FAIL: a dialog is titled Print" >&2
  exit 1
fi
echo "print dialog in Russian under LANG=C"
