#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program under a window manager (openbox) on small screens: the framed window, title bar and
borders, opens wholly inside the screen's available area at the largest zoom that fits it.

usage: framed_window.py <lumenica executable> <directory for screenshots> <desktop entry>

Each screen gets a private Xvfb with openbox on it; one has a 32-pixel task bar at its bottom,
reserved as task bars reserve it (a strut on a window of its own). On the last screen a second copy
of the program is started beside the first and must open offset from it, and the window's class
must be the one the desktop entry names. On 1920 x 1080 full screen is entered and left (F11 or Esc)
and the colour-mixing window opened and left (F2 twice, or its x), and the main window must come
back exactly as it was. Without a window manager, a closed key help gives the
keys back to the main window, and the main window's close under the open save dialog waits for
the dialog.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import real_window as rw  # noqa: E402

MAIN_SIZE = rw.MAIN_SIZE
nearest = rw.nearest
# The zooms the window opens at on a screen too small for it: 100 % down to 60 % by 5 %.
OPENING_ZOOMS = [round(1.0 - 0.05 * i, 2) for i in range(9)]
COPY_STEP = 32
TASK_BAR = 32

# (name, screen, task bar height, extra environment)
SCREENS = [
    ("1024x600-taskbar", (1024, 600), TASK_BAR, {}),
    ("1024x768", (1024, 768), 0, {}),
    ("1366x768", (1366, 768), 0, {}),
    ("1920x1080-scale2", (1920, 1080), TASK_BAR, {"QT_SCALE_FACTOR": "2"}),
    ("1920x1080-full-screen", (1920, 1080), 0, {}),
]


class Framed(rw.Session):
    def __init__(self, exe, outdir, screen, prefix, extra_env):
        super().__init__(exe, outdir, screen, prefix)
        self.extra_env = extra_env
        self.others = []
        self.task_bar = None

    def start_process(self, args):
        proc = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, preexec_fn=rw._die_with_test)
        self.others.append(proc)
        return proc

    def start_window_manager(self, task_bar):
        self.env = dict(os.environ)
        self.env["DISPLAY"] = f":{self.display}"
        # openbox's own defaults, not whatever the user running the test has configured.
        self.env["XDG_CONFIG_HOME"] = os.path.join(self.tmp, "config")
        # On a loaded machine openbox now and then gives up on a display that has only just
        # come up: it is started again, up to three times, and what it said is kept.
        log_path = os.path.join(self.tmp, "openbox.log")
        for attempt in range(3):
            with open(log_path, "ab") as log:
                wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdin=subprocess.DEVNULL,
                                      stdout=log, stderr=log, preexec_fn=rw._die_with_test)
            self.others.append(wm)
            deadline = time.monotonic() + 20
            while self.root_property("_NET_SUPPORTING_WM_CHECK") is None:
                if wm.poll() is not None or time.monotonic() > deadline:
                    break
                time.sleep(0.05)
            else:
                break
            wm.kill()
            wm.wait()
        else:
            with open(log_path, "rb") as log:
                said = log.read().decode(errors="replace").strip()
            raise rw.Fatal("openbox did not come up in three tries" + (f": {said}" if said else ""))
        if task_bar:
            # openbox names its support window a moment before it takes on new windows: a bar mapped
            # in that moment stays mapped and unmanaged, its struts never read (seen every time on
            # 1920 x 1080). So the bar is mapped again until openbox lists it.
            w, h = self.screen
            self.task_bar = rw.X11Client(self.display)
            bar = self.task_bar.create_dock(0, h - task_bar, w, task_bar, (0, 0, 0, task_bar))
            deadline = time.monotonic() + 20
            next_map = time.monotonic() + 1
            while bar not in self.client_list():
                if time.monotonic() > deadline:
                    raise rw.Fatal("openbox did not take on the task bar within 20 s")
                if time.monotonic() > next_map:
                    self.task_bar.unmap(bar)
                    self.task_bar.map(bar)
                    next_map = time.monotonic() + 1
                time.sleep(0.05)
        deadline = time.monotonic() + 20
        while self.work_area() != self.expected_work_area(task_bar):
            if time.monotonic() > deadline:
                raise rw.Fatal(f"the work area is {self.work_area()}, not {self.expected_work_area(task_bar)}")
            time.sleep(0.05)

    def expected_work_area(self, task_bar):
        return (0, 0, self.screen[0], self.screen[1] - task_bar)

    def root_property(self, name):
        r = self.run(["xprop", "-root", name], check=False)
        if r is None or r.returncode != 0 or b"not found" in r.stdout or b"no such atom" in r.stdout:
            return None
        return r.stdout.decode()

    def client_list(self):
        out = self.root_property("_NET_CLIENT_LIST")
        return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)] if out else []

    def work_area(self):
        out = self.root_property("_NET_WORKAREA")
        if not out:
            return None
        values = [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])]
        return tuple(values[:4])

    def start_copy(self):
        env = self.program_env(self.env, self.extra_env)
        log = open(os.path.join(self.tmp, "lumenica.log"), "ab")
        proc = subprocess.Popen([self.exe], env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                preexec_fn=rw._die_with_test)
        if self.app is None:
            self.app = proc
        else:
            self.others.append(proc)
        return proc

    def stop_all(self):
        for proc in reversed(self.others):
            rw.stop(proc)
        if self.task_bar is not None:
            self.task_bar.close()
            self.task_bar = None
        super().stop_all()

    def client_rect(self, window):
        out = self.run(["xwininfo", "-id", str(window)]).stdout.decode()
        values = {}
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
            m = re.search(rf"{key}:\s*(-?\d+)", out)
            if not m:
                raise rw.Fatal(f"cannot read {key} of window {window}: {out!r}")
            values[key] = int(m[1])
        return (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])

    def frame_extents(self, window):
        r = self.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], check=False)
        if r is None or r.returncode != 0 or b"=" not in r.stdout:
            return None
        return tuple(int(v) for v in re.findall(r"\d+", r.stdout.decode().split("=", 1)[1]))

    def windows_named(self, title):
        r = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False)
        if r is None or r.returncode != 0:
            return []
        return [int(w) for w in r.stdout.split()]


def framed(client, extents):
    left, right, top, bottom = extents
    x, y, w, h = client
    return (x - left, y - top, w + left + right, h + top + bottom)


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def settle(s, window, timeout=5):
    """The window's client rectangle and frame once they stopped changing (the program places the
    window again when its frame appears)."""
    deadline = time.monotonic() + timeout
    last, same_since = None, None
    while True:
        now = (s.client_rect(window), s.frame_extents(window))
        if now != last:
            last, same_since = now, time.monotonic()
        elif now[1] is not None and time.monotonic() - same_since >= 0.6:
            return now
        if time.monotonic() > deadline:
            return now
        time.sleep(0.05)


def run_screen(s, name, task_bar, scale):
    s.start_xvfb()
    s.start_window_manager(task_bar)
    area = s.work_area()
    s.note(f"Xvfb {s.screen[0]}x{s.screen[1]} with openbox, work area {area} ({name})")
    s.start_copy()
    main = s.main_window(20)
    client, extents = settle(s, main)
    s.keep("1-opened", rw.View(s.shot(), (0, 0)))
    s.check(extents is not None and extents[2] > 0, f"{name}: the window manager gave no title bar ({extents})")
    if extents is None:
        return None
    outer = framed(client, extents)
    s.note(f"- client {client}, frame {extents}, framed {outer}")
    s.check(inside(outer, area), f"{name}: the framed window {outer} (client {client}, frame {extents}) is not "
            f"wholly inside the work area {area}")

    # Its size is one of the opening zooms (in device pixels at the scale), the largest whose framed
    # window fits the work area.
    def device(v):
        return nearest(v * scale)

    zoom = next((z for z in OPENING_ZOOMS
                 if (client[2], client[3]) == (device(nearest(MAIN_SIZE[0] * z)), device(nearest(MAIN_SIZE[1] * z)))), None)
    s.check(zoom is not None, f"{name}: the client area {client[2]}x{client[3]} is none of the opening zooms")
    if zoom is not None and zoom < 1.0:
        larger = round(zoom + 0.05, 2)
        w = device(nearest(MAIN_SIZE[0] * larger)) + extents[0] + extents[1]
        h = device(nearest(MAIN_SIZE[1] * larger)) + extents[2] + extents[3]
        s.check(w > area[2] or h > area[3], f"{name}: opened at {zoom:.0%} although {larger:.0%} ({w}x{h} framed) "
                f"fits the work area {area}")
    return main, client, extents


def run_copies(s, desktop_entry, name, area, exact):
    """A second copy opens one step down and to the right of the first (where the screen leaves
    room for it; else smaller, visibly apart), framed wholly inside the work area; the class is the
    entry's."""
    main, client, _extents = s.opened
    s.start_copy()
    deadline = time.monotonic() + 20
    while len(s.windows_named(rw.MAIN_TITLE)) < 2:
        if time.monotonic() > deadline:
            raise rw.Fatal("the second copy showed no window within 20 s")
        time.sleep(0.05)
    second = next(w for w in s.windows_named(rw.MAIN_TITLE) if w != main)
    client2, extents2 = settle(s, second)
    s.keep("2-second-copy", rw.View(s.shot(), (0, 0)))
    s.note(f"- second copy: client {client2}, frame {extents2}")
    shift = (client2[0] - client[0], client2[1] - client[1])
    if exact:
        s.check(shift == (COPY_STEP, COPY_STEP),
                f"{name}: the second copy opens at {client2[:2]}, the first at {client[:2]}: not {COPY_STEP} px down and right")
    else:
        s.check(abs(shift[0]) + abs(shift[1]) >= COPY_STEP,
                f"{name}: the second copy at {client2} stands on the first at {client}")
    if extents2 is not None:
        s.check(inside(framed(client2, extents2), area),
                f"{name}: the second copy's framed window {framed(client2, extents2)} is not inside the work area {area}")

    wm_class = s.run(["xprop", "-id", str(main), "WM_CLASS"]).stdout.decode()
    classes = re.findall(r'"([^"]*)"', wm_class)
    with open(desktop_entry, encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line and not line.startswith("#"))
    wanted = entry.get("StartupWMClass")
    s.check(wanted is not None, f"{desktop_entry} names no StartupWMClass")
    s.check(len(classes) == 2 and classes[1] == wanted,
            f"the window's class is {classes}, the desktop entry's StartupWMClass {wanted!r}")


def window_state(s, window):
    """What a pupil sees of the framed window: its client rectangle, its frame and the window
    manager's state (full screen or not)."""
    r = s.run(["xprop", "-id", str(window), "_NET_WM_STATE"], check=False)
    state = r.stdout.decode().split("=", 1)[1].strip() if r is not None and b"=" in r.stdout else ""
    return s.client_rect(window), s.frame_extents(window), state


def window_picture(s, window):
    client = s.client_rect(window)
    view = rw.View(s.shot(), client[:2])
    return view, view.region((0, 0, client[2], client[3]))


def run_full_screen_cycles(s):
    """Full screen and back (F11 or Esc), then to the colour-mixing window and back (F2 twice, or
    its title bar's x): the main window comes back exactly as it was, framed, at its size, its
    picture the same, and Esc there leaves it as it is. Then full screen through the switch stays
    full screen, and Esc ends it."""
    main, client, extents = s.opened
    s.run(["xdotool", "mousemove", str(s.screen[0] - 1), str(s.screen[1] - 1)])
    s.run(["xdotool", "windowfocus", "--sync", str(main)])
    before = window_state(s, main)
    _, picture = window_picture(s, main)
    s.check("FULLSCREEN" not in before[2], f"the window opens in the state {before[2]!r}")

    def focus(window):
        s.run(["xdotool", "windowactivate", "--sync", str(window)], check=False)
        s.run(["xdotool", "windowfocus", "--sync", str(window)], check=False)

    def wait_state(window, full, what):
        deadline = time.monotonic() + 5
        while True:
            now = window_state(s, window)
            if ("FULLSCREEN" in now[2]) == full and (not full or now[0] == (0, 0) + s.screen):
                return now
            if time.monotonic() > deadline:
                s.check(False, f"{what}: the window is {now}, not {'full screen' if full else 'back'}")
                return now
            time.sleep(0.05)

    def to_mixing_and_back(back, what):
        focus(main)
        s.run(["xdotool", "key", "F2"])
        mixing = s.wait_visible(rw.MIXING_TITLE, 5)
        s.check(mixing is not None, f"{what}: F2 shows no colour-mixing window")
        if mixing is None:
            return None
        focus(mixing)
        if back == "F2":
            s.run(["xdotool", "key", "F2"])
        else:
            x = rw.X11Client(s.display)
            try:
                x.send_delete_window(mixing)
            finally:
                x.close()
        s.check(s.wait_hidden(rw.MIXING_TITLE, 5), f"{what}: the colour-mixing window stays")
        shown = s.wait_visible(rw.MAIN_TITLE, 5)
        s.check(shown == main, f"{what}: the main window {main} is not shown again ({shown})")
        return shown

    for leave, back in (("F11", "F2"), ("Escape", "F2"), ("Escape", "close")):
        what = f"F11, {leave}, then {'F2 twice' if back == 'F2' else 'the x of the colour-mixing window'}"
        focus(main)
        s.run(["xdotool", "key", "F11"])
        wait_state(main, True, f"{what}: F11")
        s.run(["xdotool", "key", leave])
        wait_state(main, False, f"{what}: {leave}")
        if to_mixing_and_back(back, what) is None:
            return
        client_now, _ = settle(s, main)
        now = window_state(s, main)
        view, picture_now = window_picture(s, main)
        s.keep(f"3-{leave}-{back}", view)
        s.check(now == before, f"{what}: the main window comes back as {now}, not {before}")
        if len(picture_now) == len(picture):
            differ = rw.differing_pixels(picture_now, picture)
            # The keyboard focus may stand elsewhere; the layout may not.
            s.check(differ <= len(picture) // 3 // 100, f"{what}: {differ} pixels of the window differ from before")
        # Esc outside full screen leaves the window as it is.
        focus(main)
        s.run(["xdotool", "key", "Escape"])
        time.sleep(0.3)
        s.check(window_state(s, main) == before, f"{what}: Esc changed the window to {window_state(s, main)}")

    what = "F11, then F2 twice"
    focus(main)
    s.run(["xdotool", "key", "F11"])
    wait_state(main, True, f"{what}: F11")
    _, full_picture = window_picture(s, main)
    if to_mixing_and_back("F2", what) is None:
        return
    wait_state(main, True, f"{what}: back")
    view, again = window_picture(s, main)
    s.keep("4-full-screen-again", view)
    if len(again) == len(full_picture):
        differ = rw.differing_pixels(again, full_picture)
        s.check(differ <= len(full_picture) // 3 // 100, f"{what}: {differ} pixels of the full screen differ from before")
    focus(main)
    s.run(["xdotool", "key", "Escape"])
    wait_state(main, False, f"{what}: Escape")
    settle(s, main)
    s.check(window_state(s, main) == before, f"{what}, Esc: the window is {window_state(s, main)}, not {before}")


# QT_SCALE_FACTOR values no screen draws at (0 hung the opening, -1 crashed the first paint):
# the program starts all the same and shows its window.
ODD_SCALE_FACTORS = ["0", "-1", "nan", "1e-9", "1e308", "-inf"]


def run_odd_scale_factor(s, value):
    s.start_xvfb()
    s.env = s.program_env(dict(os.environ, DISPLAY=f":{s.display}"))
    s.start_copy()
    main = s.wait_visible(rw.MAIN_TITLE, 15)
    s.check(main is not None, f"QT_SCALE_FACTOR={value}: no window within 15 s")
    s.check(s.app.poll() is None, f"QT_SCALE_FACTOR={value}: the program ended with status {s.app.returncode}")
    if main is not None:
        client = s.client_rect(main)
        s.check(client[2] > 0 and client[3] > 0, f"QT_SCALE_FACTOR={value}: the window is {client}")


def run_focus_back(s):
    """Without a window manager: F1 opens the key help, Esc closes it, and the keys are the main
    window's again (F1 opens the help once more) without a click."""
    main, origin, _size = rw.open_main(s, "focus without a window manager")
    s.main_id = main
    # The focus a window manager would give the new window; the pointer stays off it, so no
    # pointer-root focus stands in for the program's own.
    s.run(["xdotool", "mousemove", str(s.screen[0] - 1), str(s.screen[1] - 1)])
    s.run(["xdotool", "windowfocus", "--sync", str(main)])
    help_title = "Клавиши"
    for attempt in (1, 2):
        s.run(["xdotool", "key", "F1"])
        helper = s.wait_visible(help_title, 5)
        s.check(helper is not None, f"F1 ({attempt}) shows no key help")
        if helper is None:
            return
        s.run(["xdotool", "key", "Escape"])
        s.check(s.wait_hidden(help_title, 5), f"Esc ({attempt}) does not close the key help")
        deadline = time.monotonic() + 3
        focus = None
        while time.monotonic() < deadline:
            focus = int(s.run(["xdotool", "getwindowfocus"]).stdout.decode().strip())
            if focus == main:
                break
            time.sleep(0.05)
        s.check(focus == main, f"after Esc ({attempt}) the keyboard focus is on window {focus}, not the main window {main}")


def run_close_under_dialog(s, main):
    """The main window's close (its title bar's x, here the window manager's message) under the open
    save dialog does nothing, as everywhere with a modal dialog: the dialog stays and so does the
    program. Once the dialog is answered, the same close ends the program."""
    save_title = "Сохранить рисунок"
    s.run(["xdotool", "windowfocus", "--sync", str(main)])
    s.run(["xdotool", "key", "ctrl+s"])
    dialog = s.wait_visible(save_title, 10)
    s.check(dialog is not None, "Ctrl+S shows no save dialog")
    if dialog is None:
        return
    x = rw.X11Client(s.display)
    try:
        x.send_delete_window(main)
    finally:
        x.close()
    time.sleep(1.0)
    s.check(s.app.poll() is None, "the program ended on a close of the main window under the open save dialog")
    s.check(s.visible_windows(save_title) != [], "the save dialog went away on a close of the main window")
    s.run(["xdotool", "windowfocus", "--sync", str(dialog)])
    s.run(["xdotool", "key", "Escape"])
    s.check(s.wait_hidden(save_title, 5), "Esc does not close the save dialog")
    s.close_and_expect_exit(main, 10)


def main():
    if len(sys.argv) != 4:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xwd", "xprop", "xwininfo", "openbox", rw.CONVERT):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing (scripts/setup.sh installs it)", file=sys.stderr)
            return 1
    rw.signal.signal(rw.signal.SIGTERM, rw._raise_exit)
    rw.signal.signal(rw.signal.SIGINT, rw._raise_exit)
    exe, outdir, entry = (os.path.abspath(a) for a in sys.argv[1:4])
    if os.path.isdir(outdir):
        for name in os.listdir(outdir):
            if name.endswith(".png") or name.endswith("lumenica.log"):
                os.remove(os.path.join(outdir, name))
    failures = 0
    began = time.monotonic()
    runs = [(name, screen, bar, env) for name, screen, bar, env in SCREENS]
    for name, screen, bar, env in runs:
        def phase(s, name=name, bar=bar, env=env):
            s.opened = run_screen(s, name, bar, float(env.get("QT_SCALE_FACTOR", "1")))
            if s.opened and name in ("1366x768", "1024x600-taskbar"):
                run_copies(s, entry, name, s.work_area(), exact=name == "1366x768")
            if s.opened and name == "1920x1080-full-screen":
                run_full_screen_cycles(s)
        failures += rw.run_session(Framed(exe, outdir, screen, name + "-", env), phase)

    for value in ODD_SCALE_FACTORS:
        failures += rw.run_session(Framed(exe, outdir, rw.XGA_SCREEN, f"scale-{value}-", {"QT_SCALE_FACTOR": value}),
                                   lambda s, value=value: run_odd_scale_factor(s, value))

    def focus_phase(s):
        run_focus_back(s)
        run_close_under_dialog(s, s.main_id)
    failures += rw.run_session(rw.Session(exe, outdir, rw.XGA_SCREEN, "focus-"), focus_phase)
    print(f"{failures} failed check(s) in {time.monotonic() - began:.1f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
