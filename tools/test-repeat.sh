#!/usr/bin/env bash
# Runs the Windows tests under Wine N times, optionally with a busy process on
# one core beside them, and lists every test that failed at least once and how
# often. A test that fails here only sometimes is a defect to fix.
# Usage: tools/test-repeat.sh [N] [LOAD] [FILTER] [SHUFFLE]
#   N        runs (default 10)
#   LOAD     1 = keep one core busy while the tests run (default 1), 0 = idle
#   FILTER   a --gtest_filter pattern (default: every test)
#   SHUFFLE  1 = a new test order in every run (default 0)
set -uo pipefail
cd "$(dirname "$0")/.."
. tools/repeat-summary.sh
runs=${1:-10}; load=${2:-1}; filter=${3:-*}; shuffle=${4:-0}
exe=dist-tests/orvix_wine_tests.exe
[ -f "$exe" ] || { echo "test-repeat: $exe is missing; run make build first" >&2; exit 2; }

busy_pid=
stop_busy() { [ -n "$busy_pid" ] && kill "$busy_pid" 2>/dev/null && wait "$busy_pid" 2>/dev/null; busy_pid=; }
trap stop_busy EXIT
if [ "$load" = 1 ]; then
  ( while :; do :; done ) &
  busy_pid=$!
fi

results=$(mktemp -d)
# The release package test runs on an unpacked copy of the zip.
ORVIX_UNPACKED_DIR=$(tools/unpack-dist.sh "$results") && export ORVIX_UNPACKED_DIR
gtest_args=(--gtest_color=no "--gtest_filter=$filter")
[ "$shuffle" = 1 ] && gtest_args+=(--gtest_shuffle)

# One Wine session for all runs: each run is a fresh test process in it.
run_all() {
  for i in $(seq 1 "$runs"); do
    log="$results/run-$i.log"
    wine "$exe" "${gtest_args[@]}" >"$log" 2>&1
    passed=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?.*/\1/p' "$log" | tail -1)
    failed=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$log" | tail -1)
    if [ -z "$passed" ]; then
      echo "run $i/$runs: the test program did not finish"
      echo "(the test program did not finish)" >>"$results/failures"
    else
      echo "run $i/$runs: ${passed} passed, ${failed:-0} failed"
    fi
    sed -nE 's/^\[  FAILED  \] ([A-Za-z0-9_/.]+)( \(|, where|$).*/\1/p' "$log" | sort -u >>"$results/failures"
  done
}
echo "Windows tests under Wine, $runs runs, load=$load, filter=$filter, shuffle=$shuffle"
tools/with-wine.sh bash -c "$(declare -f run_all); runs=$runs exe=$exe results=$results; $(declare -p gtest_args); run_all"
stop_busy

report_failures "$results" "$runs"
