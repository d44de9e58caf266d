#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The throwaway Wine prefix the Windows build's tests run in, as a CTest fixture:
#
#   wine_prefix.sh setup STATE_DIR [desktop]   a new prefix and a private Xvfb; "desktop" also
#                                              sets up Wine's virtual desktop and keeps one
#                                              server and Wine's services running for every test
#   wine_prefix.sh run STATE_DIR COMMAND...    COMMAND with that prefix and display
#   wine_prefix.sh cleanup STATE_DIR           ends the server and Xvfb, removes the prefix
#
# STATE_DIR/env holds what the tests need (WINEPREFIX, DISPLAY); wine-run.sh reads it too.
# Without a window manager Wine's windows platform waits 2 s on every hide of a window; its
# virtual desktop brings that down to 3 ms. The Linux fonts are hidden from Wine throughout
# (FONTCONFIG_FILE, set by the caller), so only the fonts the program ships count.
set -uo pipefail

mode=${1:?usage: wine_prefix.sh setup|run|cleanup STATE_DIR ...}
state=${2:?usage: wine_prefix.sh setup|run|cleanup STATE_DIR ...}
shift 2

# Wine settings of the caller's would change which Wine runs and how.
unset WINEPATH WINEARCH WINEDLLPATH WINELOADER WINESERVER
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
# A Wine test started with no prefix ready is skipped, not failed (SKIP_RETURN_CODE).
skip_status=77

load_state() {
  [ -f "$state/env" ] || return 1
  # shellcheck source=/dev/null
  source "$state/env"
  export WINEPREFIX DISPLAY
}

cleanup() {
  if load_state; then
    wineserver -k 2>/dev/null
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WINEPREFIX"
  fi
  rm -rf "$state"
  return 0
}

case $mode in
  run)
    if [ -f "$state/unavailable" ]; then
      echo "Wine could not make a prefix on this machine (see the test wine_prefix_setup): not run"
      exit $skip_status
    fi
    load_state || { echo "no Wine prefix in $state: its setup test has not run" >&2; exit 1; }
    exec "$@"
    ;;
  cleanup)
    cleanup
    exit 0
    ;;
  setup) ;;
  *) echo "wine_prefix.sh: unknown mode $mode" >&2; exit 2 ;;
esac

desktop=0
[ "${1:-}" = desktop ] && desktop=1
cleanup
mkdir -p "$state"
build_dir=$(dirname "$(realpath "$state")")

# A screen large enough for the windows at twice their size. Xvfb's output goes to a file, so
# that it does not hold this test's output open once the test has ended. -noreset: a server
# that resets when its last client leaves could refuse the next program that connects.
Xvfb -displayfd 4 -screen 0 2600x1800x24 -nolisten tcp -noreset 4>"$state/display" </dev/null >"$state/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
[ -s "$state/display" ] || { echo "Xvfb did not start:"; cat "$state/xvfb.log"; kill $xvfb_pid; exit 1; }
export DISPLAY=:$(head -n 1 "$state/display")

# reg.exe by its file in the prefix: a bare "reg" is looked up along the prefix's search path and,
# when that finds nothing, handed to ShellExecuteEx, whose failure says nothing of why.
system32() { echo "$WINEPREFIX/drive_c/windows/system32"; }
wine_reg() { wine "$(system32)/reg.exe" "$@"; }

make_prefix() {
  wine wineboot --init && wineserver -w || return 1
  if [ "$desktop" = 1 ]; then
    wine_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null &&
      wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2600x1800 /f >/dev/null &&
      wineserver -w
  fi
}

# What a failed prefix looked like, for whoever reads the log.
describe_prefix_failure() {
  echo "-- prefix: $WINEPREFIX"
  ls -l "$(system32)/reg.exe" 2>&1
  echo "files in system32: $(ls "$(system32)" 2>/dev/null | wc -l)"
  echo "-- reg.exe with Wine's error channels on:"
  WINEDEBUG=-all,err+all,warn+module,warn+process timeout 60 wine "$(system32)/reg.exe" query 'HKCU\Software' 2>&1 |
    tail -n 40
  echo "-- the machine:"
  findmnt -T "$WINEPREFIX" 2>&1
  df -h "$WINEPREFIX" 2>&1
  ulimit -a 2>&1
  wine --version 2>&1
}

# Wine's first start in a new prefix once failed on a CI machine with reg.exe not starting
# ("ShellExecuteEx failed: Internal error"), which no other machine showed. So a failed prefix is
# described, removed and made again, the later tries outside the temporary folder, in case that
# folder is what Wine cannot use. A machine on which Wine cannot make a prefix at all can run
# none of the Wine tests; that is said plainly and they are skipped, unless
# LUMENICA_REQUIRE_WINE=1.
# Debian's Wine copies its DLLs into a new prefix: about 700 MB, more than a temporary folder
# in memory may hold. With less than this room there, the prefix goes into the build folder.
prefix_room_kb=$((1200 * 1024))
room_kb() { df -Pk "$1" 2>/dev/null | awk 'NR == 2 { print $4 }'; }
tmp=${TMPDIR:-/tmp}
start=$(date +%s)
ready=0
for attempt in 1 2 3; do
  if [ "$attempt" -gt 1 ] || [ "$(room_kb "$tmp")" -lt "$prefix_room_kb" ] 2>/dev/null; then
    [ "$attempt" -gt 1 ] || echo "Wine prefix: under 1.2 GB free in $tmp, so it goes into $build_dir"
    WINEPREFIX=$(mktemp -d "$build_dir/wine-prefix.XXXXXX")
  else
    WINEPREFIX=$(mktemp -d "$tmp/lumenica-wine.XXXXXX")
  fi
  export WINEPREFIX
  printf 'WINEPREFIX=%q\nDISPLAY=%q\nXVFB_PID=%q\n' "$WINEPREFIX" "$DISPLAY" "$xvfb_pid" >"$state/env"
  # A new prefix wants an empty folder of its own making.
  rmdir "$WINEPREFIX"
  if make_prefix </dev/null; then
    ready=1
    break
  fi
  echo "Wine prefix, try $attempt of 3: failed"
  describe_prefix_failure </dev/null
  wineserver -k 2>/dev/null
  wineserver -w 2>/dev/null
  # A half-made prefix would only take the room the next try needs.
  rm -rf "$WINEPREFIX"
  sleep 2
done
if [ "$ready" != 1 ]; then
  echo "!! Wine could not make a prefix on this machine: the Windows tests are NOT run."
  echo "!! The Windows build and its installer were made; see the messages above."
  touch "$state/unavailable"
  [ "${LUMENICA_REQUIRE_WINE:-0}" = 1 ] && exit 1
  exit 0
fi
echo "Wine prefix ready in $(( $(date +%s) - start )) s: $WINEPREFIX"
if [ "$desktop" = 1 ]; then
  # One server for all the tests, started here with its output elsewhere: a server started by a
  # test's own wine inherits that test's output pipe and outlives it, and ctest, waiting for the
  # pipe to close, then counts the test as timed out although it passed.
  wineserver -p </dev/null >/dev/null 2>&1
  # Likewise Wine's services (services.exe, plugplay.exe, …), which the first program started in
  # the prefix would start holding its output: started now, they live as long as the server.
  wine wineboot </dev/null >/dev/null 2>&1
fi
exit 0
