#!/usr/bin/env bash
# Builds Tangra for the web with emscripten (Debian's emscripten package):
#
#   bash tools/web/build.sh OUT_DIR
#
# OUT_DIR then holds the page, one file that opens from disk or from any
# static host and fetches nothing from elsewhere:
#   tangra.html   (the program's script, its WebAssembly and the data files inside)
# and the batch solver for Node:
#   node/tangra-solve.js (the WebAssembly inside)      node OUT_DIR/node/tangra-solve.js --help
# The build folder is OUT_DIR/build (kept, so a second run only rebuilds what changed).
set -euo pipefail

if [ $# -ne 1 ]; then
  sed -n '2,12p' "$0" >&2
  exit 1
fi
here=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=$out/build
for tool in emcmake emcc em++; do
  if ! command -v "$tool" > /dev/null; then
    echo "tools/web/build.sh: $tool is missing (apt-get install emscripten)" >&2
    exit 1
  fi
done
# Debian's emscripten keeps its cache in its own folder; a user without write
# access there gets one of their own.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/emscripten
fi

# Debian's emscripten runs its JavaScript tools with node and the acorn
# parser of the node-acorn package; a node from elsewhere is shown where it is.
if [ -d /usr/share/nodejs/acorn ]; then
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi

emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTANGRA_TESTS=OFF -DTANGRA_BENCH=OFF \
  -DTANGRA_WINDOW=OFF -DCMAKE_CXX_FLAGS="-fexceptions" -DCMAKE_C_FLAGS="-fexceptions" > "$out/cmake.log"
cmake --build "$build" -j"${JOBS:-4}" --target tangra-web tangra-solve-web
rm -f "$out"/tangra.js "$out"/tangra.wasm "$out"/tangra.data
cp "$build"/page/tangra.html "$out"/
mkdir -p "$out/node"
cp "$build"/node/tangra-solve.js "$out/node/"
echo "tools/web/build.sh: open $out/tangra.html in a browser"
