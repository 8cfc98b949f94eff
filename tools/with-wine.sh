#!/usr/bin/env bash
# Runs a command inside a private Wine session: its own WINEPREFIX, its own
# Xvfb display and its own wineserver, all stopped again on every way out.
# Usage: tools/with-wine.sh [--user-display] [--screen WxHxD] command [args...]
# With --user-display the programs appear on the display in DISPLAY when there
# is one that answers; otherwise (and by default) on a private Xvfb display.
# The command sees DISPLAY, WINEPREFIX and WINEDEBUG=-all in its environment.
set -uo pipefail
screen=1280x1024x24
user_display=0
if [ "${1:-}" = "--user-display" ]; then user_display=1; shift; fi
if [ "${1:-}" = "--screen" ]; then screen=$2; shift 2; fi
if [ "$user_display" = 1 ] && { [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; }; then
  user_display=0
fi

export WINEPREFIX; WINEPREFIX=$(mktemp -d /tmp/orvix-wine.XXXXXX)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono/Gecko installer dialogs
xvfb_pid=
work=

cleanup() {
  WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$WINEPREFIX" ${work:+"$work"}
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$user_display" = 0 ]; then
  # The server picks a free display number itself (taking its lock file, so
  # that sessions starting side by side never get the same one) and writes it
  # to the pipe once it accepts connections.
  work=$(mktemp -d /tmp/orvix-wine-xvfb.XXXXXX)
  mkfifo "$work/ready"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  number=
  read -r -t 30 number <"$work/ready"
  if [ -z "$number" ]; then
    echo "with-wine: Xvfb (-screen 0 $screen) did not start within 30 s:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$number"
fi

# A persistent wineserver keeps the prefix warm between the commands of one session.
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
# A crash prints its backtrace and ends the process, instead of waiting for
# somebody to close a crash dialog on a display nobody sees.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

"$@"
