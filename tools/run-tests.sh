#!/usr/bin/env bash
# Runs every test, native (ctest) and Windows (under Wine), and ends with one
# line 'N passed, N failed' for all of them together.
set -uo pipefail
cd "$(dirname "$0")/.."
passed=0; failed=0; skipped=0

echo "== Layer table: which folder may include which"
if bash tools/check-layers.sh && bash tests/tools/check-layers-test.sh; then
  passed=$((passed + 1))
else
  echo "the layer check failed"; failed=$((failed + 1))
fi

echo "== Native tests"
native_log=$(mktemp)
ctest --test-dir build/native --output-on-failure -j2 2>&1 | tee "$native_log"
total=$(sed -nE 's/.*tests? failed out of ([0-9]+).*/\1/p' "$native_log" | tail -1)
nfail=$(sed -nE 's/.* ([0-9]+) tests? failed out of.*/\1/p' "$native_log" | tail -1)
if [ -n "$total" ]; then
  passed=$((passed + total - nfail)); failed=$((failed + nfail))
else
  echo "native tests did not report a result"; failed=$((failed + 1))
fi
rm -f "$native_log"

echo "== X11 desktop tests on private Xvfb displays: with and without a window manager, 24 and 16-bit screens"
# Xvfb's depth-24 screen keeps 32 bits per pixel; it has no depth-32 screen,
# so the other pixel format is the 16-bit one.
for wm in "" --wm; do
  for depth in 24 16; do
    label="$([ -n "$wm" ] && echo openbox || echo "no window manager"), depth $depth"
    echo "-- $label"
    x11_log=$(mktemp)
    tools/with-xvfb.sh $wm --screen "1280x1024x$depth" build/native/orvix_x11_tests --gtest_color=no 2>&1 | tee "$x11_log"
    xpass=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$x11_log" | tail -1)
    xfail=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$x11_log" | tail -1)
    if [ -n "$xpass" ]; then
      passed=$((passed + xpass)); failed=$((failed + ${xfail:-0}))
    else
      echo "the X11 test program did not finish ($label)"; failed=$((failed + 1))
    fi
    rm -f "$x11_log"
  done
done
echo "== Debian package of orvix"
bash tests/tools/deb-package-test.sh
case $? in
  0) passed=$((passed + 1)) ;;
  77) skipped=$((skipped + 1)) ;;
  *) echo "the Debian package test failed"; failed=$((failed + 1)) ;;
esac

# A Python unittest file, its result counted from unittest's summary ("Ran N
# tests", then "OK" or "FAILED (failures=F, errors=E)"): N - F - E passed, F + E
# failed (a failed class set-up is an error of no test run).
run_unittest() {
  local log counts; log=$(mktemp)
  python3 "$1" -v 2>&1 | tee "$log"
  counts=$(awk '
    /^Ran [0-9]+ tests? in / { ran = $2; seen = 1 }
    /^OK( |$)/ { ok = 1 }
    /^FAILED \(/ { ok = 1; n = split($0, parts, /[(), =]+/)
                   for (i = 1; i < n; i++) if (parts[i] == "failures" || parts[i] == "errors") bad += parts[i + 1] }
    END { if (seen && ok) print (ran > bad ? ran - bad : 0), bad + 0 }' "$log")
  if [ -n "$counts" ]; then
    passed=$((passed + ${counts% *})); failed=$((failed + ${counts#* }))
  else
    echo "$1 did not report a result"; failed=$((failed + 1))
  fi
  rm -f "$log"
}

echo "== Game page server"
run_unittest tests/gamepage/test_serve.py

echo "== Game page in Chromium and Firefox (same pixels as the game host, clicks, zoom)"
run_unittest tests/gamepage/test_page_in_browsers.py

echo "== orvix in Chromium: scan, the zoom reset, a minute of AutoPlay, the stops"
run_unittest tests/browser/test_orvix_in_chromium.py

echo "== orvix in Chromium and Firefox ESR on scaled displays: the zoom steps, the advice at 175 %, AutoPlay in Firefox"
run_unittest tests/browser/test_scales.py

echo "== orvix in Chromium and Firefox ESR with the game at fractional CSS positions"
run_unittest tests/browser/test_page_offsets.py

echo "== Fuzzers (ticker text, .bmp files), short pass over the kept corpora"
if command -v clang++ >/dev/null && tools/fuzz.sh short; then
  passed=$((passed + 1))
else
  echo "a fuzzer failed"; failed=$((failed + 1))
fi

echo "== Release zip, unpacked into a folder with spaces for the Windows tests"
unpacked=$(mktemp -d)
if ORVIX_UNPACKED_DIR=$(tools/unpack-dist.sh "$unpacked"); then
  export ORVIX_UNPACKED_DIR
  passed=$((passed + 1))
else
  echo "the release zip could not be made"; failed=$((failed + 1))
fi

echo "== Windows tests under Wine"
wine_log=$(mktemp)
tools/with-wine.sh wine dist-tests/orvix_wine_tests.exe --gtest_color=no 2>&1 | tee "$wine_log"
wpass=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$wine_log" | tail -1)
wfail=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$wine_log" | tail -1)
if [ -n "$wpass" ]; then
  passed=$((passed + wpass)); failed=$((failed + ${wfail:-0}))
else
  echo "the Wine test program did not finish"; failed=$((failed + 1))
fi
rm -f "$wine_log"
rm -rf "$unpacked"

# A skipped test is neither passed nor failed, and is said.
[ "$skipped" -eq 0 ] || echo "$skipped skipped (see SKIPPED above)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
