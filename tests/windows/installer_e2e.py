#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Windows program with its installer under Wine, drives it as a pupil would, and
uninstalls it.

usage: installer_e2e.py <lumenica-…-win64-setup.exe> <directory for screenshots and logs>

Runs in the Wine prefix given by WINEPREFIX (a throwaway one: the CTest fixture
wine_installer_prefix makes it, tests/windows/wine_prefix.sh). LUMENICA_SHIPPED_FONTS names the
font files the folder must hold ("fonts/A.ttf,fonts/B.ttf"), as the build names them.
The installer runs silently (/S); the installed program starts on a private Xvfb with Wine's
windows platform and no WINEPATH, so it has only the DLLs and fonts it ships. It is clicked with
xdotool and photographed; the hydrogen lines are read from the photographs. Closing its window
must end it with status 0, and the uninstaller must take away every trace of it.
"""

import os
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import real_window as rw  # noqa: E402

APP_FOLDER = "Люменика"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumenica"
OBJDUMP = "x86_64-w64-mingw32-objdump"
WINE_SYSTEM = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows"
H_ONLY = rw.line_columns(rw.H_LINES)


def wine_env(display=None):
    env = dict(os.environ)
    env.pop("WINEPATH", None)
    for name in list(env):
        if name.startswith("QT_") or name.startswith("WINEQT_"):
            del env[name]
    env.setdefault("WINEDEBUG", "-all")
    if display is not None:
        env["DISPLAY"] = f":{display}"
    return env


def wine(args, timeout=60, display=None):
    return subprocess.run(["wine"] + args, env=wine_env(display), capture_output=True, timeout=timeout)


def reg(args):
    """reg.exe by its file in the prefix, so that a query fails for the key and not for a lookup."""
    exe = os.path.join(os.environ["WINEPREFIX"], "drive_c", "windows", "system32", "reg.exe")
    if not os.path.isfile(exe):
        raise RuntimeError(f"the prefix has no {exe}")
    return wine([exe] + args)


def wait_wineserver(timeout=60):
    subprocess.run(["wineserver", "-w"], env=wine_env(), timeout=timeout)


def imports(path):
    out = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True, check=True).stdout
    return [line.split("DLL Name:")[1].strip() for line in out.splitlines() if "DLL Name:" in line]


class WineSession(rw.Session):
    def start_program(self):
        env = wine_env(self.display)
        self.env = env
        self.app_log = open(os.path.join(self.tmp, "lumenica.log"), "wb")
        self.app = subprocess.Popen(["wine", self.exe], env=env, stdin=subprocess.DEVNULL,
                                    stdout=self.app_log, stderr=self.app_log,
                                    preexec_fn=rw._die_with_test)


def rgba(path):
    r = subprocess.run([rw.CONVERT, path, "-depth", "8", "rgba:-"], capture_output=True, timeout=20)
    ident = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, timeout=20)
    return ident.stdout.strip(), r.stdout


def check_icon(s, exe):
    """The program's icon holds each picture the generator drew, pixel for pixel."""
    assets = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    wanted = {}
    for name in sorted(os.listdir(assets)):
        if name.startswith("icon") and name.endswith(".png"):
            size, pixels = rgba(os.path.join(assets, name))
            wanted[size] = pixels
    with tempfile.TemporaryDirectory() as tmp:
        ico = os.path.join(tmp, "lumenica.ico")
        subprocess.run(["wrestool", "-x", "--type=14", "-o", ico, exe], check=True, timeout=20)
        subprocess.run(["icotool", "-x", "-o", tmp, ico], check=True, timeout=20)
        got = {}
        for name in os.listdir(tmp):
            if name.endswith(".png"):
                size, pixels = rgba(os.path.join(tmp, name))
                got[size] = pixels
    s.check(sorted(got) == sorted(wanted), f"the program's icon has the sizes {sorted(got)}, "
            f"the generator drew {sorted(wanted)}")
    for size in set(got) & set(wanted):
        s.check(got[size] == wanted[size], f"the program's {size} icon differs from the generator's picture")


def check_zip(s, setup, folder):
    """The portable zip holds, in one folder, what the installer installs."""
    path = setup.replace("-setup.exe", ".zip")
    if not s.check(os.path.isfile(path), f"no portable zip {path} beside the installer"):
        return
    with zipfile.ZipFile(path) as z:
        names = [n for n in z.namelist() if not n.endswith("/")]
    tops = {n.split("/", 1)[0] for n in names}
    s.check(tops == {os.path.basename(path)[:-4]}, f"the zip's top folders are {sorted(tops)}")
    zipped = {n.split("/", 1)[1] for n in names if "/" in n}
    installed = {os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
                 for root, _dirs, files in os.walk(folder) for f in files} - {"uninstall.exe"}
    s.check(zipped == installed, f"the zip and the installed folder differ: only zipped "
            f"{sorted(zipped - installed)}, only installed {sorted(installed - zipped)}")


def check_folder(s, folder):
    """The folder ships exactly the DLLs its modules import, and every import is satisfied."""
    modules = []
    for root, _dirs, files in os.walk(folder):
        modules += [os.path.join(root, f) for f in files if f.lower().endswith((".exe", ".dll"))
                    and f.lower() != "uninstall.exe"]
    shipped = {f.lower() for f in os.listdir(folder) if f.lower().endswith(".dll")}
    imported = set()
    for m in modules:
        for dll in imports(m):
            key = dll.lower()
            imported.add(key)
            s.check(key in shipped or os.path.exists(os.path.join(WINE_SYSTEM, key))
                    or key.startswith("api-ms-win-"),
                    f"{os.path.relpath(m, folder)} imports {dll}, which is neither shipped nor part of Windows")
    unused = shipped - imported
    s.check(not unused, f"DLLs shipped that nothing imports: {sorted(unused)}")
    for plugin in ("platforms/qwindows.dll", "styles/qwindowsvistastyle.dll"):
        s.check(os.path.isfile(os.path.join(folder, plugin)), f"{plugin} is not installed")
    fonts = [f for f in os.environ.get("LUMENICA_SHIPPED_FONTS", "").split(",") if f]
    s.check(fonts, "LUMENICA_SHIPPED_FONTS names no font file to look for")
    for f in fonts + ["fonts/LICENCE.txt", "translations/qtbase_ru.qm"]:
        s.check(os.path.isfile(os.path.join(folder, f)), f"{f} is not installed")
    # The icon and the Russian version information are resources of the program itself.
    exe = os.path.join(folder, "lumenica.exe")
    kinds = subprocess.run(["wrestool", "-l", exe], capture_output=True, text=True).stdout
    s.check("--type=14" in kinds and "--language=1049" in kinds,
            f"lumenica.exe carries no Russian icon group: {kinds!r}")
    check_icon(s, exe)
    version = subprocess.run(["wrestool", "-x", "--raw", "--type=16", exe], capture_output=True).stdout
    s.check("Люменика".encode("utf-16-le") in version and b"0\x004\x001\x009\x00" in version,
            "lumenica.exe has no Russian version information naming Люменика")


def english_shortcut(shortcut):
    return os.path.join(os.path.dirname(shortcut), "Lumenica (English).lnk")


def check_english_shortcut(s, shortcut):
    """Beside the Russian shortcut, one that starts the program with --lang=en."""
    english = english_shortcut(shortcut)
    if s.check(os.path.isfile(english), f"no English Start-menu shortcut {english}"):
        with open(english, "rb") as f:
            link = f.read()
        s.check("--lang=en".encode("utf-16-le") in link or b"--lang=en" in link,
                f"the English shortcut does not start the program with --lang=en")


def uninstall(s, uninstaller, folder, shortcut, key, mode):
    r = wine([uninstaller, "/S", mode], timeout=120)
    # The uninstaller runs on from a copy of itself; wait for every process of the prefix.
    wait_wineserver()
    s.check(r.returncode == 0, f"the uninstaller ({mode}) ended with status {r.returncode}")
    s.check(not os.path.exists(folder), f"the uninstaller ({mode}) left {folder}: "
            f"{os.listdir(folder) if os.path.isdir(folder) else ''}")
    s.check(not os.path.exists(shortcut), f"the uninstaller ({mode}) left the Start-menu shortcut")
    s.check(not os.path.exists(english_shortcut(shortcut)), f"the uninstaller ({mode}) left the English shortcut")
    s.check(reg(["query", key]).returncode != 0,
            f"the uninstaller ({mode}) left the Programs and Features entry {key}")


def per_user(s, setup, prefix):
    """/CurrentUser installs into the user's own programs folder and registry, and uninstalls."""
    s.note("- install silently for the current user only")
    r = wine([setup, "/S", "/CurrentUser"], timeout=120)
    wait_wineserver()
    s.check(r.returncode == 0, f"the per-user installer ended with status {r.returncode}")
    users = os.path.join(prefix, "drive_c", "users")
    found = [os.path.join(users, u, "AppData", "Local", "Programs", APP_FOLDER) for u in os.listdir(users)]
    found = [f for f in found if os.path.isfile(os.path.join(f, "lumenica.exe"))]
    if not s.check(len(found) == 1, f"a per-user install put lumenica.exe into {found}, expected one user's "
                   "AppData\\Local\\Programs"):
        return
    folder = found[0]
    user_dir = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(folder))))
    shortcut = os.path.join(user_dir, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs",
                            f"{APP_FOLDER}.lnk")
    s.check(os.path.isfile(shortcut), f"no per-user Start-menu shortcut {shortcut}")
    check_english_shortcut(s, shortcut)
    key = UNINSTALL_KEY.replace("HKLM", "HKCU", 1)
    q = reg(["query", key, "/v", "UninstallString"])
    s.check(q.returncode == 0 and b"/CurrentUser" in q.stdout,
            f"the per-user install has no uninstall entry of its own under HKCU: {q.stdout!r}")
    s.check(reg(["query", UNINSTALL_KEY]).returncode != 0,
            "the per-user install wrote the machine's Programs and Features")
    s.check(not os.path.exists(os.path.join(prefix, "drive_c", "Program Files", APP_FOLDER)),
            "the per-user install wrote into Program Files")
    uninstall(s, os.path.join(folder, "uninstall.exe"), folder, shortcut, key, "/CurrentUser")


def drive(s):
    s.start_xvfb()
    s.note(f"Xvfb on :{s.display}")
    s.start_program()
    main_id = s.main_window(60)
    origin, size = s.geometry(main_id)
    s.check(size == rw.MAIN_SIZE, f"main window client area is {size}, expected {rw.MAIN_SIZE}")

    def view():
        s.program_alive()
        return rw.View(s.shot(), origin)

    def click(point):
        s.click(origin[0] + point[0], origin[1] + point[1], rw.NEUTRAL, origin)

    s.run(["xdotool", "mousemove", str(origin[0] + rw.NEUTRAL[0]), str(origin[1] + rw.NEUTRAL[1])])
    previous = [None]

    def settled(v):
        whole = v.region((0, 0) + rw.MAIN_SIZE)
        painted = v.canvas(rw.main_column(500), rw.BAND_SAMPLE_ROW) != v.px(*rw.NEUTRAL)
        same = whole == previous[0]
        previous[0] = whole
        return painted and same

    start, ok = rw.poll(view, settled, 20)
    s.keep("1-start", start)
    if not ok:
        raise rw.Fatal("the main window did not finish painting within 20 s")

    s.note("- tick H")
    box = rw.CHECK1
    click((box[0] + 10, box[1] + box[3] // 2))
    v, ok = rw.poll(view, lambda v: v.region(rw.indicator(box)) != start.region(rw.indicator(box)), 10)
    if not s.check(ok, "Check1 (H) shows no tick after a click on it"):
        s.keep("2-not-ticked", v)

    s.note('- press "Пуск"')
    click(rw.centre(rw.COMMAND3))
    v, ok = rw.poll(view, lambda v: rw.changed_columns(v, start, 200) == H_ONLY, 10)
    s.keep("3-running", v)
    picture = os.environ.get("LUMENICA_WINE_SCREENSHOT")
    if picture:
        # For the documentation: the whole screen, cropped to the window by the caller.
        subprocess.run([rw.CONVERT, "xwd:-", picture], input=v.shot.xwd, timeout=20, check=True)
    if not ok:
        raise rw.Fatal(f'after "Пуск" the emission row 200 differs from the picture in columns '
                       f"{rw.describe(rw.changed_columns(v, start, 200))}, expected {rw.describe(H_ONLY)}")
    for nm in rw.H_LINES:
        c = rw.main_column(nm)
        band = start.canvas(c, rw.BAND_SAMPLE_ROW)
        for row in (140, 200, 231):
            got = v.canvas(c, row)
            s.check(rw.close_to(got, band, rw.TOLERANCE) and sum(got) > 30,
                    f"emission line {nm} nm at column {c}, row {row} is {got}, expected the band's colour {band}")
        for row in (0, 40, 93):
            s.check(v.canvas(c, row) == (0, 0, 0),
                    f"absorption line {nm} nm at column {c}, row {row} is {v.canvas(c, row)}, expected black")
    s.check(v.region(rw.inner(rw.COMMAND3)) != start.region(rw.inner(rw.COMMAND3)),
            'Command3 still shows "Пуск" while the display runs')

    s.note('- press "Стоп"')
    click(rw.centre(rw.COMMAND3))
    v, ok = rw.poll(view, lambda v: v.region(rw.inner(rw.COMMAND3)) == start.region(rw.inner(rw.COMMAND3)), 10)
    s.keep("4-stopped", v)
    s.check(ok, 'Command3 does not read "Пуск" again after "Стоп"')
    s.check(rw.changed_columns(v, start, 200) == H_ONLY, "the stopped display lost the hydrogen lines")

    s.note("- close the main window")
    s.close_and_expect_exit(main_id, 20)


def main():
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    prefix = os.environ.get("WINEPREFIX")
    if not prefix:
        print("FAIL: WINEPREFIX is not set; give a throwaway prefix", file=sys.stderr)
        return 2
    setup = os.path.abspath(sys.argv[1])
    if not os.path.isfile(setup):
        print(f"FAIL: no installer {setup}: make it first (cpack --preset windows, or "
              "scripts/windows/package.sh)", file=sys.stderr)
        return 1
    folder = os.path.join(prefix, "drive_c", "Program Files", APP_FOLDER)
    shortcut = os.path.join(prefix, "drive_c", "ProgramData", "Microsoft", "Windows", "Start Menu",
                            "Programs", f"{APP_FOLDER}.lnk")
    desktop = os.path.join(prefix, "drive_c", "users", "Public", "Desktop", f"{APP_FOLDER}.lnk")
    s = WineSession(os.path.join(folder, "lumenica.exe"), os.path.abspath(sys.argv[2]))
    began = time.monotonic()
    try:
        s.note("- install silently")
        r = wine([setup, "/S"], timeout=120)
        wait_wineserver()
        if not s.check(r.returncode == 0, f"the installer ended with status {r.returncode}"):
            raise rw.Fatal(r.stderr.decode(errors="replace"))
        if not os.path.isfile(s.exe):
            raise rw.Fatal(f"the installer left no {s.exe}")
        s.check(os.path.isfile(shortcut), f"no Start-menu shortcut {shortcut}")
        check_english_shortcut(s, shortcut)
        s.check(os.path.isfile(desktop), f"no desktop shortcut {desktop}")
        q = reg(["query", UNINSTALL_KEY, "/v", "UninstallString"])
        s.check(q.returncode == 0 and b"uninstall.exe" in q.stdout,
                f"Programs and Features has no uninstall entry: {q.stdout!r}")
        check_folder(s, folder)
        check_zip(s, setup, folder)
        drive(s)
    except rw.Fatal as e:
        s.fail(str(e))
    finally:
        s.stop_all()
    try:
        s.note("- uninstall silently")
        uninstaller = os.path.join(folder, "uninstall.exe")
        if s.check(os.path.isfile(uninstaller), "no uninstall.exe was installed"):
            uninstall(s, uninstaller, folder, shortcut, UNINSTALL_KEY, "/AllUsers")
            s.check(not os.path.exists(desktop), "the uninstaller left the desktop shortcut")
        per_user(s, setup, prefix)
    except subprocess.TimeoutExpired as e:
        s.fail(f"{e.cmd} did not finish within {e.timeout} s")
    if os.path.isdir(s.outdir):
        for name in os.listdir(s.outdir):
            if name.endswith(".png") or name == "lumenica.log":
                os.remove(os.path.join(s.outdir, name))
    if s.failures:
        s.save_shots()
    print(f"{len(s.failures)} failed check(s) in {time.monotonic() - began:.1f} s", flush=True)
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
