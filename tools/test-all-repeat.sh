#!/usr/bin/env bash
# The whole-suite twin of test-repeat.sh: runs every test (tools/run-tests.sh,
# its suites side by side as in make test) N times on a built tree, and lists
# every suite that failed at least once and how often. Running the suites side
# by side is itself the load; a suite that fails here only sometimes is a
# defect to fix.
# Usage: tools/test-all-repeat.sh [N]
set -uo pipefail
cd "$(dirname "$0")/.."
. tools/repeat-summary.sh
runs=${1:-10}
results=$(mktemp -d)
echo "Every test, $runs runs"
for i in $(seq 1 "$runs"); do
  start=$SECONDS
  tools/run-tests.sh >"$results/run-$i.log" 2>&1
  summary=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$results/run-$i.log" | tail -1)
  echo "run $i/$runs: ${summary:-no summary} in $((SECONDS - start)) s"
  [ -n "$summary" ] || echo "(the run did not finish)" >>"$results/failures"
  for c in out/test-logs/*.counts; do
    read -r _ f _ <"$c"
    if [ "$f" -gt 0 ]; then
      suite=$(basename "$c" .counts)
      echo "$suite" >>"$results/failures"
      cp "out/test-logs/$suite.log" "$results/run-$i-$suite.log"
    fi
  done
done
report_failures "$results" "$runs"
