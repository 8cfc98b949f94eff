#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer: the ticker text (tests/fuzz/TickerTextFuzz.cpp)
# and .bmp files such as the user's template files (tests/fuzz/BmpFileFuzz.cpp).
#   tools/fuzz.sh short      a quick pass of each target over its kept corpus (part of the tests)
#   tools/fuzz.sh long [N]   N runs of each (default 1000000); new finds are merged
#                            into the kept corpora, tests/fuzz/corpus/<target>
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
runs=${2:-1000000}
out=build/fuzz
mkdir -p "$out"

case "$mode" in
  short|long) ;;
  *) echo "usage: $0 short | long [runs]" >&2; exit 2 ;;
esac

# New finds go to a scratch directory first, never straight into the tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# fuzz_target NAME SOURCES...: builds build/fuzz/NAME-fuzz when a source is newer, then runs it.
fuzz_target() {
  local name=$1; shift
  local sources="$*"
  local binary=$out/$name-fuzz corpus=tests/fuzz/corpus/$name found=$scratch/$name
  mkdir -p "$found"
  if [ ! -x "$binary" ] || [ -n "$(find $sources -newer "$binary" 2>/dev/null)" ]; then
    clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      $sources -o "$binary"
  fi
  echo "-- $name"
  if [ "$mode" = short ]; then
    "$binary" -runs=20000 -max_len=4096 -seed=1 "$found" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
  else
    "$binary" -runs="$runs" -max_len=4096 "$found" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
    # Keep only what adds coverage.
    "$binary" -merge=1 "$corpus" "$found" 2>&1 | tail -1
  fi
}

fuzz_target ticker tests/fuzz/TickerTextFuzz.cpp ticker/ParseTickerText.cpp ticker/ComposeTickerText.cpp \
  ticker/ReadTickerDateTime.cpp ticker/TickerNumber.cpp ticker/TickerScroll.cpp
fuzz_target bmp tests/fuzz/BmpFileFuzz.cpp screen/image/BmpFile.cpp screen/image/CxImage.cpp
