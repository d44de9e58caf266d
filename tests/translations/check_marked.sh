#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every Russian text of the interface is marked for the catalogues: a string literal holding a
# Cyrillic letter stands only inside LUMENICA_TEXT(context, ...) or LUMENICA_VIEW(context, ...)
# (src/both_windows/text.h), the marks lupdate reads. One outside them would show Russian in
# every language. Comments may name what a text looks like; identifiers are no texts.
# usage: check_marked.sh <folder>
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <folder>" >&2; exit 2; }
[ -d "$1" ] || { echo "FAIL: no folder $1" >&2; exit 2; }

files=$(find "$1" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
[ -n "$files" ] || { echo "FAIL: no sources under $1" >&2; exit 1; }

# Reads each file whole, blanks out its comments and every marked text (keeping the line
# breaks, so that line numbers stay), then prints file:line: for each literal left with a
# Cyrillic letter.
found=$(printf '%s\n' $files | xargs perl -CSD -0777 -ne '
  my $src = $_;
  my $out = "";
  my $lit = qr{(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"};
  pos($src) = 0;
  while (pos($src) < length $src) {
    if ($src =~ m{\G//[^\n]*}gc) { next }
    if ($src =~ m{\G/\*(.*?)\*/}gcs) { my $c = $1; $out .= "\n" x ($c =~ tr/\n//); next }
    if ($src =~ m{\G(LUMENICA_(?:TEXT|VIEW)\s*\(\s*"[^"]*"\s*,(?:\s*$lit)+\s*\))}gcs) {
      my $m = $1; $out .= "\n" x ($m =~ tr/\n//); next
    }
    if ($src =~ m{\G($lit)}gc) { $out .= $1; next }
    if ($src =~ m{\G(\x27(?:[^\x27\\]|\\.)*\x27)}gc) { $out .= $1; next }
    if ($src =~ m{\G([^/"\x27LuUu8]+|.)}gcs) { $out .= $1; next }
  }
  my $n = 0;
  for my $line (split /\n/, $out, -1) {
    ++$n;
    while ($line =~ /($lit)/g) {
      my $l = $1;
      print "$ARGV:$n: $l\n" if $l =~ /[\x{0400}-\x{04FF}]/;
    }
  }
')

if [ -n "$found" ]; then
  echo "FAIL: Russian texts not marked for the catalogues (write them as LUMENICA_TEXT in the window's texts.h):" >&2
  printf '%s\n' "$found" >&2
  exit 1
fi
echo "every Cyrillic literal of $(printf '%s\n' $files | wc -l) files under $1 is marked"
