#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the characters of LETTERS that FONT has no glyph for into OUT: what the web build's
fallback face must carry (the arrows of the key list, which PT Sans lacks).

missing_letters.py LETTERS FONT OUT   (needs fontTools, Debian's package fonttools)
"""
import sys

from fontTools.ttLib import TTFont


def main():
    letters, font, out = sys.argv[1:4]
    covered = TTFont(font).getBestCmap()
    text = open(letters, encoding="utf-8").read()
    missing = sorted({ch for ch in text if ord(ch) > 0x7f and ord(ch) not in covered and ch.isprintable()})
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(missing))


if __name__ == "__main__":
    main()
