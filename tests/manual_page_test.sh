#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page as `man` shows it in a UTF-8 locale (Russian) and in one without UTF-8 (the C
# locale, where man formats for ASCII): each time text, and not a word from troff.
# usage: manual_page_test.sh <manual page source>
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <manual page>" >&2; exit 2; }
page=$1
command -v man >/dev/null 2>&1 || { echo "SKIP: man is not installed"; exit 0; }
status=0
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
# locale, a heading the page must show, a sentence of its description
for case in 'C.UTF-8|ИМЯ|виртуальная лаборатория' 'C|IMYa|virtual.naya laboratoriya'; do
  IFS='|' read -r locale heading sentence <<<"$case"
  MANWIDTH=200 LC_ALL=$locale LANG=$locale MAN_KEEP_FORMATTING= man -l "$page" >"$tmp/out" 2>"$tmp/err"
  col -b <"$tmp/out" >"$tmp/text"
  if [ -s "$tmp/err" ]; then
    echo "FAIL: under $locale man says:" >&2
    head -n 5 "$tmp/err" >&2
    status=1
  fi
  grep -q "^$heading" "$tmp/text" || { echo "FAIL: under $locale the page has no heading $heading" >&2; status=1; }
  grep -q -- "$sentence" "$tmp/text" || { echo "FAIL: under $locale the page does not read \"$sentence\"" >&2; status=1; }
done
[ $status -eq 0 ] && echo "the manual page reads under C.UTF-8 and C"
exit $status
