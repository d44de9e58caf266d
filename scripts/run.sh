#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: there is no screen to show the program on." >&2
  echo "To run it without a screen, start it under a virtual one:" >&2
  echo "  xvfb-run -a -s '-screen 0 1280x1024x24' ./build/lumenica" >&2
  exit 1
fi
exec ./build/lumenica
