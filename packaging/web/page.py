#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the web pages from packaging/web/index.html and the built program.

page.py SITE_DIR SINGLE_FILE BUILD_DIR ASSETS_DIR [STILL]
  SITE_DIR     gets index.html, the program (lumenica.HASH.js, lumenica.HASH.wasm), the icons,
               the web app manifest and the service worker sw.js: a folder for a web server
  SINGLE_FILE  gets the one self-contained page that opens from file:// (the program inside it,
               gzip-compressed, in base64)
  STILL        a lossless WebP of the main window at rest (made by still.mjs from the site),
               inside the page, shown in the window's place until the program takes over

Every file that index.html loads carries the first 16 hex digits of its content's SHA-256 in its
name, so a server may let browsers keep it for good: a changed file is a new name. index.html,
sw.js and the manifest keep their names and are asked after on every visit.
"""
import base64
import gzip
import hashlib
import json
import pathlib
import subprocess
import sys

# The manifest's icons: the drawing for browsers that take it, and the sizes a home screen
# asks for as pictures (Chrome wants 192 and 512, iOS 180).
ICON_SIZES = (180, 192, 512)


def fill(template, **values):
    for key, value in values.items():
        template = template.replace("@" + key + "@", value)
    leftover = [word for word in values if "@" + word + "@" in template]
    assert not leftover and "@SOURCE@" not in template
    return template


def hashed(site, stem, suffix, data):
    name = "%s.%s%s" % (stem, hashlib.sha256(data).hexdigest()[:16], suffix)
    (site / name).write_bytes(data)
    return name


# The width and height of a lossless WebP (its VP8L header: 14 bits each, less one).
def webp_size(data):
    assert data[:4] == b"RIFF" and data[8:16] == b"WEBPVP8L" and data[20] == 0x2F
    bits = int.from_bytes(data[21:25], "little")
    return (bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1


def data_url(kind, data):
    return "data:%s;base64,%s" % (kind, base64.b64encode(data).decode("ascii"))


def still_element(url, size):
    if not url:
        return ""
    return '<img id="still" src="%s" width="%d" height="%d" alt="Люменика" draggable="false">' % ((url,) + size)


def main():
    site, single, build, assets = (pathlib.Path(a) for a in sys.argv[1:5])
    still = pathlib.Path(sys.argv[5]).read_bytes() if len(sys.argv) > 5 else None
    here = pathlib.Path(__file__).resolve().parent
    template = (here / "index.html").read_text(encoding="utf-8")
    wasm = (build / "lumenica.wasm").read_bytes()
    js = (build / "lumenica.js").read_text(encoding="utf-8")
    svg = (assets / "icon.svg").read_bytes()
    png32 = (assets / "icon32.png").read_bytes()

    site.mkdir(parents=True, exist_ok=True)
    names = {
        "wasm": hashed(site, "lumenica", ".wasm", wasm),
        "js": hashed(site, "lumenica", ".js", js.encode("utf-8")),
        "svg": hashed(site, "icon", ".svg", svg),
        "png32": hashed(site, "icon32", ".png", png32),
    }
    for size in ICON_SIZES:
        drawn = subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(assets / "icon.svg")],
                               check=True, capture_output=True).stdout
        names[size] = hashed(site, "icon%d" % size, ".png", drawn)
    # Inside the page, so that it shows with the page's first bytes, a round trip before any file.
    still_html = still_element(still and data_url("image/webp", still), still and webp_size(still))

    manifest = {
        "name": "Люменика",
        "short_name": "Люменика",
        "description": "Виртуальный спектроскоп",
        "lang": "ru",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "background_color": "#c0c0c0",
        "theme_color": "#c0c0c0",
        "icons": [{"src": names["svg"], "sizes": "any", "type": "image/svg+xml"}]
                 + [{"src": names[s], "sizes": "%dx%d" % (s, s), "type": "image/png"} for s in ICON_SIZES],
    }
    (site / "manifest.webmanifest").write_text(json.dumps(manifest, ensure_ascii=False, indent=1) + "\n",
                                              encoding="utf-8")
    head = ('<link rel="manifest" href="manifest.webmanifest">\n'
            '<link rel="apple-touch-icon" href="%s">\n'
            '<meta name="theme-color" content="#c0c0c0">') % names[180]
    source = {"wasm": names["wasm"], "js": names["js"], "wasmSize": len(wasm), "worker": "sw.js"}
    page = fill(template, SOURCE=json.dumps(source), ICON_SVG=names["svg"], ICON_PNG=names["png32"],
                APP_HEAD=head, STILL=still_html,
                JS_INLINE="", WASM_INLINE="")
    (site / "index.html").write_text(page, encoding="utf-8")

    # What the service worker keeps for a visit without the network; its own text changes with
    # the site (the page too, since "./" is fetched afresh on every install), which is what makes
    # the browser install it anew.
    kept = ["./", "manifest.webmanifest"] + sorted(v for v in names.values())
    version = hashlib.sha256(json.dumps(kept).encode() + page.encode("utf-8")).hexdigest()[:16]
    worker = (here / "sw.js").read_text(encoding="utf-8")
    (site / "sw.js").write_text(fill(worker, VERSION=version, FILES=json.dumps(kept)), encoding="utf-8")

    # Inside a <script> element only "</script" could end it early.
    inline_js = js.replace("</script", "<\\/script")
    packed = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode("ascii")
    lines = "\n".join(packed[i:i + 120] for i in range(0, len(packed), 120))
    single.write_text(
        fill(template, SOURCE=json.dumps({"inline": True}),
             ICON_SVG=data_url("image/svg+xml", svg), ICON_PNG=data_url("image/png", png32),
             APP_HEAD="", STILL=still_html,
             JS_INLINE="<script>\n" + inline_js + "\n</script>",
             WASM_INLINE='<script type="application/octet-stream" id="lumenica-wasm">\n' + lines + "\n</script>"),
        encoding="utf-8")


if __name__ == "__main__":
    main()
