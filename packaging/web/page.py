#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the web pages from packaging/web/index.html and the built program.

page.py SITE_DIR SINGLE_FILE BUILD_DIR ASSETS_DIR
  SITE_DIR     gets index.html, lumenica.js, lumenica.wasm and the icons (a folder for a web server)
  SINGLE_FILE  gets the one self-contained page that opens from file:// (the program inside it,
               gzip-compressed, in base64)
"""
import base64
import gzip
import json
import pathlib
import shutil
import sys


def fill(template, **values):
    for key, value in values.items():
        template = template.replace("@" + key + "@", value)
    assert "@SOURCE@" not in template
    return template


def main():
    site, single, build, assets = (pathlib.Path(a) for a in sys.argv[1:5])
    here = pathlib.Path(__file__).resolve().parent
    template = (here / "index.html").read_text(encoding="utf-8")
    wasm = (build / "lumenica.wasm").read_bytes()
    js = (build / "lumenica.js").read_text(encoding="utf-8")

    site.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(build / "lumenica.wasm", site / "lumenica.wasm")
    shutil.copyfile(build / "lumenica.js", site / "lumenica.js")
    shutil.copyfile(assets / "icon.svg", site / "icon.svg")
    shutil.copyfile(assets / "icon32.png", site / "icon32.png")
    source = {"wasm": "lumenica.wasm", "js": "lumenica.js", "wasmSize": len(wasm)}
    (site / "index.html").write_text(
        fill(template, SOURCE=json.dumps(source), ICON_SVG="icon.svg", ICON_PNG="icon32.png",
             JS_INLINE="", WASM_INLINE=""), encoding="utf-8")

    # Inside a <script> element only "</script" could end it early.
    inline_js = js.replace("</script", "<\\/script")
    packed = base64.b64encode(gzip.compress(wasm, compresslevel=9, mtime=0)).decode("ascii")
    lines = "\n".join(packed[i:i + 120] for i in range(0, len(packed), 120))
    svg = base64.b64encode((assets / "icon.svg").read_bytes()).decode("ascii")
    png = base64.b64encode((assets / "icon32.png").read_bytes()).decode("ascii")
    single.write_text(
        fill(template, SOURCE=json.dumps({"inline": True}),
             ICON_SVG="data:image/svg+xml;base64," + svg, ICON_PNG="data:image/png;base64," + png,
             JS_INLINE="<script>\n" + inline_js + "\n</script>",
             WASM_INLINE='<script type="application/octet-stream" id="lumenica-wasm">\n' + lines + "\n</script>"),
        encoding="utf-8")


if __name__ == "__main__":
    main()
