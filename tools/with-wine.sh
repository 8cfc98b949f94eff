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
if [ "$user_display" = 1 ] && [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  display=
else
  user_display=0
  display=
  for n in $(seq 90 250); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "with-wine: no free display number" >&2; exit 1; }
fi

export WINEPREFIX; WINEPREFIX=$(mktemp -d /tmp/orvix-wine.XXXXXX)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono/Gecko installer dialogs
[ "$user_display" = 1 ] || export DISPLAY=":$display"
xvfb_pid=

cleanup() {
  WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" >/dev/null 2>&1 && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$user_display" = 0 ]; then
  Xvfb "$DISPLAY" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
fi

# A persistent wineserver keeps the prefix warm between the commands of one session.
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
# A crash prints its backtrace and ends the process, instead of waiting for
# somebody to close a crash dialog on a display nobody sees.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

"$@"
