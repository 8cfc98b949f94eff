#!/usr/bin/env bash
# The Debian package of orvix: named corvana-orvix_<version>_amd64.deb with the
# project's version, it installs /usr/bin/orvix and depends on the X11 client
# library and the extensions it uses (libx11-6, libxext6, libxrandr2, libxtst6).
# Exit status 0 passed, 1 failed, 77 skipped: orvix is not built here (the X11
# desktop layer is missing), so there is no package to look at.
set -uo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/native}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

deb=$(tools/make-deb.sh "$build" "$out"); rc=$?
if [ $rc -eq 3 ]; then
  echo "SKIPPED: orvix is not built (no X11 desktop layer), so there is no Debian package to test"
  exit 77
fi
[ $rc -eq 0 ] || { echo "FAILED: the package could not be made"; exit 1; }

version=$(sed -nE 's/^project\(CorvanaOrvix VERSION ([0-9.]+).*/\1/p' CMakeLists.txt)
fail=0
check() {  # description, then the command that must succeed
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
check "the file is named corvana-orvix_${version}_amd64.deb" test "$(basename "$deb")" = "corvana-orvix_${version}_amd64.deb"
contents=$(dpkg-deb -c "$deb")
check "it installs /usr/bin/orvix" grep -qE ' \./usr/bin/orvix$' <<<"$contents"
check "it installs nothing else but folders" test "$(grep -vE '/$' <<<"$contents" | wc -l)" -eq 1
check "its package is corvana-orvix" test "$(dpkg-deb -f "$deb" Package)" = corvana-orvix
check "its version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "it depends on libx11-6" grep -qE '(^|, )libx11-6( |,|$)' <<<"$depends"
check "it depends on libxtst6" grep -qE '(^|, )libxtst6( |,|$)' <<<"$depends"
check "it depends on libxext6" grep -qE '(^|, )libxext6( |,|$)' <<<"$depends"
check "it depends on libxrandr2" grep -qE '(^|, )libxrandr2( |,|$)' <<<"$depends"
# The portal desktop's: GLib's gio, PipeWire and the Wayland client.
check "it depends on libglib2.0-0" grep -qE '(^|, )libglib2\.0-0( |,|$)' <<<"$depends"
check "it depends on libpipewire-0.3-0" grep -qE '(^|, )libpipewire-0\.3-0( |,|$)' <<<"$depends"
check "it depends on libwayland-client0" grep -qE '(^|, )libwayland-client0( |,|$)' <<<"$depends"
exit $fail
