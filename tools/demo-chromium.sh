#!/usr/bin/env bash
# make demo-chromium: `orvix autoplay` plays the game page in Chromium for a
# minute. On the display in DISPLAY when one answers (you watch it play),
# otherwise on a private virtual display with a window manager. Leaves
# screenshots, the page's log and a summary in out/demo-chromium/.
# Usage: tools/demo-chromium.sh [minutes]
set -uo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-1}
out=out/demo-chromium
rm -rf "$out"; mkdir -p "$out"
tmp=$(mktemp -d /tmp/orvix-demo-chromium.XXXXXX)
pids=()
finish() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -- -"${pids[i]}" 2>/dev/null || kill "${pids[i]}" 2>/dev/null
    wait "${pids[i]}" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap finish EXIT
trap 'exit 130' INT TERM
# Each helper in a session of its own, so that its children end with it.
start() { setsid "$@" >/dev/null 2>&1 & pids+=($!); }
# Polls a condition for up to $1 seconds.
wait_for() {
  local seconds=$1; shift
  for _ in $(seq 1 $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "demo: playing on your display $DISPLAY"
else
  for n in $(seq 300 500); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { export DISPLAY=":$n"; break; }
  done
  start Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp
  wait_for 30 xdpyinfo >/dev/null 2>&1 || { echo "demo: the virtual display did not start" >&2; exit 1; }
  start openbox --sm-disable
  wait_for 30 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q WINDOW' ||
    { echo "demo: the window manager did not start" >&2; exit 1; }
  echo "demo: playing on a private display $DISPLAY"
fi

log="$out/page.log"
: >"$log"
setsid python3 gamepage/serve.py --root dist-linux/page --log "$log" --port 0 >"$tmp/server.out" 2>&1 &
pids+=($!)
wait_for 30 grep -qs '^serving ' "$tmp/server.out" || { echo "demo: the page server did not start" >&2; exit 1; }
url=$(sed -nE 's/^serving (http[^ ]*)$/\1/p' "$tmp/server.out" | head -1)
start_tokens=200
start chromium --no-sandbox --no-first-run --no-default-browser-check --password-store=basic \
  --disable-background-networking --user-data-dir="$tmp/profile" --window-position=40,30 --window-size=1100,760 \
  "${url}?seed=11&reel-ms=1000&tokens=$start_tokens&spins=12&play-again=alternate"
wait_for 120 grep -qs '^ready ' "$log" || { echo "demo: the page did not show in Chromium" >&2; exit 1; }
echo "demo: the game page is open in Chromium"

# The program's own settings: a brisk speed, bet 3 reached with bet one, play again always.
export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME/orvix"
printf '[SPEED]\nPlaySpeed:=2\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nEditValue:=3\nBetMax:=0\n[SOUND]\nPlaySoundOnStart2:=0\n' \
  >"$XDG_CONFIG_HOME/orvix/Tessor.ini"

shot() { import -window root -crop 1180x820+0+0 +repage "$out/$1.png" 2>/dev/null && echo "demo: screenshot $out/$1.png"; }
shot 0-page
dist-linux/orvix autoplay --minutes "$minutes" >"$out/orvix.txt" 2>&1 &
orvix_pid=$!
seconds=$((minutes * 60))
wait_for 60 grep -qs '^spin ' "$log" && shot 1-started
for i in 2 3; do
  for _ in $(seq 1 $((seconds / 3))); do kill -0 "$orvix_pid" 2>/dev/null || break; sleep 1; done
  shot "$i-playing"
done
wait "$orvix_pid"; status=$?
shot 4-stopped

spins=$(grep -c '^spin ' "$log")
{
  echo "Corvana Orvix in Chromium, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "orvix autoplay --minutes $minutes (PlaySpeed 2, bet 3 by bet one, reels of 1 s), exit status $status."
  tools/game-log-summary.sh "$log" "$start_tokens"
  echo "The program's summary:"
  sed 's/^/  /' "$out/orvix.txt" | tr '\r' '\n' | grep -v '^  *$' | tail -8
} >"$out/summary.txt"
cat "$out/summary.txt"
[ "$spins" -gt 0 ] && [ "$status" -eq 0 ] || { echo "demo: the program did not play" >&2; exit 1; }
