#!/usr/bin/env bash
# Zips dist/ as build/release/Corvana-Orvix-<version>-win64.zip, one folder of
# the same name inside. The version is the project version of CMakeLists.txt,
# as the Windows build generated it. Prints the zip's path.
# Usage: tools/make-dist.sh [BUILD_DIR] [DIST_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/win}; dist=${2:-dist}
header=$build/generated/orvix_version.h
version=$(sed -nE 's/^#define ORVIX_VERSION_FULL "([^"]+)".*/\1/p' "$header" 2>/dev/null || true)
[ -n "$version" ] || { echo "make-dist: no version in $header; build the Windows side first" >&2; exit 1; }
for f in Orvix.exe Kestrel.dll Orvix-Instructions.html Tessor.wav orvix-scan.exe orvix-gamehost.exe ReadMe.txt; do
  [ -f "$dist/$f" ] || { echo "make-dist: $dist/$f is missing" >&2; exit 1; }
done
name=Corvana-Orvix-$version-win64
out=build/release
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out" "$stage/$name"
cp "$dist"/* "$stage/$name/"
rm -f "$out/$name.zip"
python3 - "$stage" "$name" "$PWD/$out/$name.zip" <<'PY'
import os, sys, zipfile
stage, name, target = sys.argv[1:4]
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as z:
    z.write(os.path.join(stage, name), name + "/")
    for f in sorted(os.listdir(os.path.join(stage, name))):
        z.write(os.path.join(stage, name, f), name + "/" + f)
PY
echo "$out/$name.zip"
