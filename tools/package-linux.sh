#!/usr/bin/env bash
# Puts the Linux front end into dist-linux/: the program orvix and, in
# share/corvana-orvix/ beside it, the window's instructions page and start-up
# sound, where it looks when it is not installed (app/qt/DataFolder.h). The
# game page, dist-linux/page/, is tools/build-page.sh's and is left alone.
# Without the X11 desktop layer orvix is not built; that is said, not failed.
# Usage: tools/package-linux.sh BUILD_DIR DIST_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1; out=$2
rm -f "$out/orvix"
rm -rf "$out/share/corvana-orvix"
if [ -f "$build/orvix" ]; then
  mkdir -p "$out/share/corvana-orvix"
  cp "$build/orvix" "$out/"
  cp "$root/kestrel/Orvix-Instructions.html" "$root/res/Tessor.wav" "$out/share/corvana-orvix/"
else
  echo "package-linux: no $build/orvix (the X11 desktop layer, target orvix_x11, is not in this build)" >&2
fi
exit 0
