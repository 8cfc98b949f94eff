#!/usr/bin/env bash
# Builds the reference game's web page: the game's C++ (game/, the pixel image,
# gamepage/) compiled to WebAssembly with Debian's emscripten, beside the page's
# own files. Leaves index.html, page.js, style.css, gamepage.js and
# gamepage.wasm in OUTDIR. Skips the compile when nothing it reads changed.
# Usage: tools/build-page.sh OUTDIR
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: tools/build-page.sh OUTDIR" >&2; exit 2; }
src=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
work="$src/build/page"
mkdir -p "$work"

command -v emcc >/dev/null || { echo "build-page: emcc not found (apt-get install emscripten)" >&2; exit 1; }
# Debian's emcc runs its JavaScript passes with node and finds their modules
# (acorn) under /usr/share/nodejs, which a node from elsewhere does not search.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# Debian's emscripten links against the prebuilt system libraries of its own
# read-only ("frozen") cache, so it needs no cache of ours.

sources=("$src"/game/*.cpp "$src"/screen/image/*.cpp "$src"/gamepage/*.cpp)
inputs=("${sources[@]}" "$src"/game/*.h "$src"/screen/image/*.h "$src"/gamepage/*.h "$src/platform/Types.h" "$0")
stale=0
[ -f "$work/gamepage.wasm" ] && [ -f "$work/gamepage.js" ] || stale=1
if [ "$stale" = 0 ]; then
  for f in "${inputs[@]}"; do
    if [ "$f" -nt "$work/gamepage.wasm" ]; then stale=1; break; fi
  done
fi
if [ "$stale" = 1 ]; then
  exports=_page_start,_page_error,_page_width,_page_height,_page_click,_page_tick,_page_frame,_page_take_log
  # ccache, where installed, keeps each source's object in the user's cache folder.
  wrapper=(); command -v ccache >/dev/null && wrapper=(--compiler-wrapper=ccache)
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$src}"
  emcc "${wrapper[@]}" -std=c++20 -O2 -Wall -Wextra -I"$src" "${sources[@]}" -o "$work/gamepage.js" \
    -sMODULARIZE=1 -sEXPORT_NAME=createGamePage -sENVIRONMENT=web -sFILESYSTEM=0 \
    -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS="$exports" \
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
fi
cp "$work/gamepage.js" "$work/gamepage.wasm" "$out/"
cp "$src/gamepage/index.html" "$src/gamepage/page.js" "$src/gamepage/style.css" "$out/"
