#!/usr/bin/env bash
# Makes the Debian package of the Linux front end, corvana-orvix_<version>_<arch>.deb
# (it installs /usr/bin/orvix), with CPack's DEB generator from the native build,
# and copies it into OUT_DIR (default build/release, beside the zip). Prints its path.
# A build without the X11 desktop layer has no orvix and no package: that is said
# and the exit status is 3; any other failure is 1.
# Usage: tools/make-deb.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/native}; out=${2:-build/release}
if [ ! -f "$build/CPackConfig.cmake" ]; then
  echo "make-deb: no package in $build: orvix is not configured (no X11 desktop layer, target orvix_x11)" >&2
  exit 3
fi
[ -f "$build/orvix" ] || { echo "make-deb: $build/orvix is missing; build it first" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || { echo "make-deb: dpkg-shlibdeps is missing (package dpkg-dev)" >&2; exit 1; }
rm -f "$build"/package/corvana-orvix_*.deb
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! (cd "$build" && cpack -G DEB --config CPackConfig.cmake) >"$log" 2>&1; then
  cat "$log" >&2
  echo "make-deb: cpack failed" >&2
  exit 1
fi
debs=("$build"/package/corvana-orvix_*.deb)
[ -f "${debs[0]}" ] || { echo "make-deb: cpack made no package" >&2; exit 1; }
mkdir -p "$out"
cp "${debs[0]}" "$out/"
echo "$out/$(basename "${debs[0]}")"
