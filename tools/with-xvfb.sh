#!/usr/bin/env bash
# Runs a command on a private Xvfb display, optionally with the openbox window
# manager; both are stopped by their process ids on every way out.
# Usage: tools/with-xvfb.sh [--wm] [--screen WxHxD] command [args...]
# The command sees DISPLAY; the script exits with the command's status.
set -uo pipefail
screen=1280x1024x24
wm=0
while [ $# -gt 0 ]; do
  case "$1" in
    --wm) wm=1; shift ;;
    --screen) screen=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--wm] [--screen WxHxD] command [args...]" >&2; exit 2; }

readonly deadline_s=20
work=$(mktemp -d /tmp/orvix-xvfb.XXXXXX)
xvfb_pid=
wm_pid=

cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" >/dev/null 2>&1 && wait "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The server picks a free display number itself (taking its lock file, so two
# scripts starting at once cannot get the same one) and writes it to the pipe
# once it accepts connections.
mkfifo "$work/ready"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
number=
read -r -t "$deadline_s" number <"$work/ready"
if [ -z "$number" ]; then
  echo "with-xvfb: Xvfb (-screen 0 $screen) did not start within ${deadline_s} s:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

# True once an EWMH window manager's check window names itself.
wm_answers() {
  local check self
  check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -nE 's/.*window id # (0x[0-9a-f]+).*/\1/p')
  [ -n "$check" ] || return 1
  self=$(xprop -id "$check" -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -nE 's/.*window id # (0x[0-9a-f]+).*/\1/p')
  [ "$self" = "$check" ]
}

if [ "$wm" = 1 ]; then
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  end=$((SECONDS + deadline_s))
  until wm_answers; do
    if ! kill -0 "$wm_pid" 2>/dev/null || [ $SECONDS -ge $end ]; then
      echo "with-xvfb: openbox did not take over $DISPLAY within ${deadline_s} s:" >&2
      cat "$work/openbox.log" >&2
      exit 1
    fi
    sleep 0.05
  done
fi

"$@"
