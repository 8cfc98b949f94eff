# The steps that tools/with-gnome-wayland.sh and tools/with-kde-wayland.sh
# share, sourced by both: finding, ending and waiting for the processes a
# session starts. They use the caller's session_name (for messages), logs
# (the log folder), keep_logs, deadline_s and t0.

# The pids of all processes below a process, the deepest first, from one
# look at the process table (leaving out the subshell that looks, and its ps).
below() {
  ps -eo pid=,ppid= | awk -v top="$1" -v looking="$BASHPID" '
    { parent[$1] = $2 }
    END {
      for (p in parent) {
        depth = 0; q = p
        while (q in parent && q != looking) {
          q = parent[q]; depth++
          if (q == top) { print depth, p; break }
        }
      }
    }' | sort -rn | awk '{ print $2 }'
}

# True while the process is there and not a zombie waiting for its parent.
alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
  [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Ends processes by their ids; one still there 5 s after SIGTERM gets SIGKILL.
stop_pids() {
  local pid end
  for pid in "$@"; do kill "$pid" >/dev/null 2>&1; done
  end=$((SECONDS + 5))
  for pid in "$@"; do
    while alive "$pid" && [ $SECONDS -lt $end ]; do sleep 0.05; done
    alive "$pid" && kill -KILL "$pid" >/dev/null 2>&1
  done
}

# Says why the session could not start, with the last lines of the logs
# named, keeps the logs and ends the script (its EXIT trap cleans up).
fail() {
  keep_logs=1
  echo "$session_name: $1" >&2
  local log
  for log in "${@:2}"; do
    echo "--- last lines of $log:" >&2
    tail -n 40 "$logs/$log" >&2
  done
  exit 1
}

# Why a process did not say it was ready.
ended_or_late() {
  if kill -0 "$1" 2>/dev/null; then echo "not within ${deadline_s} s"; else echo "the process ended first"; fi
}

# Runs a check until it holds; fails naming what was waited for, with the log
# of the process that should have made it hold (which must still be running).
wait_for() {
  local what=$1 pid=$2 log=$3 end=$((SECONDS + deadline_s))
  shift 3
  until "$@" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || fail "$what: the process ended before that happened" "$log"
    [ $SECONDS -lt $end ] || fail "$what: not within ${deadline_s} s" "$log"
    sleep 0.05
  done
  mark "$what"
}

# Notes in timing.log how long after the start a step was done.
mark() {
  awk -v a="$t0" -v b="$EPOCHREALTIME" -v w="$1" 'BEGIN { printf "%6.2f s  %s\n", b - a, w }' >>"$logs/timing.log"
}

pw_has() {  # object-type property-line
  pw-cli ls "$1" 2>/dev/null | grep -qF "$2"
}
