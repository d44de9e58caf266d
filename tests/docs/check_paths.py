#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a document names a file or folder of the repository that is not there.

Reads the repository's documents (or those named), takes every word of their code spans, code
blocks and link targets that has the shape of a path in the repository, and checks that it
exists. A path may be written from the repository's root (`scripts/test.sh`), from the
document's own folder (`support/controls.h` in tests/README.md) or as an include names it, from
src/ (`design/window_scale.h`). `folder/name.{h,cpp}` names each file; `name.*`, `src/*/texts.h`
and `test_<name>.cpp` are patterns that must match at least one path.

Left alone, as no path of the repository: URLs, absolute and home paths, words holding a
variable ($VAR), and what a build makes (build/, build-asan/, build-web/, build-windows/...).

usage: check_paths.py <repository root> [document...]
"""
import glob
import os
import re
import sys

DEFAULT_DOCUMENTS = ["README.md", "ARCHITECTURE.md", "CONTRIBUTING.md", "tests/README.md",
                     "bench/README.md"]

# What a path is made of; anything else ends the word.
PATH_WORD = re.compile(r"[A-Za-z0-9_.\-/{},*<>@+]+")
# How the last part of a file's name ends: an extension, a brace choice of them, or a glob.
EXTENSION = re.compile(r"\.([A-Za-z][A-Za-z0-9]*|\{[A-Za-z0-9,]+\}|\*)$")
URL = re.compile(r"[A-Za-z][A-Za-z0-9+.-]*://\S*")
LINK_TARGET = re.compile(r"\]\(([^)\s]+)\)")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def documents(root, named):
    if named:
        return named
    found = [d for d in DEFAULT_DOCUMENTS if os.path.isfile(os.path.join(root, d))]
    found += sorted(os.path.relpath(p, root) for p in glob.glob(os.path.join(root, "docs", "*.md")))
    return found


def code_of(lines):
    """(line number, text) of each code span, fenced or indented code line and link target."""
    fenced = False
    previous_blank = True
    in_indented = False
    for number, line in enumerate(lines, 1):
        stripped = line.strip()
        if stripped.startswith("```"):
            fenced = not fenced
            previous_blank = False
            continue
        if fenced:
            yield number, line
            continue
        if line.startswith("    ") and stripped and (previous_blank or in_indented):
            in_indented = True
            yield number, line
            continue
        in_indented = False
        previous_blank = not stripped
        for span in CODE_SPAN.finditer(line):
            yield number, span.group(2)
        for target in LINK_TARGET.finditer(line):
            yield number, target.group(1).split("#")[0]


def expand_braces(word):
    """`a/b.{h,cpp}` as `a/b.h` and `a/b.cpp`."""
    match = re.search(r"\{([^{}]*,[^{}]*)\}", word)
    if not match:
        return [word]
    out = []
    for choice in match.group(1).split(","):
        out += expand_braces(word[:match.start()] + choice + word[match.end():])
    return out


class Repository:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.top_folders = {e for e in os.listdir(self.root)
                            if os.path.isdir(os.path.join(self.root, e)) and not e.startswith(".")
                            and not self.is_build_output(e)}
        src = os.path.join(self.root, "src")
        self.src_folders = {e for e in os.listdir(src) if os.path.isdir(os.path.join(src, e))} \
            if os.path.isdir(src) else set()

    @staticmethod
    def is_build_output(first):
        return first == "build" or first.startswith("build-")

    def bases(self, document):
        """Where a relative path in `document` may start from."""
        here = os.path.dirname(os.path.join(self.root, document))
        return [self.root, here, os.path.join(self.root, "src")]

    def looks_like_path(self, word, document):
        first, _, rest = word.partition("/")
        if not rest and not word.endswith("/"):
            # A bare name is a document of the repository only if it is a Markdown file, like
            # the ones these documents link; other bare names (texts.h) are names in prose.
            return word.endswith(".md")
        if not first or self.is_build_output(first):
            return False
        here = os.path.dirname(os.path.join(self.root, document))
        beside = os.path.isdir(os.path.join(here, first))
        return (first in self.top_folders or first in self.src_folders or beside
                or bool(EXTENSION.search(word.rstrip("/"))))

    def exists(self, word, document):
        for one in expand_braces(word):
            pattern = re.sub(r"<[^<>/]*>", "*", one).rstrip("/")
            found = False
            for base in self.bases(document):
                candidate = os.path.join(base, pattern)
                if any(ch in pattern for ch in "*?["):
                    found = bool(glob.glob(candidate))
                else:
                    found = os.path.exists(candidate)
                if found:
                    break
            if not found:
                return False
        return True


def words_of(text):
    text = URL.sub(" ", text)
    for match in PATH_WORD.finditer(text):
        word, start = match.group(0), match.start()
        # A home path (~/...) or what a variable holds ($HOME/..., ${dir}/...) is no path of
        # ours; a command's, as in $(./scripts/...), is.
        if start and text[start - 1] in "~$":
            continue
        word = word.rstrip(".,;:")
        while word.startswith("./"):
            word = word[2:]
        if word.startswith("/") or not word or word in (".", ".."):
            continue
        yield word


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    repo = Repository(argv[1])
    docs = documents(repo.root, argv[2:])
    if not docs:
        print("FAIL: no documents to read under " + repo.root, file=sys.stderr)
        return 2
    missing = []
    checked = 0
    for document in docs:
        path = os.path.join(repo.root, document)
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, text in code_of(lines):
            for word in words_of(text):
                if not repo.looks_like_path(word, document):
                    continue
                checked += 1
                if os.environ.get("CHECK_PATHS_VERBOSE"):
                    print(f"{document}:{number}: {word}")
                if not repo.exists(word, document):
                    missing.append((document, number, word))
    for document, number, word in missing:
        print(f"{document}:{number}: no such path: {word}")
    if missing:
        print("missing: [" + ", ".join(w for _, _, w in missing) + "]")
        return 1
    print(f"every one of {checked} paths named in {', '.join(docs)} exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
