#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a folder on 127.0.0.1 the way a school's web server should serve the site: .wasm as
application/wasm, a file's precompressed .br or .gz copy where the browser takes it, and every
answer with its validators (ETag, Last-Modified) so that a second visit costs a few 304s:
the files whose names carry their content's hash (lumenica.0123456789abcdef.wasm) are cached
for good, every other file (index.html, sw.js, the manifest) is asked after on each visit.

serve.py FOLDER [PORT] [--log]   (PORT 0 or none: a free port). Prints the address on its first
line; with --log, then one line per answer: METHOD PATH STATUS.
"""
import email.utils
import http.server
import os
import re
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webp": "image/webp",
    ".webmanifest": "application/manifest+json",
}
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
FOR_GOOD = "public, max-age=31536000, immutable"
LOG_LOCK = threading.Lock()


class Handler(http.server.BaseHTTPRequestHandler):
    # Chromium takes an ETag from HTTP/1.1 answers only (and the connection is kept, too).
    protocol_version = "HTTP/1.1"
    root = "."
    log = False

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.serve(body=False)

    def do_GET(self):
        self.serve(body=True)

    def answer(self, status):
        if self.log:
            # One write per line: the answers come from threads of their own.
            with LOG_LOCK:
                sys.stdout.write("%s %s %d\n" % (self.command, self.path, status))
                sys.stdout.flush()

    def serve(self, body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        local = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not local.startswith(self.root + os.sep) or not os.path.isfile(local):
            self.answer(404)
            self.send_error(404)
            return
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        encoding, served = None, local
        for name, suffix in (("br", ".br"), ("gzip", ".gz")):
            if name in accepted and os.path.isfile(local + suffix):
                encoding, served = name, local + suffix
                break
        stat = os.stat(served)
        # Each encoding of a file is its own representation, with its own tag.
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        modified = int(os.stat(local).st_mtime)
        headers = [
            ("Content-Type", TYPES.get(os.path.splitext(local)[1], "application/octet-stream")),
            ("Vary", "Accept-Encoding"),
            ("Cache-Control", FOR_GOOD if HASHED.search(local) else "no-cache"),
            ("ETag", etag),
            ("Last-Modified", email.utils.formatdate(modified, usegmt=True)),
        ]
        if self.unchanged(etag, modified):
            self.answer(304)
            self.send_response(304)
            for header in headers[1:]:
                self.send_header(*header)
            self.end_headers()
            return
        with open(served, "rb") as f:
            data = f.read()
        self.answer(200)
        self.send_response(200)
        for header in headers:
            self.send_header(*header)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    # If-None-Match, where the browser sends it, decides alone (as HTTP says).
    def unchanged(self, etag, modified):
        tags = self.headers.get("If-None-Match")
        if tags is not None:
            listed = [t.strip().removeprefix("W/") for t in tags.split(",")]
            return "*" in listed or etag in listed
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                return modified <= email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                return False
        return False


def main():
    args = [a for a in sys.argv[1:] if a != "--log"]
    Handler.log = "--log" in sys.argv[1:]
    Handler.root = os.path.realpath(args[0])
    port = int(args[1]) if len(args) > 1 else 0
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
