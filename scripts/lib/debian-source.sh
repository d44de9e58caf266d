# SPDX-License-Identifier: GPL-3.0-or-later
# Fetching a Debian source package, shared by the cross builds of Qt (scripts/windows/build-qt.sh,
# scripts/web/build-qt.sh).
# shellcheck shell=bash

# If apt knows no source of a package, the source lines of Debian's archive go into a sources
# file of the project's own, beside the system's, which stays as it is: each of Debian's entries
# again with Types: deb-src.
enable_debian_sources() {
  local own=/etc/apt/sources.list.d/lumenica-src.sources
  local deb822=/etc/apt/sources.list.d/debian.sources
  local root=()
  [ "$(id -u)" -eq 0 ] || root=(sudo)
  local entries
  if [ -f "$deb822" ]; then
    entries=$(awk 'BEGIN { RS = "" }
      {
        n = split($0, lines, "\n"); out = ""; binary = 0; debian = 0
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^#/) continue
          if (lines[i] ~ /^Types:/) {
            if ((" " substr(lines[i], 7) " ") ~ /[ \t]deb[ \t]/) binary = 1
            lines[i] = "Types: deb-src"
          }
          if (lines[i] ~ /^URIs:.*debian/) debian = 1
          out = out lines[i] "\n"
        }
        if (binary && debian) printf "%s\n", out
      }' "$deb822")
  else
    entries=$(grep -hE '^deb[[:space:]]+[^[]*debian' /etc/apt/sources.list 2>/dev/null |
      awk '{ printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3
             for (i = 4; i <= NF; i++) printf " %s", $i
             printf "\n\n" }')
  fi
  [ -n "$entries" ] || { echo "No entry of Debian's archive found in apt's sources" >&2; exit 1; }
  echo "Adding the source lines of Debian's archive in $own" >&2
  printf '# Made by the cross builds of Lumenica (scripts/lib/debian-source.sh): Debian'"'"'s own\n# entries again, for its Qt source (apt-get source qt6-base).\n\n%s\n' \
    "$entries" | "${root[@]}" tee "$own" >/dev/null
  "${root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q >&2
}

# fetch_debian_source PACKAGE VERSION DEST: unpacks that exact version into DEST (its tree, not
# a folder inside it), once; an interrupted fetch leaves no DEST that looks whole.
fetch_debian_source() {
  local package=$1 version=$2 dest=$3
  [ -f "$dest/.complete" ] && return 0
  if ! apt-cache showsrc "$package" 2>/dev/null | grep -qx "Version: $version"; then
    enable_debian_sources
  fi
  rm -rf "$dest" "$dest.tmp"
  mkdir -p "$dest.tmp"
  (cd "$dest.tmp" && apt-get source -q "$package=$version" >&2)
  mv "$dest.tmp/$package"-*/ "$dest"
  rm -rf "$dest.tmp"
  touch "$dest/.complete"
}
