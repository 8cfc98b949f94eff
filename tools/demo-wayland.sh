#!/usr/bin/env bash
# make demo-wayland: `orvix autoplay` plays the game page in Chromium for a
# minute on a headless GNOME Shell (Wayland), through the desktop portal; the
# user's part of GNOME's sharing dialog is played by tools/gnome-portal-user.py.
# Leaves screenshots taken through the portal's stream (by `orvix scan
# --snapshot`, the game outlined), the page's log and a summary in
# out/demo-wayland/.
# Usage: tools/demo-wayland.sh [minutes]
set -uo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORVIX_DEMO_IN_GNOME:-}" ]; then
  exec env ORVIX_DEMO_IN_GNOME=1 tools/with-gnome-wayland.sh "$0" "$@"
fi
minutes=${1:-1}
out=out/demo-wayland
rm -rf "$out"; mkdir -p "$out"
tmp=$(mktemp -d /tmp/orvix-demo-wayland.XXXXXX)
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
wait_for() {
  local seconds=$1; shift
  for _ in $(seq 1 $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}

log="$out/page.log"
: >"$log"
setsid python3 gamepage/serve.py --root dist-linux/page --log "$log" --port 0 >"$tmp/server.out" 2>&1 &
pids+=($!)
wait_for 30 grep -qs '^serving ' "$tmp/server.out" || { echo "demo: the page server did not start" >&2; exit 1; }
url=$(sed -nE 's/^serving (http[^ ]*)$/\1/p' "$tmp/server.out" | head -1)
start_tokens=200
start chromium --ozone-platform=wayland --no-sandbox --no-first-run --no-default-browser-check \
  --password-store=basic --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$tmp/profile" --kiosk "${url}?seed=11&reel-ms=1000&tokens=$start_tokens&spins=12&play-again=alternate"
wait_for 120 grep -qs '^ready ' "$log" || { echo "demo: the page did not show in Chromium" >&2; exit 1; }
echo "demo: the game page is open in Chromium on GNOME's Wayland"

export XDG_CONFIG_HOME="$tmp/config"
mkdir -p "$XDG_CONFIG_HOME/orvix"
printf '[SPEED]\nPlaySpeed:=2\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nEditValue:=3\nBetMax:=0\n[SOUND]\nPlaySoundOnStart2:=0\n' \
  >"$XDG_CONFIG_HOME/orvix/Tessor.ini"

# `orvix ARGS...` with the user sharing the screen in GNOME's dialog.
shared() {
  tools/gnome-portal-user.py share --deadline 60 >>"$tmp/user.log" 2>&1 &
  local user=$!
  dist-linux/orvix "$@"; local status=$?
  wait "$user" || echo "demo: the user's part of the dialog failed: $(tail -3 "$tmp/user.log")" >&2
  return $status
}
# A screenshot through the portal: the scan's snapshot of the whole screen.
shot() {
  shared scan --cycles 12 --interval 100 --snapshot "$tmp/$1.bmp" >"$tmp/$1.json" 2>>"$tmp/scan.err" &&
    convert "$tmp/$1.bmp" "$out/$1.png" && echo "demo: screenshot $out/$1.png (through the portal)"
}

shot 0-page
shared autoplay --minutes "$minutes" >"$out/orvix.txt" 2>&1; status=$?
shot 1-after-autoplay

spins=$(grep -c '^spin ' "$log")
{
  echo "Corvana Orvix on GNOME Shell 43 (Wayland) through the desktop portal, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "orvix autoplay --minutes $minutes (PlaySpeed 2, bet 3 by bet one, reels of 1 s), exit status $status."
  tools/game-log-summary.sh "$log" "$start_tokens"
  echo "The program's summary:"
  sed 's/^/  /' "$out/orvix.txt" | tr '\r' '\n' | grep -v '^  *$' | tail -8
} >"$out/summary.txt"
cat "$out/summary.txt"
[ "$spins" -gt 0 ] && [ "$status" -eq 0 ] || { echo "demo: the program did not play" >&2; exit 1; }
