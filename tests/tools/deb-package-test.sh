#!/usr/bin/env bash
# The Debian package of orvix: named corvana-orvix_<version>_amd64.deb with the
# project's version, it installs /usr/bin/orvix with the desktop's parts of the
# program (desktop entry, icons, AppStream metainfo, manual page, the window's
# data, changelog and copyright), depends on the libraries dpkg-shlibdeps finds
# (the X11 client library and its extensions, the portal's, Qt 6 Widgets), and
# the validators (desktop-file-validate, appstreamcli, lintian) accept it.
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
# Prints a tool's output and succeeds when it has no error or warning line.
quiet_but_for() {  # pattern of the lines allowed, then the command
  local allowed=$1; shift
  local said
  said=$("$@" 2>&1); local status=$?
  [ -n "$said" ] && sed 's/^/    /' <<<"$said"
  [ $status -eq 0 ] && ! grep -vE "$allowed" <<<"$said" | grep -q .
}

check "the file is named corvana-orvix_${version}_amd64.deb" test "$(basename "$deb")" = "corvana-orvix_${version}_amd64.deb"
check "its package is corvana-orvix" test "$(dpkg-deb -f "$deb" Package)" = corvana-orvix
check "its version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
check "its section is utils" test "$(dpkg-deb -f "$deb" Section)" = utils
check "it has an extended description" test "$(dpkg-deb -f "$deb" Description | wc -l)" -gt 2

# What it installs, and nothing else but folders.
expected="./usr/bin/orvix
./usr/share/applications/corvana-orvix.desktop
./usr/share/corvana-orvix/Orvix-Instructions.html
./usr/share/corvana-orvix/Tessor.wav
./usr/share/doc/corvana-orvix/changelog.gz
./usr/share/doc/corvana-orvix/copyright
./usr/share/man/man1/orvix.1.gz
./usr/share/metainfo/corvana-orvix.metainfo.xml"
sizes="16 22 24 32 48 64 128 256"
for n in $sizes; do expected+=$'\n'"./usr/share/icons/hicolor/${n}x${n}/apps/corvana-orvix.png"; done
files=$(dpkg-deb -c "$deb" | awk '$NF !~ /\/$/ { print $NF }' | sort)
if ! check "it installs the program and its files, nothing else" test "$files" = "$(sort <<<"$expected")"; then
  diff <(sort <<<"$expected") <(echo "$files") | sed 's/^/    /'
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libx11-6 libxtst6 libxext6 libxrandr2 \
           libglib2.0-0 libpipewire-0.3-0 libwayland-client0 \
           libqt6widgets6 libqt6multimedia6; do
  check "it depends on $lib" grep -qE "(^|, )${lib//./\\.}( |,|$)" <<<"$depends"
done

root="$out/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
check "/usr/bin/orvix is stripped" sh -c "file -b '$root/usr/bin/orvix' | grep -qw stripped && ! file -b '$root/usr/bin/orvix' | grep -q 'not stripped'"
check "/usr/bin/orvix has no RPATH or RUNPATH" sh -c "! readelf -d '$root/usr/bin/orvix' | grep -qE 'RPATH|RUNPATH'"
check "the instructions page is kestrel/Orvix-Instructions.html" cmp -s kestrel/Orvix-Instructions.html "$share/corvana-orvix/Orvix-Instructions.html"
check "the start-up sound is res/Tessor.wav" cmp -s res/Tessor.wav "$share/corvana-orvix/Tessor.wav"

check "desktop-file-validate accepts the desktop entry without a remark" \
  quiet_but_for '^$' desktop-file-validate "$share/applications/corvana-orvix.desktop"
check "the desktop entry starts the window" grep -qx 'Exec=orvix window' "$share/applications/corvana-orvix.desktop"
check "the desktop entry names the icon" grep -qx 'Icon=corvana-orvix' "$share/applications/corvana-orvix.desktop"
# Pedantic remarks would be P: lines; none are expected either.
check "appstreamcli accepts the metainfo without error or warning" \
  quiet_but_for '^(I: |P: |$|✔ )' appstreamcli validate --no-net "$share/metainfo/corvana-orvix.metainfo.xml"
check "the metainfo launches corvana-orvix.desktop" \
  grep -q '<launchable type="desktop-id">corvana-orvix.desktop</launchable>' "$share/metainfo/corvana-orvix.metainfo.xml"
check "the metainfo's newest release is $version" \
  test "$(grep -oE '<release version="[^"]+"' "$share/metainfo/corvana-orvix.metainfo.xml" | head -1)" = "<release version=\"$version\""
check "the changelog's newest entry is $version" \
  test "$(zcat "$share/doc/corvana-orvix/changelog.gz" | head -1 | sed -nE 's/^corvana-orvix \(([^)]*)\).*/\1/p')" = "$version"

for n in $sizes; do
  icon="$share/icons/hicolor/${n}x${n}/apps/corvana-orvix.png"
  check "the ${n}x${n} icon is a ${n}x${n} PNG with transparency" \
    test "$(identify -format "%m %wx%h %A" "$icon" 2>/dev/null)" = "PNG ${n}x${n} True"
done

# The manual page: it renders, and it holds the help of orvix and of each command.
man_page="$share/man/man1/orvix.1.gz"
page=$(MANWIDTH=100 man -E ascii -l "$man_page" 2>"$out/man-errors"); rc=$?
check "man -l renders the manual page without complaint" test $rc -eq 0 -a ! -s "$out/man-errors" -a -n "$page"
check "the manual page is named orvix(1)" grep -q '^ORVIX(1)' <<<"$page"
for command in scan hint play-hint autoplay window; do
  check "the manual page has the help of 'orvix $command'" grep -qE "^ +Usage: orvix $command( |$)" <<<"$page"
done
# Line by line, the help text of orvix itself (spaces aside).
squeeze() { tr -s ' \n' ' '; }
help=$("$build/orvix" --help | squeeze)
check "the manual page holds 'orvix --help' word for word" \
  sh -c '[ "${#1}" -gt 100 ] && printf "%s" "$2" | grep -qF -- "$1"' _ "$help" "$(squeeze <<<"$page")"

lintian_log="$out/lintian"
lintian --tag-display-limit 0 --display-info "$deb" >"$lintian_log" 2>&1
sed 's/^/    lintian: /' "$lintian_log"
check "lintian finds no error or warning" sh -c "! grep -qE '^[EW]: ' '$lintian_log'"

# The dev build's layout: dist-linux/orvix finds the window's data in share/corvana-orvix beside it.
tools/package-linux.sh "$build" "$out/dist" 2>/dev/null
check "package-linux.sh puts the window's data beside dist-linux/orvix" \
  test -x "$out/dist/orvix" -a -f "$out/dist/share/corvana-orvix/Orvix-Instructions.html" -a -f "$out/dist/share/corvana-orvix/Tessor.wav"
exit $fail
