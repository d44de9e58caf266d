#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a configured and built tree, unpacks it and checks that a school
# computer would get a working program: the binary, a valid menu entry whose Exec and Icon resolve
# to shipped files, valid AppStream metainfo, icons of the sizes their folders claim, and Depends
# naming what the program needs at run time (Qt's Russian translations among them); the
# machine-readable copyright file and the changelog in its doc folder, the manual page, and no
# error from lintian.
# usage: package_test.sh <cpack> <build-dir> <version> <app-id> [<icon sizes>]
set -uo pipefail

if [ $# -ne 4 ] && [ $# -ne 5 ]; then
  echo "usage: $0 <cpack> <build-dir> <version> <app-id> [<icon sizes>]" >&2
  exit 2
fi
cpack=$1 build=$2 version=$3 app_id=$4
icon_sizes=${5:-16 22 24 32 48 64 128 256}
icon_sizes=${icon_sizes//;/ }

for tool in dpkg dpkg-deb desktop-file-validate appstreamcli od lintian xmllint; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "FAIL: $tool is missing (scripts/setup.sh test installs it)" >&2
    exit 1
  }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/lumenica-package.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log" >&2
  echo "FAIL: cpack did not build the package" >&2
  exit 1
fi

arch=$(dpkg --print-architecture)
deb=$tmp/out/lumenica_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  ls -l "$tmp/out" >&2
  echo "FAIL: expected package $(basename "$deb") was not made" >&2
  exit 1
fi
if ! dpkg-deb -x "$deb" "$tmp/root"; then
  echo "FAIL: dpkg-deb could not unpack $(basename "$deb")" >&2
  exit 1
fi
root=$tmp/root

# --- control fields ---------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = lumenica ] || fail "Package is '$(field Package)', not lumenica"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)', not education"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer '$(field Maintainer)' is not 'Name <address>'"
description=$(field Description)
grep -q 'spectroscope' <<<"$description" || fail "Description has no English text"
grep -q 'Люменика' <<<"$description" || fail "Description has no Russian text"

depends=$(field Depends)
echo "Depends: $depends"
# One line per alternative, "name version-constraint", so names are matched whole.
depends_list=$(tr ',|' '\n\n' <<<"$depends" | sed -E 's/^ +//; s/ +$//; s/^([^ (]+) *(\((.*)\))?$/\1 \3/')
depends_on() { awk -v n="$1" '$1 == n' <<<"$depends_list"; }
for package in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins fonts-paratype \
               qt6-translations-l10n libc6 libstdc++6; do
  [ -n "$(depends_on "$package")" ] || fail "Depends does not name $package"
done
# The program is built against Qt 6.4; an older Qt must not satisfy the package.
for package in libqt6core6 libqt6gui6 libqt6widgets6; do
  entry=$(depends_on "$package" | head -n 1)
  [ -n "$entry" ] || continue
  read -r _ op ver <<<"$entry"
  if [ "$op" != ">=" ] || ! dpkg --compare-versions "$ver" ge 6.4~; then
    fail "$package should be required at (>= 6.4) or later, got '$entry'"
  fi
done

# --- files ------------------------------------------------------------------------------------
outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "package installs outside /usr: ${outside//$root/}"

binary=$root/usr/bin/lumenica
if [ -f "$binary" ] && [ -x "$binary" ]; then
  [ "$(od -An -c -N4 "$binary" | tr -d ' ')" = '177ELF' ] || fail "usr/bin/lumenica is not an ELF program"
else
  fail "usr/bin/lumenica is missing or not executable"
fi

desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "desktop entry usr/share/applications/$app_id.desktop is missing"
[ -f "$metainfo" ] || fail "metainfo usr/share/metainfo/$app_id.metainfo.xml is missing"

# PNG width and height are big-endian 32-bit numbers at bytes 16..23 of the IHDR chunk.
png_size() {
  local bytes
  bytes=$(od -An -tu1 -j16 -N8 "$1") || return 1
  set -- $bytes
  [ $# -eq 8 ] || return 1
  echo "$((($1 << 24) | ($2 << 16) | ($3 << 8) | $4))x$((($5 << 24) | ($6 << 16) | ($7 << 8) | $8))"
}
for size in $icon_sizes; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [ ! -f "$icon" ]; then
    fail "icon usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png is missing"
    continue
  fi
  [ "$(od -An -tx1 -N8 "$icon" | tr -d ' \n')" = 89504e470d0a1a0a ] || { fail "$size px icon is not a PNG"; continue; }
  actual=$(png_size "$icon")
  [ "$actual" = "${size}x${size}" ] || fail "icon in ${size}x${size}/apps is $actual"
done

# Each size drawn at that size: no two installed sizes are the same file.
sums=$(for size in $icon_sizes; do md5sum <"$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" 2>/dev/null; done)
[ "$(sort <<<"$sums" | uniq -d)" = "" ] || fail "two icon sizes are the same picture"

svg=$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg
if [ -f "$svg" ]; then
  xmllint --noout "$svg" 2>"$tmp/svg.log" || { cat "$tmp/svg.log" >&2; fail "scalable icon is not well-formed XML"; }
  [ "$(xmllint --xpath 'local-name(/*)' "$svg" 2>/dev/null)" = svg ] || fail "scalable icon's root is not <svg>"
  [ "$(xmllint --xpath 'namespace-uri(/*)' "$svg" 2>/dev/null)" = http://www.w3.org/2000/svg ] \
    || fail "scalable icon is not in the SVG namespace"
  [ -n "$(xmllint --xpath 'string(/*/@viewBox)' "$svg" 2>/dev/null)" ] || fail "scalable icon has no viewBox"
else
  fail "scalable icon usr/share/icons/hicolor/scalable/apps/$app_id.svg is missing"
fi

# --- menu entry -------------------------------------------------------------------------------
if [ -f "$desktop" ]; then
  if ! desktop-file-validate "$desktop" >"$tmp/dfv.log" 2>&1 || grep -Eq ': (error|warning):' "$tmp/dfv.log"; then
    cat "$tmp/dfv.log" >&2
    fail "desktop-file-validate rejects the desktop entry"
  fi
  key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
  [ "$(key 'Type')" = Application ] || fail "desktop entry Type is not Application"
  [ "$(key 'Terminal')" = false ] || fail "desktop entry should have Terminal=false"
  exec_program=$(key 'Exec' | awk '{print $1}')
  [ -n "$exec_program" ] && [ -x "$root/usr/bin/$exec_program" ] \
    || fail "desktop entry Exec '$exec_program' is not a program in usr/bin"
  [ "$(key 'Icon')" = "$app_id" ] || fail "desktop entry Icon is '$(key 'Icon')', not $app_id"
  # The class X gives the program's windows (the e2e test compares the two), so that a task bar
  # puts the running window beside its launcher.
  [ "$(key 'StartupWMClass')" = lumenica ] || fail "desktop entry StartupWMClass is '$(key 'StartupWMClass')', not lumenica"
  russian_name=$(key 'Name\[ru\]')
  [ -n "$russian_name" ] || russian_name=$(key 'Name')
  [ "$russian_name" = 'Люменика' ] || fail "desktop entry has no Russian name Люменика"
  grep -Eq '^Comment(\[ru\])?=.*спектр' "$desktop" || fail "desktop entry has no Russian comment"
  categories=";$(key 'Categories');"
  for category in Education Science Physics; do
    [[ "$categories" == *";$category;"* ]] || fail "desktop entry Categories lacks $category"
  done
fi

# --- AppStream --------------------------------------------------------------------------------
if [ -f "$metainfo" ]; then
  # Clean means no error, warning, info or pedantic hint.
  if ! appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/as.log" 2>&1 || grep -Eq '^[EWIP]:' "$tmp/as.log"; then
    cat "$tmp/as.log" >&2
    fail "appstreamcli rejects the metainfo"
  fi
  mi() { xmllint --xpath "$1" "$metainfo" 2>/dev/null; }
  # A screenshot the software centre cannot fetch is worse than none: each one named must have a
  # caption and an address of a real home (none yet).
  shots=$(mi 'count(/component/screenshots/screenshot)')
  [ "$(mi 'count(/component/screenshots/screenshot/caption)')" -ge "${shots:-0}" ] 2>/dev/null \
    || fail "a metainfo screenshot has no caption"
  [ "$(mi "count(/component/releases/release[@version=\"$version\"]/description/*)")" -ge 1 ] 2>/dev/null \
    || fail "metainfo release $version has no release notes"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "metainfo launchable does not name $app_id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo has no release $version"
  grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
    || fail "metainfo project_license is not GPL-3.0-or-later"
fi

# --- licence and changelog --------------------------------------------------------------------
doc=$root/usr/share/doc/lumenica
copyright=$doc/copyright
if [ -f "$copyright" ]; then
  [ "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] \
    || fail "copyright file is not in the machine-readable format (its first line is '$(head -n 1 "$copyright")')"
  grep -q '^Upstream-Name: lumenica$' "$copyright" || fail "copyright file names no Upstream-Name lumenica"
  # The paragraph for every file, and the licence it names, stated in a paragraph of its own.
  files_licence=$(awk '/^Files: \*$/ { f = 1; next } f && /^License: / { print $2; exit } /^$/ { f = 0 }' "$copyright")
  [ "$files_licence" = 'GPL-3+' ] || fail "copyright file gives 'Files: *' the licence '$files_licence', not GPL-3+"
  grep -q '^License: GPL-3+$' "$copyright" && grep -q '^ .*version 3 of the License, or$' "$copyright" \
    || fail "copyright file does not state the GPL-3+ terms"
  grep -q '/usr/share/common-licenses/GPL-3' "$copyright" \
    || fail "copyright file does not point to /usr/share/common-licenses/GPL-3"
else
  fail "copyright file usr/share/doc/lumenica/copyright is missing"
fi
if [ -f "$doc/changelog.gz" ]; then
  gzip -t "$doc/changelog.gz" 2>/dev/null || fail "usr/share/doc/lumenica/changelog.gz is not gzip"
  zcat "$doc/changelog.gz" | head -n 1 | grep -q "^lumenica ($version) " \
    || fail "changelog does not start with lumenica ($version)"
else
  fail "changelog usr/share/doc/lumenica/changelog.gz is missing"
fi

man_page=$root/usr/share/man/man1/lumenica.1.gz
if [ -f "$man_page" ]; then
  zcat "$man_page" | grep -q '^\.TH LUMENICA 1 ' || fail "usr/share/man/man1/lumenica.1.gz is not the program's manual page"
  # In the program's language, with every key and the touch gestures, as a teacher reads it.
  if command -v man >/dev/null 2>&1; then
    MANWIDTH=200 LC_ALL=C.UTF-8 man -l "$man_page" 2>"$tmp/man.log" | col -b >"$tmp/man.txt"
    [ -s "$tmp/man.log" ] && { cat "$tmp/man.log" >&2; fail "the manual page does not format cleanly"; }
    for heading in ИМЯ СИНТАКСИС ОПИСАНИЕ КЛАВИШИ 'СЕНСОРНЫЙ ЭКРАН'; do
      grep -q "^$heading" "$tmp/man.txt" || fail "the manual page has no section $heading"
    done
    for k in F1 F2 F3 F11 Esc Tab Enter Shift+Enter Пробел 'Ctrl+=' 'Ctrl++' 'Ctrl+-' 'Ctrl+0' 'Ctrl+S' 'Ctrl+C' \
             'Ctrl+P' 'Ctrl+Shift+P' PgUp Home '←' '→' '↑' '↓' 'Касание' '0.6'; do
      grep -qF -- "$k" "$tmp/man.txt" || fail "the manual page does not name $k"
    done
  fi
else
  fail "manual page usr/share/man/man1/lumenica.1.gz is missing"
fi

# --- addresses ---------------------------------------------------------------------------------
# No address that does not exist where a teacher or a software centre looks: the reserved example
# domains mislead a software centre that fetches from them and a teacher who writes to them. (The
# Debian control and changelog must name a maintainer's mail; the publisher sets it.)
zcat -f "$root"/usr/share/doc/lumenica/copyright "$metainfo" "$desktop" "$man_page" 2>/dev/null >"$tmp/texts"
if grep -Eio '[a-z0-9.-]*example\.(org|com|net)[^ >"]*' "$tmp/texts" | sort -u >"$tmp/made-up" && [ -s "$tmp/made-up" ]; then
  fail "placeholder addresses in the package: $(tr '\n' ' ' <"$tmp/made-up")"
fi

# --- lintian ----------------------------------------------------------------------------------
# Errors fail; warnings are shown only.
if ! lintian --fail-on error "$deb" >"$tmp/lintian.log" 2>&1; then
  cat "$tmp/lintian.log" >&2
  fail "lintian reports errors on the package"
elif grep -q '^[EW]: ' "$tmp/lintian.log"; then
  grep '^[EW]: ' "$tmp/lintian.log"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package $(basename "$deb") passed"
