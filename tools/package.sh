#!/usr/bin/env bash
# Puts the Windows package into dist/: exactly what ships, nothing else. The
# Windows test program goes to dist-tests/ beside it, with the support library
# it imports; the tests find dist\ as ..\dist from there.
# Usage: tools/package.sh BUILD_DIR DIST_DIR
set -euo pipefail
build=$1; out=$2
src=$(cd "$(dirname "$0")/.." && pwd)
tests="$(dirname "$out")/dist-tests"
rm -rf "$out"
mkdir -p "$out" "$tests"
for exe in Orvix.exe orvix-gamehost.exe orvix-scan.exe Kestrel.dll; do
  [ -f "$build/$exe" ] && cp "$build/$exe" "$out/"
done
# The start-up sound, the instructions page and the read-me ship beside the program.
cp "$src/res/Tessor.wav" "$src/kestrel/Orvix-Instructions.html" "$src/docs/ReadMe.txt" "$out/"
if [ -f "$build/orvix_wine_tests.exe" ]; then
  cp "$build/orvix_wine_tests.exe" "$tests/"
  [ -f "$build/Kestrel.dll" ] && cp "$build/Kestrel.dll" "$tests/"
  [ -f "$build/orvix-capture-bench.exe" ] && cp "$build/orvix-capture-bench.exe" "$tests/"
  [ -f "$build/orvix-test-window.exe" ] && cp "$build/orvix-test-window.exe" "$tests/"
  # The stand-in support library that records its calls, for the menu tests.
  if [ -f "$build/kestrel-recorder/Kestrel.dll" ]; then
    mkdir -p "$tests/kestrel-recorder"
    cp "$build/kestrel-recorder/Kestrel.dll" "$tests/kestrel-recorder/"
  fi
fi
exit 0
