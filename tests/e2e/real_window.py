#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the built program in a real X server as a pupil would and checks what the screen shows.

usage: real_window.py <lumenica executable> <directory for screenshots and logs>

A private Xvfb is started on a free display (one Xvfb chooses, or one of the range that
LUMENICA_X_DISPLAYS names, such as 90-199); the program runs there with the xcb platform, is
clicked with xdotool and photographed with xwd. Every pixel that is checked is read from those
photographs, so the test sees exactly what a pupil would see. The screenshots of a failed run are
kept in the given directory as PNG files.

Only the Python standard library is used: the pictures are converted to raw RGB by ImageMagick,
and the window is closed the way a window manager closes it, with a WM_DELETE_WINDOW message sent
over a minimal X11 protocol connection.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1280, 1024
CONVERT = "/usr/bin/convert"
MAIN_TITLE = "Люменика"
MIXING_TITLE = "Form1"

# Main window, client coordinates in pixels (designed twips / 15, tops anchored to the bottom).
MAIN_SIZE = (1001, 567)
MAIN_POS = (126, 123)
CHECK1 = (20, 14, 49, 33)      # left, top, width, height
CHECK3 = (153, 14, 57, 33)
COMMAND3 = (447, 67, 129, 41)
COMMAND2 = (600, 67, 137, 41)
PICTURE1 = (7, 134, 760, 237)  # with its 2-pixel border, where the focus frame shows
FOCUS_FRAME = (0, 90, 255)
CANVAS = (9, 136, 756, 233)    # the drawable area inside that border
LABEL1 = (7, 394, 753, 161)
LABEL5 = (780, 374, 193, 97)
NEUTRAL = (700, 122)           # bare window background, where the pointer rests between clicks

# Colour-mixing window.
MIXING_SIZE = (974, 477)
MIXING_POS = (110, 129)
M_CANVAS = (10, 10, 757, 229)
M_LABEL1 = (32, 272, 345, 89)
M_LABEL2 = (424, 272, 337, 89)
M_PICTURE2 = (184, 392, 441, 73)
M_BACKGROUND = (950, 460)

# The other screens: a 1920 x 1080 projector for full screen, a 1024 x 768 computer for the opening.
HD_SCREEN = (1920, 1080)
XGA_SCREEN = (1024, 768)
FACE = (224, 224, 224)

H_LINES = [656, 486, 434, 410, 397]
NA_LINES = [590, 588]
SLIT = 3
BAND_SAMPLE_ROW = 58     # the height (y = -100) at which every line reads its colour
TOLERANCE = 6            # per channel, for colours that pass through the line drawing


def main_column(nm):
    return int((nm - 378) * 756 / 392 + 0.5)


def main_row(y):
    return int((y + 200) * 233 / 400 + 0.5)


def mixing_column(nm):
    return int((nm - 380) * 757 / 380 + 0.5)


def mixing_row(y):
    return int(y * 229 / 2100 + 0.5)


def packed(rgb):
    r, g, b = rgb
    return r + 256 * g + 65536 * b


def unpacked(value):
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF)


def close_to(a, b, tol):
    return all(abs(x - y) <= tol for x, y in zip(a, b))


def stop(proc):
    """Ends a process that may still run: asked first, killed after 5 s."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=5)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Fatal(Exception):
    """A failure after which the remaining steps cannot run."""


# --- processes ---------------------------------------------------------------------------------

_libc = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1


def _die_with_test():
    # Even when ctest kills the test outright, the server and the program must not outlive it.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def x_displays():
    """The X display numbers the tests may take, from LUMENICA_X_DISPLAYS ("90-199", or one
    number); empty where it is unset, and then Xvfb chooses a free one itself (-displayfd), which
    no other server on the machine can be starting on at the same moment."""
    spec = os.environ.get("LUMENICA_X_DISPLAYS", "").strip()
    if not spec:
        return []
    first, _, last = spec.partition("-")
    try:
        first, last = int(first), int(last or first)
    except ValueError:
        raise Fatal(f"LUMENICA_X_DISPLAYS={spec!r}: expected a number or a range such as 90-199")
    if first < 0 or last < first:
        raise Fatal(f"LUMENICA_X_DISPLAYS={spec!r}: the range is empty")
    return list(range(first, last + 1))


def _read_display(fd, deadline):
    """The display number an Xvfb started with -displayfd writes on `fd` once it listens."""
    text = b""
    with os.fdopen(fd, "rb", buffering=0) as pipe:
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([pipe], [], [], max(0.0, deadline - time.monotonic()))
            chunk = pipe.read(16) if ready else b""
            if not chunk:
                break
            text += chunk
    return int(text) if text.strip().isdigit() else None


def _raise_exit(signum, _frame):
    raise SystemExit(128 + signum)


class X11Client:
    """Just enough of the X11 protocol to intern atoms and send a client message."""

    def __init__(self, display):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(5)
        self.sock.connect(f"/tmp/.X11-unix/X{display}")
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._recv(8)
        extra = struct.unpack_from("<H", head, 6)[0] * 4
        setup = self._recv(extra)
        if head[0] != 1:
            raise OSError(f"X server refused the connection (status {head[0]})")
        self._id_base = struct.unpack_from("<I", setup, 4)[0]
        self._next_id = 1
        vendor_length, _max_request, _screens, formats = struct.unpack_from("<HHBB", setup, 16)
        first_screen = 32 + vendor_length + (-vendor_length % 4) + 8 * formats
        self.root, _colormap, _white, self.black = struct.unpack_from("<4I", setup, first_screen)

    def _recv(self, n):
        data = b""
        while len(data) < n:
            chunk = self.sock.recv(n - len(data))
            if not chunk:
                raise OSError("X server closed the connection")
            data += chunk
        return data

    def _reply(self):
        while True:
            packet = self._recv(32)
            if packet[0] == 0:
                raise OSError(f"X protocol error {packet[1]}")
            if packet[0] == 1:
                self._recv(struct.unpack_from("<I", packet, 4)[0] * 4)
                return packet
            # An event: nothing was selected, but ignore whatever arrives.

    def intern_atom(self, name):
        data = name.encode()
        pad = b"\0" * (-len(data) % 4)
        self.sock.sendall(struct.pack("<BBHHxx", 16, 0, 2 + (len(data) + len(pad)) // 4, len(data)) + data + pad)
        return struct.unpack_from("<I", self._reply(), 8)[0]

    def sync(self):
        self.sock.sendall(struct.pack("<BxH", 43, 1))  # GetInputFocus: a round trip
        self._reply()

    def send_delete_window(self, window):
        protocols = self.intern_atom("WM_PROTOCOLS")
        delete = self.intern_atom("WM_DELETE_WINDOW")
        event = struct.pack("<BBHII5I", 33, 32, 0, window, protocols, delete, 0, 0, 0, 0)
        # An empty event mask delivers the event to the client that created the window.
        self.sock.sendall(struct.pack("<BBHII", 25, 0, 11, window, 0) + event)
        self.sync()

    def change_property(self, window, name, type_name, fmt, values):
        """Replaces a property of format 8 (bytes) or 32 (a list of cardinals or atoms)."""
        data = bytes(values) if fmt == 8 else struct.pack(f"<{len(values)}I", *values)
        pad = b"\0" * (-len(data) % 4)
        self.sock.sendall(struct.pack("<BBHIIIBxxxI", 18, 0, 6 + (len(data) + len(pad)) // 4, window,
                                      self.intern_atom(name), self.intern_atom(type_name), fmt,
                                      len(values)) + data + pad)

    def create_dock(self, x, y, w, h, struts):
        """Maps a dock window at (x, y, w, h) reserving struts = (left, right, top, bottom) of the
        screen, with every property in place before the map, so a window manager reads them while
        it takes the window on: a task bar as panels make theirs. It lives as long as this
        connection."""
        window = self._id_base | self._next_id
        self._next_id += 1
        # CreateWindow, InputOutput, the parent's depth and visual, a black background.
        self.sock.sendall(struct.pack("<BBHIIhhHHHHIII", 1, 0, 9, window, self.root, x, y, w, h, 0, 1, 0,
                                      0x2, self.black))
        left, right, top, bottom = struts
        self.change_property(window, "_NET_WM_WINDOW_TYPE", "ATOM", 32,
                             [self.intern_atom("_NET_WM_WINDOW_TYPE_DOCK")])
        self.change_property(window, "_NET_WM_STRUT", "CARDINAL", 32, [left, right, top, bottom])
        # Each reserved edge's start and end along the screen: the window's own extent.
        down, across, none = [y, y + h - 1], [x, x + w - 1], [0, 0]
        spans = ((down if left else none) + (down if right else none)
                 + (across if top else none) + (across if bottom else none))
        self.change_property(window, "_NET_WM_STRUT_PARTIAL", "CARDINAL", 32, [left, right, top, bottom] + spans)
        # WM_NORMAL_HINTS: the position and size are the user's (USPosition | USSize).
        self.change_property(window, "WM_NORMAL_HINTS", "WM_SIZE_HINTS", 32, [1 | 2, x, y, w, h] + [0] * 13)
        self.change_property(window, "WM_NAME", "STRING", 8, b"task bar")
        self.map(window)
        return window

    def map(self, window):
        self.sock.sendall(struct.pack("<BxHI", 8, 2, window))  # MapWindow
        self.sync()

    def unmap(self, window):
        self.sock.sendall(struct.pack("<BxHI", 10, 2, window))  # UnmapWindow
        self.sync()

    def close(self):
        self.sock.close()


class Session:
    def __init__(self, exe, outdir, screen=(SCREEN_W, SCREEN_H), prefix=""):
        self.exe = exe
        self.outdir = outdir
        self.screen = screen
        self.prefix = prefix  # of the names of kept screenshots
        self.failures = []
        self.shots = []  # (name, xwd bytes), written out if the run fails
        self.xvfb = None
        self.app = None
        self.display = None
        self.tmp = tempfile.mkdtemp(prefix="lumenica-e2e-")
        self.env = None

    # --- reporting ---

    def fail(self, message):
        self.failures.append(message)
        print(f"FAIL: {message}", flush=True)

    def check(self, condition, message):
        if not condition:
            self.fail(message)
        return condition

    def note(self, message):
        print(message, flush=True)

    # --- server and program ---

    def start_xvfb(self):
        log = open(os.path.join(self.tmp, "xvfb.log"), "wb")
        numbers = x_displays()
        for n in numbers or [None]:
            if n is not None and (os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock")):
                continue
            if self._try_xvfb(n, log):
                return
            # Another server took this number first, or this one did not come up: try the next.
        raise Fatal(f"could not start Xvfb on any display from :{numbers[0]} to :{numbers[-1]}"
                    if numbers else "Xvfb chose no display (see xvfb.log)")

    def _try_xvfb(self, n, log):
        """Xvfb on display `n`, or on one it chooses itself and names on a pipe where `n` is
        None; True once it answers."""
        read_end = write_end = None
        where = [f":{n}"]
        if n is None:
            read_end, write_end = os.pipe()
            where = ["-displayfd", str(write_end)]
        # -noreset: the probe below is the server's first client, and a server that resets
        # when its last client leaves could refuse the program that connects just after.
        proc = subprocess.Popen(
            ["Xvfb", *where, "-screen", "0", f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp",
             "-noreset"],
            stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=_die_with_test,
            pass_fds=() if write_end is None else (write_end,))
        deadline = time.monotonic() + 15
        if n is None:
            os.close(write_end)
            n = _read_display(read_end, deadline)
        while n is not None and time.monotonic() < deadline and proc.poll() is None:
            try:
                X11Client(n).close()
                self.xvfb, self.display = proc, n
                return True
            except OSError:
                time.sleep(0.05)
        if proc.poll() is None:
            proc.terminate()
            proc.wait()
        return False

    def program_env(self, base, extra=None):
        """`base` without the caller's scaling, style and Wayland settings, the program on this
        session's X display, with `extra` on top."""
        env = dict(base)
        for name in ("WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE",
                     "QT_QPA_PLATFORMTHEME"):
            env.pop(name, None)
        env.update(extra or {})
        env["DISPLAY"] = f":{self.display}"
        env["QT_QPA_PLATFORM"] = "xcb"
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, 0o700, exist_ok=True)
        env["XDG_RUNTIME_DIR"] = runtime
        return env

    def start_program(self):
        env = self.program_env(os.environ)
        self.env = env
        self.app_log = open(os.path.join(self.tmp, "lumenica.log"), "wb")
        self.app = subprocess.Popen([self.exe], env=env, stdin=subprocess.DEVNULL, stdout=self.app_log,
                                    stderr=self.app_log, preexec_fn=_die_with_test)

    def stop_all(self):
        for proc in (self.app, self.xvfb):
            stop(proc)

    def close_and_expect_exit(self, window, timeout):
        """Closes the window as a window manager would; the program must then end with status 0.
        Returns whether it ended at all."""
        x = X11Client(self.display)
        try:
            x.send_delete_window(window)
        finally:
            x.close()
        try:
            status = self.app.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program still runs {timeout} s after its main window was closed")
            return False
        self.check(status == 0, f"the program ended with status {status} after its window was closed")
        return True

    def program_output(self):
        try:
            with open(os.path.join(self.tmp, "lumenica.log"), "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    # --- X tools ---

    def run(self, args, timeout=10, check=True):
        try:
            r = subprocess.run(args, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            if check:
                raise Fatal(f"{' '.join(args)} did not finish within {timeout} s")
            return None
        if check and r.returncode != 0:
            raise Fatal(f"{' '.join(args)} failed: {r.stderr.decode(errors='replace').strip()}")
        return r

    def visible_windows(self, title):
        r = self.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], check=False)
        if r is None or r.returncode != 0:
            return []
        return [int(w) for w in r.stdout.split()]

    def main_window(self, timeout):
        """The main window once it shows; the test ends if the program died or it never showed."""
        main_id = self.wait_visible(MAIN_TITLE, timeout)
        if main_id is None:
            self.program_alive()
            raise Fatal(f'no visible window "{MAIN_TITLE}" within {timeout} s')
        return main_id

    def wait_visible(self, title, timeout):
        deadline = time.monotonic() + timeout
        while True:
            windows = self.visible_windows(title)
            if windows:
                return windows[0]
            if time.monotonic() > deadline:
                return None
            self.program_alive()
            time.sleep(0.05)

    def wait_hidden(self, title, timeout):
        deadline = time.monotonic() + timeout
        while self.visible_windows(title):
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def geometry(self, window):
        out = self.run(["xdotool", "getwindowgeometry", str(window)]).stdout.decode()
        pos = re.search(r"Position:\s*(-?\d+),(-?\d+)", out)
        size = re.search(r"Geometry:\s*(\d+)x(\d+)", out)
        if not pos or not size:
            raise Fatal(f"cannot read the geometry of window {window}: {out!r}")
        return (int(pos[1]), int(pos[2])), (int(size[1]), int(size[2]))

    def click(self, x, y, rest=NEUTRAL, origin=None):
        """A left click at client point (x, y); the pointer then rests on bare background."""
        self.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])
        if rest is not None and origin is not None:
            self.run(["xdotool", "mousemove", str(origin[0] + rest[0]), str(origin[1] + rest[1])])

    def program_alive(self):
        if self.app.poll() is not None:
            raise Fatal(f"the program ended unexpectedly with status {self.app.returncode}")

    def shot(self):
        xwd = self.run(["xwd", "-root", "-silent"]).stdout
        raw = subprocess.run([CONVERT, "xwd:-", "rgb:-"], input=xwd, capture_output=True, timeout=10).stdout
        w, h = self.screen
        if len(raw) != w * h * 3:
            raise Fatal(f"a screenshot has {len(raw)} bytes, not {w * h * 3}")
        return Shot(raw, xwd, w)

    def keep(self, name, view):
        """Keeps a screenshot to be written out if the run fails."""
        self.shots.append((self.prefix + name, view.shot.xwd))
        return view

    def save_shots(self):
        os.makedirs(self.outdir, exist_ok=True)
        for name, xwd in self.shots:
            path = os.path.join(self.outdir, f"{name}.png")
            subprocess.run([CONVERT, "xwd:-", path], input=xwd, timeout=20)
        with open(os.path.join(self.outdir, f"{self.prefix}lumenica.log"), "w") as f:
            f.write(self.program_output())
        print(f"screenshots and the program's output are in {self.outdir}", flush=True)


class Shot:
    def __init__(self, raw, xwd, width):
        self.raw, self.xwd, self.width = raw, xwd, width

    def px(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.raw[i:i + 3])

    def region(self, x, y, w, h):
        rows = []
        for row in range(y, y + h):
            i = (row * self.width + x) * 3
            rows.append(self.raw[i:i + w * 3])
        return b"".join(rows)


class View:
    """Pixels of one shot in a window's client coordinates."""

    def __init__(self, shot, origin):
        self.shot, self.ox, self.oy = shot, origin[0], origin[1]

    def px(self, x, y):
        return self.shot.px(self.ox + x, self.oy + y)

    def region(self, rect):
        x, y, w, h = rect
        return self.shot.region(self.ox + x, self.oy + y, w, h)

    def canvas(self, col, row, area=CANVAS):
        return self.px(area[0] + col, area[1] + row)


def differing_pixels(a, b):
    return sum(1 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3])


def poll(take, condition, timeout):
    """Screenshots until condition(view) holds or the time is up; returns (view, held)."""
    deadline = time.monotonic() + timeout
    while True:
        view = take()
        if condition(view):
            return view, True
        if time.monotonic() > deadline:
            return view, False
        time.sleep(0.05)


def line_columns(wavelengths):
    columns = set()
    for nm in wavelengths:
        c = main_column(nm)
        columns.update(range(c - SLIT // 2, c - SLIT // 2 + SLIT))
    return columns


def changed_columns(view, start, row):
    return {c for c in range(CANVAS[2]) if view.canvas(c, row) != start.canvas(c, row)}


def describe(columns):
    return "{" + ", ".join(str(c) for c in sorted(columns)) + "}"


def check_frame(s, view, start, what):
    """The H and Na frame: emission lines below, absorption lines in the band, the ruler."""
    wavelengths = H_LINES + NA_LINES
    expected = line_columns(wavelengths)
    for row in (200, 225):
        got = changed_columns(view, start, row)
        s.check(got == expected,
                f"{what}: emission row {row} differs from the picture in columns {describe(got)}, "
                f"expected exactly the line columns {describe(expected)}")
    for nm in wavelengths:
        c = main_column(nm)
        band = start.canvas(c, BAND_SAMPLE_ROW)
        for row in (140, 180, 200, 231):
            got = view.canvas(c, row)
            s.check(close_to(got, band, TOLERANCE) and sum(got) > 30,
                    f"{what}: emission line {nm} nm at column {c}, row {row} is {got}, "
                    f"expected the band's colour {band}")
        for col in range(c - SLIT // 2, c - SLIT // 2 + SLIT):
            for row in (0, 40, 93):
                got = view.canvas(col, row)
                s.check(got == (0, 0, 0),
                        f"{what}: absorption line {nm} nm at column {col}, row {row} is {got}, expected black")
    for row in (10, 40, 90):
        got = changed_columns(view, start, row)
        s.check(got == expected,
                f"{what}: band row {row} differs from the picture in columns {describe(got)}, "
                f"expected exactly the absorption columns {describe(expected)}")
    # The ruler's base line at y = 5 runs white from 380 nm to the right edge.
    base = main_row(5)
    not_white = [c for c in range(main_column(380), CANVAS[2]) if view.canvas(c, base) != (255, 255, 255)]
    s.check(not not_white, f"{what}: ruler base line (row {base}) not white in columns {describe(not_white)}")


def inner(rect, margin=4):
    x, y, w, h = rect
    return (x + margin, y + margin, w - 2 * margin, h - 2 * margin)


def indicator(box):
    x, y, _w, h = box
    return (x, y, 18, h)


def centre(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


def label_background(view, rect):
    """The colour of a label's bare lower right corner, if its sample points agree, else None."""
    x, y, w, h = rect
    samples = {view.px(x + w - dx, y + h - dy) for dx in (3, 12, 30) for dy in (3, 6)}
    return samples.pop() if len(samples) == 1 else None


def nearest(v):
    """A length the window scales, rounded as the program rounds it (halves up)."""
    return int(v + 0.5)


def frame_shown(view):
    """Whether the focus frame lies on the canvas's border, all round."""
    x, y, w, h = PICTURE1
    points = [(x, y), (x + 1, y + h // 2), (x + w // 2, y), (x + w // 2, y + h - 1), (x + w - 1, y + h // 2),
              (x + w - 2, y + 1)]
    return all(view.px(px, py) == FOCUS_FRAME for px, py in points)


def cursor_at(view, col, row, area=CANVAS):
    """Whether the keyboard cursor's rings stand around canvas pixel (col, row)."""
    return (all(view.canvas(col + d, row, area) == (0, 0, 0) for d in (-4, 4))
            and all(view.canvas(col + d, row, area) == (255, 255, 255) for d in (-3, 3))
            and all(view.canvas(col, row + d, area) == (0, 0, 0) for d in (-4, 4)))


def start_main(s):
    """Starts the program on the running server and waits for its main window; returns its id,
    place and size."""
    s.start_program()
    main_id = s.main_window(20)
    origin, size = s.geometry(main_id)
    return main_id, origin, size


def open_main(s, where):
    """Starts a server of its own, then the program on it (start_main)."""
    s.start_xvfb()
    s.note(f"Xvfb {s.screen[0]}x{s.screen[1]} on :{s.display} ({where})")
    return start_main(s)


def run_test(s):
    main_id, origin, size = open_main(s, "designed size")
    s.check(size == MAIN_SIZE, f"main window client area is {size}, expected {MAIN_SIZE}")
    s.check(origin == MAIN_POS, f"main window client area is at {origin}, expected {MAIN_POS}")

    def main_view():
        s.program_alive()
        return View(s.shot(), origin)

    def click(point):
        s.click(origin[0] + point[0], origin[1] + point[1], NEUTRAL, origin)

    def click_canvas(col, row):
        click((CANVAS[0] + col, CANVAS[1] + row))

    # Start-up: the window painted and settled, nothing drawn yet. The pointer rests off the controls.
    # There is no window manager to give the new window the keyboard focus; the test gives it.
    s.run(["xdotool", "mousemove", str(origin[0] + NEUTRAL[0]), str(origin[1] + NEUTRAL[1])])
    s.run(["xdotool", "windowfocus", "--sync", str(main_id)])
    previous = [None]

    def settled(v):
        whole = v.region((0, 0) + MAIN_SIZE)
        painted = v.canvas(main_column(500), BAND_SAMPLE_ROW) != v.px(*NEUTRAL)
        same = whole == previous[0]
        previous[0] = whole
        return painted and same

    start, ok = poll(main_view, settled, 10)
    s.keep("1-start", start)
    if not ok:
        raise Fatal("the main window did not finish painting within 10 s")
    s.check(frame_shown(start), "the window opens with the focus on the canvas, but its border shows no focus frame")

    s.note("- tick H and Na")
    for name, box in (("Check1 (H)", CHECK1), ("Check3 (Na)", CHECK3)):
        click((box[0] + 10, box[1] + box[3] // 2))
        v, ok = poll(main_view, lambda v, box=box: v.region(indicator(box)) != start.region(indicator(box)), 5)
        if not s.check(ok, f"{name} shows no tick after a click on it"):
            s.keep(f"2-not-ticked-{box[0]}", v)

    s.note('- press "Пуск"')
    pressed = time.monotonic()
    click(centre(COMMAND3))
    expected = line_columns(H_LINES + NA_LINES)
    v, ok = poll(main_view, lambda v: changed_columns(v, start, 200) == expected, 5)
    if not ok:
        s.keep("3-no-lines", v)
        raise Fatal(f'after "Пуск" the emission row 200 differs from the picture in columns '
                    f"{describe(changed_columns(v, start, 200))}, expected {describe(expected)}")
    time.sleep(max(0.0, pressed + 0.5 - time.monotonic()))
    running = s.keep("3-running", main_view())
    s.check(running.region(inner(COMMAND3)) != start.region(inner(COMMAND3)),
            'Command3 still shows its start-up caption "Пуск" while the display runs')
    s.check(not frame_shown(running), "the canvas still shows the focus frame after a click gave Command3 the focus")
    check_frame(s, running, start, "running display")

    # Probe the band at 520 nm: Label1 takes the colour shown there.
    s.note("- probe the band at 520 nm")
    probe_col, probe_row = main_column(520), 40
    click_canvas(probe_col, probe_row)
    v, ok = poll(main_view, lambda v: label_background(v, LABEL1) not in (None, label_background(running, LABEL1)), 5)
    s.keep("4-probe", v)
    shown = v.canvas(probe_col, probe_row)
    got = label_background(v, LABEL1)
    s.check(ok and got == shown,
            f"after a press on the canvas at 520 nm, row {probe_row}: Label1's background is {got}, "
            f"expected the canvas colour there {shown}")
    s.check(shown == start.canvas(probe_col, probe_row),
            f"the running display shows {shown} at 520 nm, row {probe_row}, not the band "
            f"{start.canvas(probe_col, probe_row)}")

    # Stop: the last frame stays and nothing redraws it.
    s.note('- press "Стоп"')
    click(centre(COMMAND3))
    v, ok = poll(main_view, lambda v: v.region(inner(COMMAND3)) == start.region(inner(COMMAND3)), 5)
    s.keep("5-stopped", v)
    s.check(ok, 'Command3 does not read "Пуск" again after "Стоп"')
    time.sleep(0.1)
    stopped = s.keep("5-stopped-a", main_view())
    time.sleep(0.3)
    later = s.keep("5-stopped-b", main_view())
    check_frame(s, stopped, start, "stopped display")
    n = differing_pixels(stopped.region(CANVAS), later.region(CANVAS))
    s.check(n == 0, f"the stopped display changed {n} canvas pixels within 0.3 s")

    # A probe now leaves its marker: the stopped loop no longer erases the canvas.
    s.note("- probe the stopped display at 700 nm")
    marker_col = main_column(700)
    marker_rows = (main_row(60), main_row(100), main_row(199))
    band_700 = start.canvas(marker_col, BAND_SAMPLE_ROW)
    click_canvas(marker_col, 40)
    v, ok = poll(main_view, lambda v: all(v.canvas(marker_col, r) == band_700 for r in marker_rows), 5)
    s.keep("6-marker", v)
    s.check(ok, f"a press at 700 nm on the stopped display drew no marker in the band colour {band_700} "
                f"(column {marker_col} shows {[v.canvas(marker_col, r) for r in marker_rows]})")
    time.sleep(0.3)
    v = s.keep("6-marker-later", main_view())
    s.check(all(v.canvas(marker_col, r) == band_700 for r in marker_rows),
            "the probe marker on the stopped display vanished within 0.3 s")
    frozen = v

    # "Очистить": the picture stays, the boxes are unticked, Label1 turns white.
    s.note('- press "Очистить"')
    click(centre(COMMAND2))
    v, ok = poll(main_view, lambda v: v.region(inner(COMMAND2)) != start.region(inner(COMMAND2)), 5)
    s.keep("7-clear-once", v)
    s.check(ok, 'Command2 still reads "Очистить" after its first press')
    n = differing_pixels(v.region(CANVAS), frozen.region(CANVAS))
    s.check(n == 0, f"the first press of \"Очистить\" changed {n} canvas pixels; the picture must stay")
    for name, box in (("Check1 (H)", CHECK1), ("Check3 (Na)", CHECK3)):
        s.check(v.region(indicator(box)) == start.region(indicator(box)),
                f'{name} is still ticked after "Очистить"')
    got = label_background(v, LABEL1)
    s.check(got == (255, 255, 255), f'Label1\'s background is {got} after "Очистить", expected white')

    # "Ещё раз": the canvas shows its background picture alone, exactly as at start-up.
    s.note('- press "Ещё раз"')
    click(centre(COMMAND2))
    v, ok = poll(main_view, lambda v: v.region(CANVAS) == start.region(CANVAS), 5)
    s.keep("8-cleared", v)
    s.check(ok, f"after the second press of the clear button {differing_pixels(v.region(CANVAS), start.region(CANVAS))} "
                "canvas pixels differ from the picture shown at start-up")
    v, ok = poll(main_view, lambda v: v.region(inner(COMMAND2)) == start.region(inner(COMMAND2)), 5)
    s.check(ok, 'Command2 does not read "Очистить" again after its second press')

    # Label5 opens the colour-mixing window in place of the main window.
    s.note("- open the colour-mixing window")
    click(centre(LABEL5))
    mixing_id = s.wait_visible(MIXING_TITLE, 10)
    if mixing_id is None:
        s.keep("9-no-mixing-window", main_view())
        raise Fatal(f'a click on Label5 showed no window "{MIXING_TITLE}" within 10 s')
    s.check(s.wait_hidden(MAIN_TITLE, 5), "the main window stays visible after the click on Label5")
    m_origin, m_size = s.geometry(mixing_id)
    s.check(m_size == MIXING_SIZE, f"colour-mixing window client area is {m_size}, expected {MIXING_SIZE}")
    s.check(m_origin == MIXING_POS, f"colour-mixing window client area is at {m_origin}, expected {MIXING_POS}")
    s.run(["xdotool", "mousemove", str(m_origin[0] + M_BACKGROUND[0]), str(m_origin[1] + M_BACKGROUND[1])])

    def mixing_view():
        s.program_alive()
        return View(s.shot(), m_origin)

    previous[0] = None

    def m_settled(v):
        whole = v.region((0, 0) + MIXING_SIZE)
        painted = v.canvas(mixing_column(600), 60, M_CANVAS) != v.px(*M_BACKGROUND)
        same = whole == previous[0]
        previous[0] = whole
        return painted and same

    before, ok = poll(mixing_view, m_settled, 10)
    s.keep("9-mixing", before)
    if not ok:
        raise Fatal("the colour-mixing window did not finish painting within 10 s")
    for name, rect in (("Label1", M_LABEL1), ("Label2", M_LABEL2), ("Picture2", M_PICTURE2)):
        got = label_background(before, inner(rect, 2)) if name == "Picture2" else label_background(before, rect)
        s.check(got == (255, 255, 255), f"colour-mixing {name} starts with background {got}, expected white")

    def mix_box(v):
        return v.px(*centre(M_PICTURE2))

    def m_click(col, row):
        s.click(m_origin[0] + M_CANVAS[0] + col, m_origin[1] + M_CANVAS[1] + row, M_BACKGROUND, m_origin)

    picks = []
    for n, (nm, rect, name) in enumerate(((450, M_LABEL1, "Label1"), (600, M_LABEL2, "Label2")), 1):
        col, row = mixing_column(nm), 60
        colour = before.canvas(col, row, M_CANVAS)
        picks.append(colour)
        m_click(col, row)
        # The mix of the picks so far: a pick not yet made counts as 0.
        mix = unpacked(int(sum(packed(c) for c in picks) / 255 + 0.5))
        v, ok = poll(mixing_view, lambda v, rect=rect, mix=mix: label_background(v, rect) != (255, 255, 255)
                     and mix_box(v) == mix, 5)
        s.keep(f"10-pick-{n}", v)
        got = label_background(v, rect)
        s.check(got == colour, f"pick {n} at {nm} nm: {name}'s background is {got}, expected the pixel {colour}")
        s.check(v.canvas(col, row, M_CANVAS) == colour,
                f"pick {n} at {nm} nm: the canvas there changed from {colour} to {v.canvas(col, row, M_CANVAS)}")
        s.check(mix_box(v) == mix,
                f"pick {n}: the mix box shows {mix_box(v)}, expected {mix} = round(({' + '.join(str(packed(c)) for c in reversed(picks))}) / 255)")
        ruler = mixing_row(50)
        not_white = [c for c in range(M_CANVAS[2] - 1) if v.canvas(c, ruler, M_CANVAS) != (255, 255, 255)]
        s.check(not not_white, f"pick {n}: ruler base line (row {ruler}) not white in columns {describe(not_white)}")
        if n == 2:
            got = label_background(v, M_LABEL1)
            s.check(got == picks[0], f"the second pick changed Label1's background to {got}, expected {picks[0]}")

    # The bare background leads back to the main window.
    s.note("- back to the main window")
    s.click(m_origin[0] + M_BACKGROUND[0], m_origin[1] + M_BACKGROUND[1], None)
    back = s.wait_visible(MAIN_TITLE, 10)
    if back is None:
        s.keep("11-no-main-window", mixing_view())
        raise Fatal("a click on the bare background of the colour-mixing window did not show the main window")
    s.check(back == main_id, f"the main window came back as a new window {back}, not {main_id}")
    s.check(s.wait_hidden(MIXING_TITLE, 5), "the colour-mixing window stays visible after the click on its background")
    s.check(s.geometry(main_id) == (origin, size), "the main window came back at another place or size")
    s.run(["xdotool", "mousemove", str(origin[0] + NEUTRAL[0]), str(origin[1] + NEUTRAL[1])])
    v, ok = poll(main_view, lambda v: v.region(CANVAS) == start.region(CANVAS), 5)
    s.keep("11-back", v)
    s.check(ok, "the main window came back with a canvas that differs from its cleared picture")

    # Close the main window as a window manager would; the program must end normally.
    s.note("- close the main window")
    if s.close_and_expect_exit(main_id, 5):
        keyboard_lesson(s, start)


def keyboard_lesson(s, mouse_start):
    """The same lesson again in a new run of the program, by keyboard alone."""
    s.note("- a new run, by keyboard alone")
    main_id, origin, _size = start_main(s)
    # The keyboard focus a window manager would give the new window; the pointer stays off it.
    s.run(["xdotool", "mousemove", str(origin[0] + NEUTRAL[0]), str(origin[1] + NEUTRAL[1])])
    s.run(["xdotool", "windowfocus", "--sync", str(main_id)])

    def main_view():
        s.program_alive()
        return View(s.shot(), origin)

    def keys(*names):
        s.run(["xdotool", "key", "--delay", "30"] + list(names))

    start, ok = poll(main_view, lambda v: v.region(CANVAS) == mouse_start.region(CANVAS) and frame_shown(v), 10)
    s.keep("k1-start", start)
    if not ok:
        raise Fatal("the second run's canvas did not show its picture and focus frame within 10 s")

    s.note("- Tab to Check1, Space ticks H")
    keys("Tab", "space")
    v, ok = poll(main_view, lambda v: v.region(indicator(CHECK1)) != start.region(indicator(CHECK1)), 5)
    s.keep("k2-ticked", v)
    if not s.check(ok, "Tab and Space did not tick Check1 (H)"):
        raise Fatal("the keyboard lesson cannot go on without H")
    s.check(not frame_shown(v), "the canvas keeps its focus frame after Tab moved the focus on")

    s.note('- Tab to "Пуск", Space starts')
    keys(*(["Tab"] * 12), "space")
    expected = line_columns(H_LINES)
    v, ok = poll(main_view, lambda v: changed_columns(v, start, 200) == expected, 5)
    s.keep("k3-running", v)
    if not ok:
        raise Fatal(f"Space on Command3 drew emission row 200 in columns {describe(changed_columns(v, start, 200))}, "
                    f"expected the H columns {describe(expected)}")
    s.check(v.region(inner(COMMAND3)) != start.region(inner(COMMAND3)), 'Command3 does not read "Стоп" after Space')

    s.note("- Tab to the spectrum, the black field, 656 nm by arrows, Enter")
    col, row = CANVAS[2] // 2 + 158, main_row(150)  # from the middle column; the field's row
    keys("Tab", "Tab", "Tab", "Down", *(["shift+Right"] * 15), *(["Right"] * 8), "Return")
    line = start.canvas(main_column(656), BAND_SAMPLE_ROW)
    v, ok = poll(main_view, lambda v: label_background(v, LABEL1) not in (None, label_background(start, LABEL1))
                 and cursor_at(v, col, row), 5)
    s.keep("k4-probe", v)
    s.check(frame_shown(v), "the canvas shows no focus frame while the keys move its cursor")
    s.check(cursor_at(v, col, row), f"no keyboard cursor around canvas pixel ({col}, {row}) after the arrows")
    got = label_background(v, LABEL1)
    s.check(got is not None and close_to(got, line, TOLERANCE) and sum(got) > 30,
            f"Enter on the emission line at 656 nm gave Label1 the background {got}, expected the line's colour {line}")
    s.check(v.canvas(col, row) == got, f"the pixel under the cursor shows {v.canvas(col, row)}, Label1 {got}")

    s.note('- Shift+Tab back to "Стоп", Space stops')
    keys("shift+Tab", "shift+Tab", "shift+Tab", "space")
    # The caption alone: the button keeps the focus, which its border and focus rectangle show.
    caption = inner(COMMAND3, 8)
    v, ok = poll(main_view, lambda v: v.region(caption) == start.region(caption), 5)
    s.keep("k5-stopped", v)
    s.check(ok, 'Space on "Стоп" did not bring back "Пуск"')
    time.sleep(0.2)
    later = main_view()
    s.check(differing_pixels(v.region(CANVAS), later.region(CANVAS)) == 0, "the display still changes after the stop")

    s.note("- F2: the colour-mixing window")
    keys("F2")
    mixing_id = s.wait_visible(MIXING_TITLE, 10)
    if mixing_id is None:
        s.keep("k6-no-mixing", main_view())
        raise Fatal(f'F2 showed no window "{MIXING_TITLE}" within 10 s')
    s.check(s.wait_hidden(MAIN_TITLE, 5), "the main window stays visible after F2")
    m_origin, _ = s.geometry(mixing_id)
    s.run(["xdotool", "mousemove", str(m_origin[0] + M_BACKGROUND[0]), str(m_origin[1] + M_BACKGROUND[1])])

    def mixing_view():
        s.program_alive()
        return View(s.shot(), m_origin)

    before, ok = poll(mixing_view, lambda v: v.canvas(mixing_column(600), 60, M_CANVAS) != v.px(*M_BACKGROUND), 10)
    s.keep("k6-mixing", before)
    # The cursor starts in the middle column, at the height of the band below the ruler.
    first_col, second_col, m_row = 757 // 2, 757 // 2 + 10, mixing_row(600)
    first = before.canvas(first_col, m_row, M_CANVAS)
    second = before.canvas(second_col, m_row, M_CANVAS)

    s.note("- Enter picks the first colour, Shift+Right and Enter the second")
    keys("Return")
    v, ok = poll(mixing_view, lambda v: label_background(v, M_LABEL1) == first, 5)
    s.keep("k7-first", v)
    s.check(ok, f"Enter gave Label1 the background {label_background(v, M_LABEL1)}, expected the pixel {first}")
    keys("shift+Right", "Return")
    mix = unpacked(int((packed(first) + packed(second)) / 255 + 0.5))
    v, ok = poll(mixing_view, lambda v: label_background(v, M_LABEL2) == second
                 and v.px(*centre(M_PICTURE2)) == mix, 5)
    s.keep("k8-second", v)
    s.check(ok, f"the second pick gave Label2 {label_background(v, M_LABEL2)} and the mix box "
                f"{v.px(*centre(M_PICTURE2))}, expected {second} and {mix}")
    s.check(cursor_at(v, second_col, m_row, M_CANVAS), f"no keyboard cursor around ({second_col}, {m_row})")

    s.note("- F2: back")
    keys("F2")
    back = s.wait_visible(MAIN_TITLE, 10)
    if back is None:
        s.keep("k9-no-main", mixing_view())
        raise Fatal("F2 in the colour-mixing window did not bring the main window back")
    s.check(back == main_id, f"the main window came back as a new window {back}, not {main_id}")
    s.check(s.wait_hidden(MIXING_TITLE, 5), "the colour-mixing window stays visible after F2")

    s.close_and_expect_exit(main_id, 5)


def run_full_screen(s):
    """F11 on a projector: the design fills the screen, larger; presses read as at 100 %; F11 back."""
    main_id, origin, size = open_main(s, "full screen")
    s.check((origin, size) == (MAIN_POS, MAIN_SIZE),
            f"main window opens at {origin}, {size} on 1920x1080, expected {MAIN_POS}, {MAIN_SIZE}")

    def view(at=origin):
        s.program_alive()
        return View(s.shot(), at)

    def click(point, at=origin, rest=NEUTRAL):
        s.click(at[0] + point[0], at[1] + point[1], rest, at)

    s.run(["xdotool", "mousemove", str(origin[0] + NEUTRAL[0]), str(origin[1] + NEUTRAL[1])])
    previous = [None]

    def settled(v, area=(0, 0) + MAIN_SIZE):
        whole = v.region(area)
        same = whole == previous[0]
        previous[0] = whole
        return same

    start, ok = poll(view, lambda v: v.canvas(main_column(500), BAND_SAMPLE_ROW) != v.px(*NEUTRAL) and settled(v), 10)
    s.keep("1-start", start)
    if not ok:
        raise Fatal("the main window did not finish painting within 10 s")

    s.note("- H, a run, a stop, and a probe at 600 nm at 100 %")
    click((CHECK1[0] + 10, CHECK1[1] + CHECK1[3] // 2))
    click(centre(COMMAND3))
    v, ok = poll(view, lambda v: changed_columns(v, start, 200) == line_columns(H_LINES), 5)
    if not ok:
        s.keep("2-no-lines", v)
        raise Fatal(f'after "Пуск" the emission row 200 differs in columns {describe(changed_columns(v, start, 200))}')
    click(centre(COMMAND3))
    poll(view, lambda v: v.region(inner(COMMAND3)) == start.region(inner(COMMAND3)), 5)
    probe = (main_column(600), 40)
    click((CANVAS[0] + probe[0], CANVAS[1] + probe[1]))
    at100, ok = poll(view, lambda v: label_background(v, LABEL1) not in (None, (255, 255, 255), FACE) and settled(v), 5)
    s.keep("3-probe-100", at100)
    read100 = label_background(at100, LABEL1)
    s.check(ok and read100 == start.canvas(*probe), f"the probe at 100 % reads {read100}, the band shows {start.canvas(*probe)}")

    s.note("- F11")
    s.run(["xdotool", "key", "F11"])
    deadline = time.monotonic() + 5
    while s.geometry(main_id) != ((0, 0), HD_SCREEN) and time.monotonic() < deadline:
        time.sleep(0.05)
    got = s.geometry(main_id)
    if not s.check(got == ((0, 0), HD_SCREEN), f"after F11 the main window is at {got}, expected the whole screen"):
        return
    f = min(HD_SCREEN[0] / MAIN_SIZE[0], HD_SCREEN[1] / MAIN_SIZE[1])
    area = ((HD_SCREEN[0] - nearest(MAIN_SIZE[0] * f)) // 2, (HD_SCREEN[1] - nearest(MAIN_SIZE[1] * f)) // 2)
    # Picture1 at left 100 and top 8505 - 6500 twips, its border 2 pixels, all times f.
    canvas0 = (area[0] + nearest(100 * f / 15) + nearest(2 * f), area[1] + nearest(2005 * f / 15) + nearest(2 * f))
    label1 = (area[0] + nearest(100 * f / 15), area[1] + nearest(5905 * f / 15), nearest(11295 * f / 15),
              nearest(2415 * f / 15))

    def device(col, row):
        return canvas0[0] + int((col + 0.5) * f), canvas0[1] + int((row + 0.5) * f)

    def run_width(v, x, y):
        c = v.px(x, y)
        left, right = x, x
        while left > 0 and v.px(left - 1, y) == c:
            left -= 1
        while right + 1 < HD_SCREEN[0] and v.px(right + 1, y) == c:
            right += 1
        return right - left + 1

    full, ok = poll(lambda: view((0, 0)), lambda v: v.px(*device(main_column(656), 200)) != (0, 0, 0) and
                    settled(v, (0, 0) + HD_SCREEN), 5)
    s.keep("4-full-screen", full)
    for corner in ((0, 0), (HD_SCREEN[0] - 1, HD_SCREEN[1] - 1), (area[0] // 2, HD_SCREEN[1] // 2)):
        s.check(full.px(*corner) == FACE, f"full screen: the margin at {corner} shows {full.px(*corner)}, not the face colour")
    width = nearest(SLIT * f)
    for nm in H_LINES:
        band = start.canvas(main_column(nm), BAND_SAMPLE_ROW)
        for row in (200, 225):
            x, y = device(main_column(nm), row)
            got = full.px(x, y)
            s.check(close_to(got, band, TOLERANCE), f"full screen: the {nm} nm line at ({x}, {y}) is {got}, not {band}")
            s.check(run_width(full, x, y) == width,
                    f"full screen: the {nm} nm line is {run_width(full, x, y)} pixels wide at row {y}, not {width}")

    s.note("- probe at 600 nm in full screen")
    s.click(*device(*probe), None)
    v, ok = poll(lambda: view((0, 0)), lambda v: label_background(v, label1) == read100, 5)
    s.keep("5-probe-full", v)
    s.check(ok, f"the probe in full screen reads {label_background(v, label1)}, at 100 % it read {read100}")
    marker = v.px(*device(probe[0], 200))
    s.check(marker == read100, f"full screen: the marker of 600 nm shows {marker}, expected {read100}")

    s.note("- F11 back")
    s.run(["xdotool", "key", "F11"])
    deadline = time.monotonic() + 5
    while s.geometry(main_id) != (origin, size) and time.monotonic() < deadline:
        time.sleep(0.05)
    got = s.geometry(main_id)
    s.check(got == (origin, size), f"after F11 again the main window is at {got}, expected {(origin, size)}")
    previous[0] = None
    back, ok = poll(view, lambda v: settled(v), 5)
    s.keep("6-back", back)
    n = differing_pixels(back.region(PICTURE1), at100.region(PICTURE1))
    s.check(n == 0, f"back from full screen {n} canvas pixels differ from the same drawing at 100 % before")

    s.note("- Ctrl+=, Ctrl++, Ctrl+-, the keypad's + and -, Ctrl+0")
    for keys, zoom in (("ctrl+equal", 1.25), ("ctrl+plus", 1.5), ("ctrl+minus", 1.25), ("ctrl+KP_Add", 1.5),
                       ("ctrl+KP_Subtract", 1.25), ("ctrl+0", 1.0)):
        s.run(["xdotool", "key", keys])
        want = (origin, (nearest(MAIN_SIZE[0] * zoom), nearest(MAIN_SIZE[1] * zoom)))
        deadline = time.monotonic() + 5
        while s.geometry(main_id) != want and time.monotonic() < deadline:
            time.sleep(0.05)
        got = s.geometry(main_id)
        s.check(got == want, f"after {keys} the main window is at {got}, expected {want} ({zoom:.0%})")


def run_opening(s):
    """On a 1024 x 768 screen the window opens whole, as near its designed place as it can."""
    _main_id, origin, size = open_main(s, "opening")
    s.check(size == MAIN_SIZE, f"on 1024x768 the main window's client area is {size}, expected {MAIN_SIZE}")
    expected = (XGA_SCREEN[0] - MAIN_SIZE[0], MAIN_POS[1])
    s.check(origin == expected, f"on 1024x768 the main window opens at {origin}, expected {expected}")
    s.check(origin[0] >= 0 and origin[1] >= 0 and origin[0] + size[0] <= XGA_SCREEN[0] and origin[1] + size[1] <= XGA_SCREEN[1],
            f"on 1024x768 the main window at {origin}, {size} is not wholly on the screen")
    v, ok = poll(lambda: View(s.shot(), origin), lambda v: v.canvas(main_column(500), BAND_SAMPLE_ROW) != FACE
                 and v.px(*centre(LABEL5)) == (192, 255, 255), 10)
    s.keep("1-opened", v)
    s.check(ok, "on 1024x768 the main window does not show its canvas and Label5 painted")


def run_session(s, phase):
    """Runs phase(s), stops everything the session started, keeps the screenshots of a failed
    session with the program's output, and returns the number of failed checks."""
    try:
        phase(s)
    except Fatal as e:
        s.fail(str(e))
    finally:
        s.stop_all()
    if s.failures:
        s.save_shots()
        output = s.program_output().strip()
        if output:
            print("program output:\n" + output)
    shutil.rmtree(s.tmp, ignore_errors=True)
    return len(s.failures)


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xwd", CONVERT):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing (scripts/setup.sh test installs it)", file=sys.stderr)
            return 1
    signal.signal(signal.SIGTERM, _raise_exit)
    signal.signal(signal.SIGINT, _raise_exit)
    exe, outdir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    began = time.monotonic()
    # Pictures of an earlier failed run would mislead; a passing run leaves none.
    if os.path.isdir(outdir):
        for name in os.listdir(outdir):
            if name.endswith(".png") or name.endswith("lumenica.log"):
                os.remove(os.path.join(outdir, name))
    failures = 0
    for phase, screen, prefix in ((run_test, (SCREEN_W, SCREEN_H), ""), (run_full_screen, HD_SCREEN, "hd-"),
                                  (run_opening, XGA_SCREEN, "xga-")):
        failures += run_session(Session(exe, outdir, screen, prefix), phase)
    print(f"{failures} failed check(s) in {time.monotonic() - began:.1f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
