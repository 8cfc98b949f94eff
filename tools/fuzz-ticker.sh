#!/usr/bin/env bash
# Fuzzes the ticker text reader (tests/fuzz/TickerTextFuzz.cpp) with libFuzzer
# under AddressSanitizer and UndefinedBehaviorSanitizer.
#   tools/fuzz-ticker.sh short      a quick pass over the kept corpus (part of the tests)
#   tools/fuzz-ticker.sh long [N]   N runs (default 1000000); new finds are merged
#                                   into the kept corpus, tests/fuzz/corpus/ticker
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
runs=${2:-1000000}
out=build/fuzz
corpus=tests/fuzz/corpus/ticker
mkdir -p "$out"

sources="tests/fuzz/TickerTextFuzz.cpp ticker/ParseTickerText.cpp ticker/ComposeTickerText.cpp
         ticker/ReadTickerDateTime.cpp ticker/TickerNumber.cpp ticker/TickerScroll.cpp"
binary=$out/ticker-fuzz
if [ ! -x "$binary" ] || [ -n "$(find $sources -newer "$binary" 2>/dev/null)" ]; then
  clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    $sources -o "$binary"
fi

# New finds go to a scratch directory first, never straight into the tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
case "$mode" in
  short)
    "$binary" -runs=20000 -max_len=4096 -seed=1 "$scratch" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
    ;;
  long)
    "$binary" -runs="$runs" -max_len=4096 "$scratch" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
    # Keep only what adds coverage.
    "$binary" -merge=1 "$corpus" "$scratch" 2>&1 | tail -1
    ;;
  *)
    echo "usage: $0 short | long [runs]" >&2; exit 2
    ;;
esac
