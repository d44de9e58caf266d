#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-process start-up of the program against a bare window of the same size, both quitting at
# their first paint, in one private Xvfb: wall time (hyperfine), CPU time, and peak memory (GNU
# time's maximum resident set size, the median of several runs), with the ratios; then the time
# again in short alternating rounds. On a machine shared with other work the wall times scatter;
# the memory hardly does.
#
# usage: bench/startup.sh [build directory]   (default: build)
set -euo pipefail

build=${1:-build}
program=$build/bench/startup_lumenica
bare=$build/bench/startup_bare
runs=${STARTUP_RUNS:-40}
for f in "$program" "$bare"; do
  [ -x "$f" ] || { echo "missing $f: build the project first" >&2; exit 1; }
done
for tool in Xvfb hyperfine /usr/bin/time python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup.sh bench installs it)" >&2; exit 1; }
done

# A display of our own: one Xvfb chooses (-displayfd), or the first free one of the range that
# LUMENICA_X_DISPLAYS names (90-199, say).
numbers=$(mktemp)
if [ -n "${LUMENICA_X_DISPLAYS:-}" ]; then
  range=$LUMENICA_X_DISPLAYS
  for n in $(seq "${range%%-*}" "${range##*-}"); do
    if [ ! -e /tmp/.X11-unix/X$n ] && [ ! -e /tmp/.X$n-lock ]; then echo "$n" >"$numbers"; break; fi
  done
  [ -s "$numbers" ] || { echo "no free X display in $range" >&2; exit 1; }
  Xvfb ":$(cat "$numbers")" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
else
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
fi
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$numbers"' EXIT
for _ in $(seq 50); do [ -s "$numbers" ] && [ -e "/tmp/.X11-unix/X$(head -n 1 "$numbers")" ] && break; sleep 0.1; done
[ -s "$numbers" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=:$(head -n 1 "$numbers")

runtime=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime" "$numbers"' EXIT
export DISPLAY=$display QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$runtime
unset QT_SCALE_FACTOR

json=$(mktemp)
hyperfine --warmup 5 --runs "$runs" --export-json "$json" --style basic -N \
  --command-name program "$program" --command-name bare "$bare"

peak() { # median of the maximum resident set size, KiB
  local exe=$1 i
  for i in $(seq 15); do /usr/bin/time -f %M "$exe" 2>&1 >/dev/null | tail -1; done | sort -n | sed -n 8p
}
# The same two in short alternating rounds: a machine shared with other work drifts over the
# seconds one long block of runs takes, and a ratio of two blocks taken one after the other
# carries that drift; the median of the rounds' ratios hardly does.
rounds=${STARTUP_ROUNDS:-8}
round_jsons=()
for r in $(seq "$rounds"); do
  f=$(mktemp)
  round_jsons+=("$f")
  hyperfine --warmup 1 --runs 6 --export-json "$f" --style none -N \
    --command-name program "$program" --command-name bare "$bare" >/dev/null
done

program_kib=$(peak "$program")
bare_kib=$(peak "$bare")

python3 - "$json" "$program_kib" "$bare_kib" "${round_jsons[@]}" <<'PY'
import json, statistics, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
p, b = r["program"], r["bare"]
pk, bk = int(sys.argv[2]), int(sys.argv[3])
print(f"start-up to the first paint: program {p['median']*1e3:.1f} ms (mean {p['mean']*1e3:.1f}), "
      f"bare window {b['median']*1e3:.1f} ms (mean {b['mean']*1e3:.1f}): {p['median']/b['median']:.2f} x the time")
pc, bc = p["user"] + p["system"], b["user"] + b["system"]
print(f"CPU time: program {pc*1e3:.1f} ms, bare window {bc*1e3:.1f} ms (means): {pc/bc:.2f} x")
print(f"peak memory: program {pk/1024:.1f} MiB, bare window {bk/1024:.1f} MiB: {pk/bk:.2f} x the memory")
walls, cpus = [], []
for f in sys.argv[4:]:
    rr = {x["command"]: x for x in json.load(open(f))["results"]}
    walls.append(rr["program"]["median"] / rr["bare"]["median"])
    cpus.append((rr["program"]["user"] + rr["program"]["system"]) / (rr["bare"]["user"] + rr["bare"]["system"]))
if walls:
    print(f"in {len(walls)} alternating rounds, the median round: {statistics.median(walls):.2f} x the time, "
          f"{statistics.median(cpus):.2f} x the CPU time")
PY
rm -f "$json" "${round_jsons[@]}"
