#!/usr/bin/env bash
# The Linux twin of test-repeat.sh: runs the browser suites (Python unittest
# files) N times, optionally with a busy process on one core beside them, and
# lists every test that failed at least once and how often.
# Usage: tools/test-repeat-linux.sh [N] [LOAD] [SUITE...]
#   N      runs (default 10)
#   LOAD   1 = keep one core busy while the tests run (default 1), 0 = idle
#   SUITE  unittest files (default: tests/browser/test_orvix_in_chromium.py); those
#          under tests/wayland/ run in a headless GNOME session each
set -uo pipefail
cd "$(dirname "$0")/.."
. tools/repeat-summary.sh
runs=${1:-10}; load=${2:-1}; shift 2 2>/dev/null || shift $#
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(tests/browser/test_orvix_in_chromium.py)
[ -x dist-linux/orvix ] || { echo "test-repeat-linux: dist-linux/orvix is missing; run make build first" >&2; exit 2; }

busy_pid=
stop_busy() { [ -n "$busy_pid" ] && kill "$busy_pid" 2>/dev/null && wait "$busy_pid" 2>/dev/null; busy_pid=; }
trap stop_busy EXIT
if [ "$load" = 1 ]; then
  ( while :; do :; done ) &
  busy_pid=$!
fi

results=$(mktemp -d)
echo "Browser suites, $runs runs, load=$load: ${suites[*]}"
for i in $(seq 1 "$runs"); do
  for suite in "${suites[@]}"; do
    log="$results/run-$i-$(basename "$suite" .py).log"
    # The Wayland suites each in a headless GNOME session of their own.
    inside=()
    case $suite in
      tests/wayland/test_scaled_monitor.py) inside=(tools/with-gnome-wayland.sh --monitor 1600x1200) ;;
      tests/wayland/*) inside=(tools/with-gnome-wayland.sh) ;;
    esac
    "${inside[@]}" python3 "$suite" -v >"$log" 2>&1
    summary=$(grep -E '^(OK|FAILED)' "$log" | tail -1)
    ran=$(sed -nE 's/^Ran ([0-9]+) tests? in ([0-9.]+)s/\1 tests in \2 s/p' "$log")
    echo "run $i/$runs $(basename "$suite"): ${ran:-did not finish}, ${summary:-no result}"
    [ -n "$summary" ] || echo "$(basename "$suite") did not finish" >>"$results/failures"
    # "FAIL: test (module.Class)" before Python 3.11, "(module.Class.test)" from it on: named once either way.
    sed -nE 's/^(FAIL|ERROR): ([A-Za-z0-9_]+) \(([A-Za-z0-9_.]+)\).*/\3.\2/p' "$log" | sed -E 's/\.([A-Za-z0-9_]+)\.\1$/.\1/' >>"$results/failures"
  done
done
stop_busy

report_failures "$results" "$runs"
