#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves build-web/site/ (made by build.sh) on 127.0.0.1 and prints the address to open;
# Ctrl+C stops it. An argument chooses the port (default 8080; 0 takes a free one).
set -euo pipefail
source "$(dirname "$0")/common.sh"
site=$repo_dir/build-web/site
[ -f "$site/index.html" ] || { echo "No site yet: run scripts/web/build.sh first" >&2; exit 1; }
exec python3 "$web_dir/serve.py" "$site" "${1:-8080}"
