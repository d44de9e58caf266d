#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source, script and CMake file of the project names its licence in an SPDX line near its
# top (after a shebang, if any), so that a file copied out of the project keeps it.
# usage: check_spdx.sh <source dir>
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <source dir>" >&2; exit 2; }
cd "$1" || exit 2

want='SPDX-License-Identifier: GPL-3.0-or-later'
missing=()
checked=0
while IFS= read -r -d '' f; do
  checked=$((checked + 1))
  head -n 3 "$f" | grep -qF "$want" || missing+=("${f#./}")
# node_modules: the browser tests' packages as npm installs them, not the project's files.
done < <(find . \( -path './build*' -o -path './.git' -o -name '__pycache__' -o -name node_modules \) -prune -o -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.sh.in' -o -name '*.py' -o -name '*.mjs' \
              -o -name '*.cmake' -o -name 'CMakeLists.txt' -o -name '*.nsi' -o -name '*.rc.in' \
              -o -name '*.supp' -o -path './.ci/run' \) -print0)

if [ "$checked" -eq 0 ]; then
  echo "FAIL: no source files found under $1" >&2
  exit 1
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: ${#missing[@]} of $checked files lack the line \"$want\" in their first three lines:" >&2
  printf '  %s\n' "${missing[@]}" >&2
  exit 1
fi
echo "all $checked source, script and CMake files carry the licence line"
