# SPDX-License-Identifier: GPL-3.0-or-later
# Fetching a Debian source package, shared by the cross builds of Qt.
# shellcheck shell=bash

# The source lines of Debian's own archive, in a sources file of the project's own beside
# Debian's (which stays as it is): every stanza of debian.sources again, as deb-src.
# A second run changes nothing; apt's lists are read anew only when the file is new.
lumenica_src_file=/etc/apt/sources.list.d/lumenica-src.sources
enable_debian_sources() {
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  local deb822=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$lumenica_src_file" ]; then
    echo "Adding the source lines of Debian's archive in $lumenica_src_file" >&2
    if [ -f "$deb822" ]; then
      sed -E 's/^Types:.*/Types: deb-src/' "$deb822"
    else
      # An older machine's one-line sources.list, turned into stanzas.
      grep -hE '^deb[[:space:]]+[^[]*debian' /etc/apt/sources.list 2>/dev/null \
        | awk '{ printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $2, $3;
                 for (i = 4; i <= NF; i++) printf " %s", $i; printf "\n\n" }'
    fi | "${as_root[@]}" tee "$lumenica_src_file" >/dev/null
  fi
  "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q >&2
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
