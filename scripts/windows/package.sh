#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program (and the cross Qt, if the cache lacks it), lays out the Windows
# program's folder and wraps it twice: lumenica-<version>-win64.zip to unpack and run, and
# lumenica-<version>-win64-setup.exe, an installer. Both land in the build folder
# (build-windows/ or $BUILD_DIR).
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$repo_dir"

"$windows_dir/build.sh"

build_dir=$(realpath "${BUILD_DIR:-build-windows}")
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
qt=$(realpath "$(cache_value Qt6_DIR)/../../..")
gcc_runtime=$(dirname "$("$mingw-g++-posix" -print-libgcc-file-name)")
search_dirs=("$qt/bin" "$gcc_runtime" "/usr/$mingw/lib")
# Wine carries its own copy of every DLL Windows provides; a DLL found there is the system's.
wine_system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

name=lumenica-$version-win64
stage=$build_dir/package/$name
rm -rf "$build_dir/package"
mkdir -p "$stage"

cp "$build_dir/bin/lumenica.exe" "$stage/"
# Loaded by Qt at run time, so no import table names them: the platform and the native style.
# The program reads and writes PNG only, which QtGui decodes itself: no image format plugin.
plugins=(platforms/qwindows.dll styles/qwindowsvistastyle.dll)
for p in "${plugins[@]}"; do
  mkdir -p "$stage/$(dirname "$p")"
  cp "$qt/plugins/$p" "$stage/$p"
done

imports() { "$mingw-objdump" -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r'; }
find_dll() {
  local d f
  for d in "${search_dirs[@]}"; do
    f=$(find "$d" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    [ -n "$f" ] && { echo "$f"; return 0; }
  done
  return 1
}

# Every DLL the program and its plugins import, and what those import in turn.
queue=("$stage/lumenica.exe")
for p in "${plugins[@]}"; do queue+=("$stage/$p"); done
declare -A seen=()
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    if path=$(find_dll "$dll"); then
      cp "$path" "$stage/"
      queue+=("$stage/$(basename "$path")")
    elif [ -e "$wine_system/$key" ] || [[ $key == api-ms-win-* ]]; then
      :
    else
      echo "$file imports $dll, which is neither built here nor part of Windows" >&2
      exit 1
    fi
  done < <(imports "$file")
done

find "$stage" -iname '*.dll' -o -iname '*.exe' | xargs "$mingw-strip" --strip-unneeded

mkdir -p "$stage/fonts" "$stage/translations" "$stage/licences"
cp /usr/share/fonts/truetype/paratype/PTS55F.ttf /usr/share/fonts/truetype/paratype/PTS75F.ttf "$stage/fonts/"
cp /usr/share/doc/fonts-paratype/copyright "$stage/fonts/LICENCE.txt"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"
cp /usr/share/doc/libqt6core6/copyright "$stage/licences/Qt.txt"
# The MinGW runtime: GCC's (libstdc++, libgcc) and MinGW-w64's (winpthreads).
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licences/GCC-runtime.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licences/MinGW-w64.txt"

zip_file=$build_dir/$name.zip
rm -f "$zip_file"
(cd "$build_dir/package" && zip -q -r -9 "$zip_file" "$name")

# The uninstaller removes exactly these, deepest first.
list=$build_dir/package/uninstall-files.nsh
{
  (cd "$stage" && find . -type f | sed 's|^\./||' | sort) | while read -r f; do
    echo "Delete \"\$INSTDIR\\${f//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | sort -r) | while read -r d; do
    echo "RMDir \"\$INSTDIR\\${d//\//\\}\""
  done
} > "$list"

setup=$build_dir/$name-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE_DIR="$stage" -DFILE_LIST="$list" \
  -DICON="$build_dir/lumenica.ico" -DOUTFILE="$setup" -DSIZE_KB="$(du -sk "$stage" | cut -f1)" \
  "$repo_dir/packaging/windows/installer.nsi"

echo "folder:    $stage ($(du -sh "$stage" | cut -f1))"
echo "zip:       $zip_file ($(du -h "$zip_file" | cut -f1))"
echo "installer: $setup ($(du -h "$setup" | cut -f1))"
