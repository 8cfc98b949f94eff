#!/usr/bin/env bash
# Runs every test, native (ctest), X11, browsers and Windows (under Wine), and
# ends with one line 'N passed, N failed' for all of them together.
#
# Most suites wait (on reels, browser start-ups, the program's own timers)
# rather than compute, so they run side by side in lanes, each suite on its
# own Xvfb display, Wine prefix, browser profiles and ports. The CPU-heavy
# suites (native tests, fuzzers, the packages) run first and alone, so that
# they never starve the timing-sensitive ones. Each suite writes its output to
# out/test-logs/SUITE.log; its result line is printed when it ends, and its
# whole log too when it failed.
#
# Usage: tools/run-tests.sh [SUITE...]   (default: every suite; names below)
set -uo pipefail
cd "$(dirname "$0")/.."
logs=out/test-logs
rm -rf "$logs"; mkdir -p "$logs"
print_lock="$logs/.print"; : >"$print_lock"

# --- Counting: each suite ends by writing "PASSED FAILED SKIPPED" to its counts file.
counts() { echo "$1 $2 ${3:-0}" >"$logs/$suite.counts"; }

# A gtest program's log: passed and failed from its closing lines.
count_gtest() {
  local p f
  p=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$1" | tail -1)
  f=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$1" | tail -1)
  if [ -n "$p" ]; then counts "$p" "${f:-0}"; else echo "the test program did not finish"; counts 0 1; fi
}

# A Python unittest file run with -v, counted from unittest's summary ("Ran N
# tests", then "OK" or "FAILED (failures=F, errors=E)"): N - F - E passed,
# F + E failed (a failed class set-up is an error of no test run). Further
# arguments choose test classes or methods of the file.
run_unittest() {
  local log c; log=$(mktemp)
  # shellcheck disable=SC2086
  ${unittest_inside:-} python3 "$@" -v 2>&1 | tee "$log"
  c=$(awk '
    /^Ran [0-9]+ tests? in / { ran = $2; seen = 1 }
    /^OK( |$)/ { ok = 1 }
    /^FAILED \(/ { ok = 1; n = split($0, parts, /[(), =]+/)
                   for (i = 1; i < n; i++) if (parts[i] == "failures" || parts[i] == "errors") bad += parts[i + 1] }
    END { if (seen && ok) print (ran > bad ? ran - bad : 0), bad + 0 }' "$log")
  rm -f "$log"
  if [ -n "$c" ]; then counts $c; else echo "$1 did not report a result"; counts 0 1; fi
}

# A check that is one test: passed when the command succeeds.
run_check() { if "$@"; then counts 1 0; else counts 0 1; fi; }

# --- The suites.
suite_layers() {
  run_check bash -c 'bash tools/check-layers.sh && bash tests/tools/check-layers-test.sh'
}

# ctest: the unit and portal tests, and on Qt's offscreen platform the Linux window's (orvix_qt_tests)
# and its news ticker's (orvix_ticker_tests).
suite_native() {
  local log; log=$(mktemp)
  ctest --test-dir build/native --output-on-failure -j2 2>&1 | tee "$log"
  local total nfail
  total=$(sed -nE 's/.*tests? failed out of ([0-9]+).*/\1/p' "$log" | tail -1)
  nfail=$(sed -nE 's/.* ([0-9]+) tests? failed out of.*/\1/p' "$log" | tail -1)
  rm -f "$log"
  if [ -n "$total" ]; then counts $((total - nfail)) "$nfail"; else echo "ctest did not report a result"; counts 0 1; fi
}

suite_fuzz() {
  command -v clang++ >/dev/null || { echo "clang++ is missing"; counts 0 1; return; }
  run_check tools/fuzz.sh short
}

suite_deb() {
  bash tests/tools/deb-package-test.sh
  case $? in
    0) counts 1 0 ;;
    77) counts 0 0 1 ;;
    *) counts 0 1 ;;
  esac
}

# The X11 desktop tests, with and without a window manager, on 24 and 16-bit
# screens. Xvfb's depth-24 screen keeps 32 bits per pixel; it has no depth-32
# screen, so the other pixel format is the 16-bit one.
suite_x11() {
  local p=0 f=0 wm depth log xp xf
  for wm in "" --wm; do
    for depth in 24 16; do
      echo "-- $([ -n "$wm" ] && echo openbox || echo "no window manager"), depth $depth"
      log=$(mktemp)
      tools/with-xvfb.sh $wm --screen "1280x1024x$depth" build/native/orvix_x11_tests --gtest_color=no 2>&1 | tee "$log"
      xp=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$log" | tail -1)
      xf=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -1)
      if [ -n "$xp" ]; then p=$((p + xp)); f=$((f + ${xf:-0})); else echo "the X11 test program did not finish"; f=$((f + 1)); fi
      rm -f "$log"
    done
  done
  counts "$p" "$f"
}

suite_page_server() { run_unittest tests/gamepage/test_serve.py; }
suite_page_in_browsers() { run_unittest tests/gamepage/test_page_in_browsers.py; }
suite_chromium() {
  run_unittest tests/browser/test_orvix_in_chromium.py ChromiumAt100 ChromiumWithADefaultZoom AutoPlayInChromium AutoPlayStops
}
suite_chromium_signals() { run_unittest tests/browser/test_orvix_in_chromium.py SignalsWhileAKeyOrButtonIsDown; }
suite_offsets() { run_unittest tests/browser/test_page_offsets.py; }
# The scaled-display matrix is the longest table: one browser a suite, each
# on its own display; the last one checks the README's table against them all.
suite_scales_chromium() { run_unittest tests/browser/test_scales.py ScaledDisplays.test_chromium; }
suite_scales_firefox() { run_unittest tests/browser/test_scales.py ScaledDisplays.test_firefox; }
suite_scales_firefox_old_steps() { run_unittest tests/browser/test_scales.py ScaledDisplays.test_firefox_old_steps; }
suite_default_zoom() { run_unittest tests/browser/test_scales.py DefaultZoom FirefoxAsInstalled; }
suite_layouts() { run_unittest tests/browser/test_scales.py OtherKeyboardLayouts; }
# The portal desktop on a headless GNOME Shell (Wayland): one session for the suite.
suite_wayland() {
  unittest_inside=tools/with-gnome-wayland.sh run_unittest tests/wayland/test_orvix_on_gnome.py
}
# Scale 2 needs a monitor larger than 1280x1024 in GNOME (800x480 logical at the least).
suite_wayland_scaled() {
  unittest_inside="tools/with-gnome-wayland.sh --monitor 1600x1200" run_unittest tests/wayland/test_scaled_monitor.py
}
# The same with mutter's fractional scaling switch on: monitors laid out in
# logical pixels, at 200 % and at 150 % (on a monitor whose sides divide by 1.5).
suite_wayland_logical() {
  ORVIX_MONITOR_SCALE=2 ORVIX_MONITOR_LAYOUT=logical \
    unittest_inside="tools/with-gnome-wayland.sh --monitor 1600x1200 --layout logical" \
    run_unittest tests/wayland/test_scaled_monitor.py
}
suite_wayland_fractional() {
  ORVIX_MONITOR_SCALE=1.5 ORVIX_MONITOR_LAYOUT=logical \
    unittest_inside="tools/with-gnome-wayland.sh --monitor 1920x1440 --layout logical" \
    run_unittest tests/wayland/test_scaled_monitor.py
}
# The portal desktop on a headless KDE Plasma (KWin 5.27) at 100, 150 and
# 200 %: one session a suite, each at the end of a lane (the one at 150 %
# after GNOME's). 200 % on a smaller logical output, for the same device
# pixels as GNOME's scaled monitor.
suite_kde_100() {
  unittest_inside="tools/with-kde-wayland.sh --scale 1" \
    run_unittest tests/kde/test_orvix_on_kde.py ChromiumOnKde StopFromTheTray StopKeyOnKde
}
suite_kde_150() {
  unittest_inside="tools/with-kde-wayland.sh --scale 1.5" \
    run_unittest tests/kde/test_orvix_on_kde.py ChromiumOnKde AutoPlayOnKde
}
suite_kde_200() {
  unittest_inside="tools/with-kde-wayland.sh --width 800 --height 600 --scale 2" \
    run_unittest tests/kde/test_orvix_on_kde.py ChromiumOnKde
}
# The Linux window (orvix window) beside the page in Chromium on X11, pressed
# through the accessibility bus (one page a test class, a window a test).
suite_window_x11() { run_unittest tests/window/test_window_on_x11.py; }
# The window's extras, each on displays of its own, with Debian's python3 (gi):
# its pixels against the Windows window's under Wine and at 150 and 200 %; its
# tray icon through a watcher of the test's own; the ticker; damaged settings
# files and the ways it ends.
suite_window_extras() {
  local p=0 f=0 s=0 c file
  for file in test_window_pixels test_window_tray test_window_ticker test_window_input_files test_window_endings; do
    echo "-- $file"
    unittest_inside="env PATH=/usr/bin:$PATH" run_unittest tests/window/$file.py
    read -r c_p c_f c_s <"$logs/$suite.counts"
    p=$((p + c_p)); f=$((f + c_f)); s=$((s + c_s))
  done
  counts "$p" "$f" "$s"
}
# The window on Wayland through the portal: on GNOME (one session, the user
# answering its dialog), on GNOME with the monitor at 200 % (the zoom keys the
# window shows), and on KWin at 100 % and at 200 % (the zoom keys again);
# each at the end of a lane.
suite_window_gnome() {
  unittest_inside=tools/with-gnome-wayland.sh run_unittest tests/window/test_window_on_gnome.py
}
suite_window_gnome_zoom() {
  unittest_inside="tools/with-gnome-wayland.sh --monitor 1600x1200" \
    run_unittest tests/window/test_window_zoom_keys_on_gnome.py
}
suite_window_kde() {
  unittest_inside="tools/with-kde-wayland.sh --scale 1" run_unittest tests/window/test_window_on_kde.py WindowOnKde
}
suite_window_kde_200() {
  unittest_inside="tools/with-kde-wayland.sh --width 800 --height 600 --scale 2" \
    run_unittest tests/window/test_window_on_kde.py ZoomKeysOnScaledKde
}
suite_scales_table() { run_unittest tests/browser/test_scales.py ScaledDisplays.test_readme_table; }
suite_scales_others() { run_unittest tests/browser/test_scales.py AdviceAt175 OwnScaleSetting WithoutWindowManager AutoPlayInFirefox; }

# The release zip, unpacked into a folder with spaces, for the Windows tests;
# the Windows tests in two shards, each in its own Wine session.
unpacked_file="$logs/.unpacked"
suite_release_zip() {
  local scratch dir; scratch=$(mktemp -d /tmp/orvix-unpacked.XXXXXX)
  if dir=$(tools/unpack-dist.sh "$scratch"); then
    printf '%s\n%s\n' "$dir" "$scratch" >"$unpacked_file"; counts 1 0
  else
    echo "the release zip could not be made"; counts 0 1
  fi
}
# Each shard runs its own copy of dist/, dist-tests/ and the unpacked release:
# the programs keep their settings (Tessor.ini) beside themselves, and two
# shards writing one file at once would each read the other's.
wine_shard() {
  local log shard unpacked_win unpacked_unix unpacked_scratch
  log=$(mktemp); shard=$(mktemp -d /tmp/orvix-wine-shard.XXXXXX)
  cp -a dist dist-tests "$shard/"
  rm -f "$shard/dist/Tessor.ini" "$shard/dist-tests/Tessor.ini"
  mkdir -p out && ln -s "$PWD/out" "$shard/out"  # the screenshots still land in out/
  unpacked_win=$(sed -n 1p "$unpacked_file" 2>/dev/null); unpacked_scratch=$(sed -n 2p "$unpacked_file" 2>/dev/null)
  if [ -n "$unpacked_win" ] && [ -d "$unpacked_scratch" ]; then
    unpacked_unix=$(printf '%s' "${unpacked_win#Z:}" | tr '\\' /)
    cp -a "$unpacked_scratch" "$shard/unpacked"
    unpacked_win="Z:$(printf '%s' "$shard/unpacked${unpacked_unix#"$unpacked_scratch"}" | tr / '\\')"
  fi
  ORVIX_UNPACKED_DIR=$unpacked_win GTEST_TOTAL_SHARDS=$1 GTEST_SHARD_INDEX=$2 \
    tools/with-wine.sh wine "$shard/dist-tests/orvix_wine_tests.exe" --gtest_color=no 2>&1 | tee "$log"
  count_gtest "$log"; rm -f "$log"; rm -rf "$shard"
}
suite_wine_1() { wine_shard 2 0; }
suite_wine_2() { wine_shard 2 1; }

# --- Running them.
# run_suite NAME: runs suite_NAME into its log; prints its result line, and the
# whole log when it failed or gave no result.
run_suite() {
  local suite=$1 start=$SECONDS result
  "suite_$suite" >"$logs/$suite.log" 2>&1 </dev/null
  if [ ! -s "$logs/$suite.counts" ]; then counts 0 1; echo "(the suite gave no result)" >>"$logs/$suite.log"; fi
  read -r p f s <"$logs/$suite.counts"
  result="$p passed, $f failed$([ "$s" -gt 0 ] && echo ", $s skipped") in $((SECONDS - start)) s"
  (
    flock 9
    echo "== $suite: $result"
    if [ "$f" -gt 0 ]; then
      sed "s/^/[$suite] /" "$logs/$suite.log"
      echo "== end of $suite ($logs/$suite.log)"
    fi
  ) 9>>"$print_lock"
}
lane() { local s; for s in "$@"; do run_suite "$s"; done; }

# The CPU-heavy suites first and alone (ctest runs two at a time itself).
first=(layers native fuzz deb release_zip page_server)
# Then the lanes side by side: the longest suites lead their lanes; a lane's
# suites run one after another.
lanes=(
  "wine_1 kde_100 window_kde window_gnome_zoom"
  "wine_2 layouts kde_200 window_kde_200 wayland_logical"
  "scales_firefox default_zoom window_gnome"
  "scales_chromium offsets"
  "chromium x11 page_in_browsers scales_firefox_old_steps"
  "chromium_signals scales_others wayland_fractional window_extras"
  "wayland wayland_scaled kde_150 window_x11"
)
last=(scales_table)

if [ $# -gt 0 ]; then
  first=(); lanes=("$*"); last=()
  for s in "$@"; do
    declare -F "suite_$s" >/dev/null || { echo "no suite named $s" >&2; exit 2; }
  done
fi

started=$SECONDS
echo "Test logs: $logs/"
lane "${first[@]}"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null' EXIT
trap 'exit 130' INT TERM
for l in "${lanes[@]}"; do
  # shellcheck disable=SC2086
  lane $l &
  pids+=($!)
done
wait "${pids[@]}"
pids=()
lane "${last[@]}"
[ -f "$unpacked_file" ] && rm -rf "$(sed -n 2p "$unpacked_file")"

passed=0; failed=0; skipped=0
for c in "$logs"/*.counts; do
  read -r p f s <"$c"
  passed=$((passed + p)); failed=$((failed + f)); skipped=$((skipped + s))
done
echo "All suites in $((SECONDS - started)) s."
# A skipped test is neither passed nor failed, and is said.
[ "$skipped" -eq 0 ] || echo "$skipped skipped (see SKIPPED in $logs/)"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
