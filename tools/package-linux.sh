#!/usr/bin/env bash
# Puts the Linux front end into dist-linux/: the program orvix (the game page
# beside it, dist-linux/page/, is tools/build-page.sh's and is left alone).
# Without the X11 desktop layer orvix is not built; that is said, not failed.
# Usage: tools/package-linux.sh BUILD_DIR DIST_DIR
set -euo pipefail
build=$1; out=$2
rm -f "$out/orvix"
if [ -f "$build/orvix" ]; then
  mkdir -p "$out"
  cp "$build/orvix" "$out/"
else
  echo "package-linux: no $build/orvix (the X11 desktop layer, target orvix_x11, is not in this build)" >&2
fi
exit 0
