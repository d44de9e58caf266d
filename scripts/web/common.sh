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

# What the web presets need before they configure: the web Qt (built once, cached) named by
# LUMENICA_WEB_QT, and Debian's emscripten presented as an SDK. A build folder made against
# another web Qt keeps that Qt's package folders in its cache (the toolchain file alone follows)
# and would link the old Qt: it starts afresh.
prepare_web_build() {
  LUMENICA_WEB_QT=$("$web_dir/build-qt.sh" | tail -1)
  export LUMENICA_WEB_QT
  use_debian_emscripten
  local cache=$repo_dir/build-web/cmake/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -qxF "Qt6_DIR:PATH=$LUMENICA_WEB_QT/lib/cmake/Qt6" "$cache"; then
    rm -rf "$repo_dir/build-web/cmake"
  fi
}
