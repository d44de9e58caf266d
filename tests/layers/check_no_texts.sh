#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pupil's texts live with the windows (their texts.h files); the layers below them are
# handed them. A Cyrillic letter in a line of code under one of those folders is a text that
# slipped back down. Comments may name what a text looks like.
# usage: check_no_texts.sh <folder>...
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 <folder>..." >&2; exit 2; }
for folder in "$@"; do
  [ -d "$folder" ] || { echo "FAIL: no folder $folder" >&2; exit 2; }
  [ -n "$(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \))" ] ||
    { echo "FAIL: no sources under $folder" >&2; exit 1; }
done

files=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

# Drops block comments and line comments, but not a "//" inside a string literal, then prints
# file:line: for each line of code left holding a Cyrillic letter.
found=$(printf '%s\n' $files | xargs perl -CSD -ne '
  BEGIN { $in = 0 }
  my $code = "";
  my $rest = $_;
  while (length $rest) {
    if ($in) {
      if ($rest =~ s{^.*?\*/}{}s) { $in = 0 } else { $rest = "" }
      next;
    }
    if ($rest =~ s{^("(?:[^"\\]|\\.)*")}{}) { $code .= $1; next }
    if ($rest =~ s{^//.*}{}s) { next }
    if ($rest =~ s{^/\*}{}) { $in = 1; next }
    $rest =~ s{^(.)}{}s; $code .= $1;
  }
  print "$ARGV:$.: $_" if $code =~ /[\x{0400}-\x{04FF}]/;
  if (eof) { close ARGV; $in = 0 }
')

if [ -n "$found" ]; then
  echo "FAIL: Cyrillic letters in code under $* (move the text to the window's texts.h):" >&2
  printf '%s\n' "$found" >&2
  exit 1
fi
echo "no Cyrillic letter in the code of $(printf '%s\n' $files | wc -l) files under $*"
