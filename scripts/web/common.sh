# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the web scripts: where things are kept and how Debian's emscripten is presented to
# Qt's build.
# shellcheck shell=bash
web_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$web_dir/../lib/common.sh"
emscripten_toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Qt 6.4's wasm build looks for an emscripten SDK at $EMSDK, reads the folder of emscripten
# from its .emscripten and runs emcc from there. Debian's emscripten is not laid out as an SDK:
# a small folder of our own presents it as one.
use_debian_emscripten() {
  local sdk=$cache_dir/emsdk
  if [ ! -x "$sdk/emscripten/emcc" ]; then
    mkdir -p "$sdk/emscripten"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" > "$sdk/.emscripten"
    ln -sfn /usr/bin/emcc "$sdk/emscripten/emcc"
    ln -sfn /usr/bin/em++ "$sdk/emscripten/em++"
    ln -sfn /usr/share/emscripten/cmake "$sdk/emscripten/cmake"
  fi
  export EMSDK=$sdk EMSCRIPTEN=/usr/share/emscripten
  # emcc's JavaScript optimizer needs acorn, which a node of another packager does not find.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

emscripten_id() {
  emcc --version | head -1
  dpkg-query -W -f='${Package} ${Version}\n' emscripten binaryen clang-14 2>/dev/null || true
}
