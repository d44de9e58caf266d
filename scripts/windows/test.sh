#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build's tests under Wine in a throwaway prefix on a private Xvfb:
#  1. every Qt Test program on the offscreen platform, in parallel;
#  2. the same on Wine's windows platform, one after another (they share Wine's clipboard), in
#     a Wine virtual desktop: without a window manager every hide of a window waits 2 s;
#  3. the installer end to end: silent install, the program driven with xdotool, uninstall.
# The Linux fonts are hidden from Wine throughout, so only the fonts the program ships count.
# Expects scripts/windows/build.sh and package.sh to have run (build-windows/ or $BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"

build_dir=$(realpath "${BUILD_DIR:-build-windows}")
jobs=${LUMENICA_JOBS:-$(nproc)}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
setup=$build_dir/lumenica-$version-win64-setup.exe
[ -f "$setup" ] || { echo "$setup is missing: run scripts/windows/package.sh first" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/lumenica-wine.XXXXXX")
xvfb_pid=
unset WINEPREFIX
retry_prefix=
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work" ${retry_prefix:+"$retry_prefix"}
}
trap cleanup EXIT

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
printf '<?xml version="1.0"?>\n<fontconfig></fontconfig>\n' > "$work/fonts.conf"
export FONTCONFIG_FILE=$work/fonts.conf
# Whatever Wine settings the caller has would change which Wine runs and how.
unset WINEPATH WINEARCH WINEDLLPATH WINELOADER WINESERVER

# A screen large enough for the windows at twice their size.
exec 4> "$work/display"
Xvfb -displayfd 4 -screen 0 2600x1800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# reg.exe by its file in the prefix: a bare "reg" is looked up along the prefix's search path and,
# when that finds nothing, handed to ShellExecuteEx, whose failure says nothing of why.
system32() { echo "$WINEPREFIX/drive_c/windows/system32"; }
wine_reg() {
  wine "$(system32)/reg.exe" "$@"
}

# A new prefix, with the settings of the virtual desktop the windows-platform pass uses.
make_prefix() {
  wine wineboot --init && wineserver -w &&
    wine_reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null &&
    wine_reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2600x1800 /f >/dev/null &&
    wineserver -w
}

# What a failed prefix looked like, for whoever reads the log.
describe_prefix_failure() {
  echo "-- prefix: $WINEPREFIX"
  ls -l "$(system32)/reg.exe" 2>&1 || true
  echo "files in system32: $(ls "$(system32)" 2>/dev/null | wc -l)"
  echo "-- reg.exe with Wine's error channels on:"
  WINEDEBUG=-all,err+all,warn+module,warn+process timeout 60 wine "$(system32)/reg.exe" query 'HKCU\Software' 2>&1 |
    tail -n 40 || true
  echo "-- the machine:"
  findmnt -T "$WINEPREFIX" 2>&1 || true
  df -h "$WINEPREFIX" 2>&1 || true
  ulimit -a 2>&1 || true
  wine --version 2>&1 || true
}

# Wine's first start in a new prefix once failed on a CI machine with reg.exe not starting
# ("ShellExecuteEx failed: Internal error"), which no other machine showed. So a failed prefix is
# described, removed and made again, the later tries outside the temporary folder, in case that
# folder is what Wine cannot use. A machine on which Wine cannot make a prefix at all can run
# none of this; that is said plainly and ends the Windows tests there, unless
# LUMENICA_REQUIRE_WINE=1.
# Debian's Wine copies its DLLs into a new prefix: about 700 MB, more than a temporary folder
# in memory may hold. With less than this room there, the prefix goes into the build folder.
prefix_room_kb=$((1200 * 1024))
room_kb() { df -Pk "$1" 2>/dev/null | awk 'NR == 2 { print $4 }'; }
start=$(date +%s)
prefix_ready=0
for attempt in 1 2 3; do
  if [ "$attempt" -gt 1 ] || [ "$(room_kb "$work")" -lt "$prefix_room_kb" ] 2>/dev/null; then
    [ "$attempt" -gt 1 ] || echo "Wine prefix: under 1.2 GB free in $work, so it goes into $build_dir"
    [ -n "$retry_prefix" ] || retry_prefix=$(mktemp -d "$build_dir/wine-prefix.XXXXXX")
    rm -rf "$retry_prefix"
    export WINEPREFIX=$retry_prefix
  fi
  if make_prefix; then
    prefix_ready=1
    break
  fi
  echo "Wine prefix, try $attempt of 3: failed" >&2
  describe_prefix_failure >&2
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  # A half-made prefix would only take the room the next try needs.
  rm -rf "$WINEPREFIX"
  sleep 2
done
if [ "$prefix_ready" != 1 ]; then
  echo "!! Wine could not make a prefix on this machine: the Windows tests were NOT run." >&2
  echo "!! The Windows build and its installer were made; see the messages above." >&2
  [ "${LUMENICA_REQUIRE_WINE:-0}" = 1 ] && exit 1
  exit 0
fi
echo "Wine prefix ready in $(( $(date +%s) - start )) s"
# One server for all the tests, started here with its output elsewhere: a server started by a
# test's own wine inherits that test's output pipe and outlives it, and ctest, waiting for the
# pipe to close, then counts the test as timed out although it passed.
wineserver -p </dev/null >/dev/null 2>&1
# Likewise Wine's services (services.exe, plugplay.exe, …), which the first program started in
# the prefix would start holding its output: started now, they live as long as the server.
wine wineboot </dev/null >/dev/null 2>&1

status=0
echo "== Qt Test programs under Wine, offscreen platform"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" || status=1

echo "== Qt Test programs under Wine, windows platform in a virtual desktop"
# The runs on a named screen or at a scale (test_hidpi_x*, test_screens_*, test_worksheet_x2)
# describe an offscreen screen; on the windows platform the screen is Wine's desktop, so they
# run in the offscreen pass above only.
LUMENICA_WINE_PLATFORM=windows ctest --test-dir "$build_dir" --output-on-failure --parallel 1 \
  --exclude-regex '^test_(hidpi_x|screens_|worksheet_x)' || status=1

echo "== The installer end to end"
wine_reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null
# The persistent server would never end by itself: stop it once the registry is written.
wineserver -k
wineserver -w
python3 tests/windows/installer_e2e.py "$setup" "$build_dir/e2e_installer" || status=1
exit $status
