#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closes the built program while its display runs untouched, its wait asleep: it must end at once
with status 0, as a window manager's close of an idle window ends it.

usage: close_running.py <lumenica executable> <directory for logs>

Uses the private Xvfb, xdotool clicks and the WM_DELETE_WINDOW message of real_window.py.
"""

import os
import shutil
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window as rw  # noqa: E402


def wakeups(pid):
    """Voluntary context switches of every thread of the process so far."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def run_test(s):
    s.start_xvfb()
    s.start_program()
    main_id = s.main_window(20)
    origin, _ = s.geometry(main_id)

    def click(point):
        s.click(origin[0] + point[0], origin[1] + point[1], rw.NEUTRAL, origin)

    s.note("- tick H and Na, press \"Пуск\", leave it alone")
    for box in (rw.CHECK1, rw.CHECK3):
        click((box[0] + 10, box[1] + box[3] // 2))
    click(rw.centre(rw.COMMAND3))
    time.sleep(1.0)
    s.program_alive()
    before = wakeups(s.app.pid)
    time.sleep(2.0)
    s.program_alive()
    # A figure for the log, not a check: timings belong to the benchmarks.
    s.note(f"  {(wakeups(s.app.pid) - before) / 2.0:.1f} wake-ups a second while running untouched")

    s.note("- close the main window")
    s.close_and_expect_exit(main_id, 5)


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    signal.signal(signal.SIGTERM, rw._raise_exit)
    signal.signal(signal.SIGINT, rw._raise_exit)
    s = rw.Session(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
    try:
        run_test(s)
    except rw.Fatal as e:
        s.fail(str(e))
    finally:
        s.stop_all()
    if s.failures:
        output = s.program_output().strip()
        if output:
            print("program output:\n" + output)
    shutil.rmtree(s.tmp, ignore_errors=True)
    print(f"{len(s.failures)} failed check(s)", flush=True)
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
