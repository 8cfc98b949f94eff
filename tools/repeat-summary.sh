# Sourced by the test-repeat scripts: the closing summary of their runs.
# report_failures RESULTS RUNS: lists every test named in RESULTS/failures
# with how often it failed and exits 1; else says none failed, removes
# RESULTS and exits 0.
report_failures() {
  echo
  if [ -s "$1/failures" ]; then
    echo "Tests that failed at least once (times failed of $2 runs):"
    sort "$1/failures" | uniq -c | sort -rn | sed 's/^ */  /'
    echo "Logs of the runs: $1"
    exit 1
  fi
  echo "No test failed in $2 runs."
  rm -rf "$1"
  exit 0
}
