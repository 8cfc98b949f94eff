#!/usr/bin/env bash
# Puts the Windows package (the program and what ships beside it) into dist/,
# and the Windows test program into dist/tests/.
set -euo pipefail
build=$1; out=$2
mkdir -p "$out" "$out/tests"
for exe in Orvix.exe orvix-gamehost.exe orvix-scan.exe; do
  [ -f "$build/$exe" ] && cp "$build/$exe" "$out/"
done
# The start-up sound ships beside the program.
cp res/Tessor.wav "$out/"
[ -f "$build/orvix_wine_tests.exe" ] && cp "$build/orvix_wine_tests.exe" "$out/tests/"
[ -f "$build/orvix-capture-bench.exe" ] && cp "$build/orvix-capture-bench.exe" "$out/tests/"
# The support library and its instructions page ship beside the program (and the tests).
if [ -f "$build/Kestrel.dll" ]; then
  cp "$build/Kestrel.dll" "$out/"
  cp "$build/Kestrel.dll" "$out/tests/"
fi
src=$(cd "$(dirname "$0")/.." && pwd)
cp "$src/kestrel/Orvix-Instructions.html" "$out/"
exit 0
