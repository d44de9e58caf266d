#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every dialog of the program shows its face at once, over the main window, as the screen holds it.

usage: dialogs_shown.py <lumenica executable> <directory for screenshots and logs>

The save dialog (Ctrl+S), the print dialog (Ctrl+P), the print preview (Ctrl+Shift+P) and one of
the program's own messages (a save into a folder that does not exist) are opened over the main
window, without a window manager and under openbox. Each dialog's area is read twice: from the
screen's own pixels (ImageMagick's `import`, a plain GetImage of the root window, which is what a
monitor or a remote-desktop viewer shows) and from `xwd -root`, which composes its picture window by
window through their colour maps. Both must be the dialog's face, not a black rectangle, and agree. Afterwards nothing may be
left in the program's home, and no D-Bus session may have been started for it. Last, the program
is killed at moments during prints into PDF files: a PDF's name never holds a broken file.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import framed_window as fw  # noqa: E402
import real_window as rw  # noqa: E402

IMPORT = "/usr/bin/import"
SAVE_TITLE = "Сохранить рисунок"
PRINT_TITLE = "Печать"
PREVIEW_TITLE = "Предварительный просмотр"
NOT_SAVED_TITLE = "Рисунок не сохранён"


def framebuffer(s):
    """The screen's own pixels as raw RGB, without xwd's window-by-window composition."""
    r = subprocess.run([IMPORT, "-window", "root", "-depth", "8", "rgb:-"], env=s.env, capture_output=True, timeout=20)
    w, h = s.screen
    if r.returncode != 0 or len(r.stdout) != w * h * 3:
        raise rw.Fatal(f"import gave {len(r.stdout)} bytes, not {w * h * 3}: {r.stderr.decode(errors='replace')}")
    return rw.Shot(r.stdout, None, w)


def visible_part(s, window):
    (x, y), (w, h) = s.geometry(window)
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(s.screen[0], x + w), min(s.screen[1], y + h)
    return x0, y0, x1 - x0, y1 - y0


def face_problem(pixels):
    """What is wrong with a dialog's area as read, or None: a face has many pixels of more than
    one colour, and no more than a small part of it is black."""
    n = len(pixels) // 3
    if n == 0:
        return "it has no pixels on the screen"
    black = sum(1 for i in range(0, len(pixels), 3) if pixels[i:i + 3] == b"\0\0\0")
    colours = {pixels[i:i + 3] for i in range(0, len(pixels), 3 * 7)}
    if black > n // 4:
        return f"{100 * black // n} % of it is black"
    if len(colours) < 3:
        return f"it has only {len(colours)} colour(s)"
    return None


def check_dialog(s, title, what):
    """Waits for the dialog titled `title`, then until both readings of its area agree and show a
    face; keeps the screenshot either way."""
    dialog = s.wait_visible(title, 10)
    if not s.check(dialog is not None, f"{what} shows no window titled {title!r}"):
        return None
    deadline = time.monotonic() + 8
    while True:
        rect = visible_part(s, dialog)
        shot = s.shot()
        screen = framebuffer(s)
        from_xwd, from_screen = shot.region(*rect), screen.region(*rect)
        problems = [p for p in (face_problem(from_screen) and f"on the screen {face_problem(from_screen)}",
                                face_problem(from_xwd) and f"in xwd's picture {face_problem(from_xwd)}") if p]
        differ = rw.differing_pixels(from_xwd, from_screen)
        if differ > len(from_xwd) // 300:
            problems.append(f"xwd's picture and the screen differ in {differ} of {len(from_xwd) // 3} pixels")
        if not problems or time.monotonic() > deadline:
            break
        time.sleep(0.2)
    s.keep(what.replace(" ", "-"), rw.View(shot, (0, 0)))
    s.check(not problems, f"{what} ({title}): " + "; ".join(problems))
    return dialog


def close_with_escape(s, dialog, title, what):
    s.run(["xdotool", "windowfocus", "--sync", str(dialog)], check=False)
    s.run(["xdotool", "key", "Escape"])
    s.check(s.wait_hidden(title, 5), f"Esc does not close {what}")


def press_in_main(s, main, keys):
    s.run(["xdotool", "windowfocus", "--sync", str(main)])
    s.run(["xdotool", "key", keys])


def open_every_dialog(s, where):
    s.current = where
    main, _origin, _size = rw.open_main(s, where)
    for keys, title, what in (("ctrl+s", SAVE_TITLE, "save dialog"), ("ctrl+p", PRINT_TITLE, "print dialog"),
                              ("ctrl+shift+p", PREVIEW_TITLE, "print preview")):
        press_in_main(s, main, keys)
        dialog = check_dialog(s, title, what)
        if dialog is not None:
            close_with_escape(s, dialog, title, what)

    # The program's own message: a save into a folder that is not there.
    press_in_main(s, main, "ctrl+s")
    dialog = s.wait_visible(SAVE_TITLE, 10)
    if not s.check(dialog is not None, "Ctrl+S shows no save dialog a second time"):
        return
    s.run(["xdotool", "windowfocus", "--sync", str(dialog)], check=False)
    s.run(["xdotool", "key", "ctrl+a"])
    s.run(["xdotool", "type", "--delay", "5", os.path.join(s.tmp, "no-such-folder", "picture.png")])
    s.run(["xdotool", "key", "Return"])
    message = check_dialog(s, NOT_SAVED_TITLE, "message")
    if message is not None:
        close_with_escape(s, message, NOT_SAVED_TITLE, "the message")
    # The program keeps no settings and starts no services: nothing written into its home by
    # the file dialog (which wrote .config/QtProject.conf), no D-Bus session started for it.
    home = os.path.join(s.tmp, "home")
    left = [os.path.relpath(os.path.join(d, f), home) for d, _dirs, files in os.walk(home) for f in files]
    s.check(not left, f"the program left {left} in its home")
    s.check(not os.path.exists(s.dbus_launched), "the program had libdbus start a D-Bus session (dbus-launch ran)")
    # To look at what a passing run saw.
    if os.environ.get("LUMENICA_E2E_KEEP_SHOTS"):
        s.save_shots()


def start_in_own_home(s):
    """The program with a home of its own, to see what it leaves there, and without a D-Bus
    session, with a `dbus-launch` first on its path that notes when it is started."""
    home = os.path.join(s.tmp, "home")
    os.makedirs(home, exist_ok=True)
    tools = os.path.join(s.tmp, "tools")
    os.makedirs(tools, exist_ok=True)
    s.dbus_launched = os.path.join(s.tmp, "dbus-launch-ran")
    launcher = os.path.join(tools, "dbus-launch")
    with open(launcher, "w") as f:
        f.write(f"#!/bin/sh\necho \"$@\" >> '{s.dbus_launched}'\nexit 1\n")
    os.chmod(launcher, 0o755)
    base = {k: v for k, v in os.environ.items() if k != "DBUS_SESSION_BUS_ADDRESS"}
    s.env = s.program_env(base, {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                                 "PATH": tools + os.pathsep + os.environ.get("PATH", "")})
    s.app_log = open(os.path.join(s.tmp, "lumenica.log"), "wb")
    s.app = subprocess.Popen([s.exe], env=s.env, stdin=subprocess.DEVNULL, stdout=s.app_log, stderr=s.app_log,
                             preexec_fn=rw._die_with_test)


# Moments after the print is confirmed at which the program is killed: from before the page is
# drawn to after the file is complete, spread over the time a print takes.
KILL_AFTER = [0.0, 0.03, 0.06, 0.1, 0.15, 0.2, 0.3, 0.45, 0.7, 1.0]


def pdf_problem(path):
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(b"%PDF-"):
        return f"{len(data)} bytes not starting as a PDF"
    if b"%%EOF" not in data[-64:]:
        return f"{len(data)} bytes of a PDF without its end"
    return None


def kill_while_printing(s):
    """The program killed outright at moments during a print into a PDF file: whatever is found
    under a PDF's name afterwards is a whole PDF (Qt's printer wrote straight into the name, and
    a kill left a broken file there in about every second try)."""
    s.start_xvfb()
    s.note(f"Xvfb {s.screen[0]}x{s.screen[1]} on :{s.display} (killed while printing)")
    home = os.path.join(s.tmp, "home")

    def pdfs():
        return [os.path.join(d, n) for d, _dirs, files in os.walk(home) for n in files if n.endswith(".pdf")]

    def print_to_file():
        rw.start_main(s)
        main = s.main_window(20)
        press_in_main(s, main, "ctrl+p")
        dialog = s.wait_visible(PRINT_TITLE, 10)
        if not s.check(dialog is not None, "Ctrl+P shows no print dialog"):
            return False
        s.run(["xdotool", "windowfocus", "--sync", str(dialog)], check=False)
        s.run(["xdotool", "key", "Return"])
        return True

    # First a print left to finish, so the kills below interrupt something that does print.
    if not print_to_file():
        return
    deadline = time.monotonic() + 20
    while not pdfs() and time.monotonic() < deadline:
        time.sleep(0.1)
    s.check(len(pdfs()) == 1, f"a print into a file left {pdfs()} in the program's home")
    time.sleep(0.5)
    for path in pdfs():
        s.check(pdf_problem(path) is None, f"a finished print is {pdf_problem(path)}")
        os.remove(path)
    rw.stop(s.app)
    whole = 0
    for delay in KILL_AFTER:
        if not print_to_file():
            return
        time.sleep(delay)
        s.app.kill()
        s.app.wait()
        for path in pdfs():
            problem = pdf_problem(path)
            whole += problem is None
            s.check(problem is None, f"killed {delay} s into a print, {os.path.basename(path)} is {problem}")
            os.remove(path)
    s.note(f"{whole} of {len(KILL_AFTER)} killed prints had left a whole PDF, the others none")


class Bare(rw.Session):
    def start_program(self):
        start_in_own_home(self)


class WithOpenbox(fw.Framed):
    def start_program(self):
        self.start_window_manager(0)
        start_in_own_home(self)


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    for tool in ("Xvfb", "xdotool", "xwd", "openbox", rw.CONVERT, IMPORT):
        if shutil.which(tool) is None:
            print(f"FAIL: {tool} is missing (scripts/setup.sh test installs it)", file=sys.stderr)
            return 1
    rw.signal.signal(rw.signal.SIGTERM, rw._raise_exit)
    rw.signal.signal(rw.signal.SIGINT, rw._raise_exit)
    exe, outdir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if os.path.isdir(outdir):
        for name in os.listdir(outdir):
            if name.endswith(".png") or name.endswith("lumenica.log"):
                os.remove(os.path.join(outdir, name))
    began = time.monotonic()
    failures = rw.run_session(Bare(exe, outdir, rw.XGA_SCREEN, "bare-"),
                              lambda s: open_every_dialog(s, "bare"))
    failures += rw.run_session(WithOpenbox(exe, outdir, rw.XGA_SCREEN, "openbox-", {}),
                               lambda s: open_every_dialog(s, "openbox"))
    failures += rw.run_session(Bare(exe, outdir, rw.XGA_SCREEN, "killed-"), kill_while_printing)
    print(f"{failures} failed check(s) in {time.monotonic() - began:.1f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
