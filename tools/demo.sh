#!/usr/bin/env bash
# The program doing its job: under Wine, the game host (the reference game in a
# browser-like window) and Orvix beside it; AutoPlay started with a click on its
# button, as a user starts it; about a minute of play; AutoPlay stopped with a
# second click. Leaves in out/demo/ screenshots, the host's log and summary.txt.
# Uses the display in DISPLAY when there is one, a private virtual display
# otherwise. Exits non-zero when the program did not play.
# Usage: tools/demo.sh [seconds of play, default 60]
set -uo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != "--inside" ]; then
  for f in dist/Orvix.exe dist/Kestrel.dll dist/orvix-gamehost.exe build/win/orvix-demo-click.exe; do
    [ -f "$f" ] || { echo "demo: $f is missing; run make build first" >&2; exit 2; }
  done
  exec tools/with-wine.sh --user-display bash tools/demo.sh --inside "${1:-60}"
fi
play_seconds=${2:-60}

out=out/demo
rm -rf "$out"
mkdir -p "$out"
log=$out/gamehost.log
title="Corvana Orvix 2.3 - Pogo version"
start_tokens=200

# The program runs from a folder of its own, with its own settings: a brisk
# speed, the bet brought to 3 with the bet-one button, play again always.
program_dir=$(mktemp -d /tmp/orvix-demo.XXXXXX)
host_pid=
orvix_pid=
finish() {
  # with-wine.sh ends the Wine session (and what is left of the programs) after this.
  [ -n "$orvix_pid" ] && kill "$orvix_pid" 2>/dev/null
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null
  rm -rf "$program_dir"
}
trap finish EXIT
cp dist/Orvix.exe dist/Kestrel.dll dist/Tessor.wav "$program_dir/"
printf '[SPEED]\r\nPlaySpeed:=2\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=3\r\nBetMax:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n' \
  >"$program_dir/Tessor.ini"
# No news download from the internet during the demo.
export ORVIX_TICKER_ADDRESS="file:///nonexistent/ticker.txt"

shot() {  # the part of the screen that holds both windows
  import -window root -crop 1290x720+0+0 +repage "$out/$1.png" 2>/dev/null && echo "demo: screenshot $out/$1.png"
}
# Polls a condition for up to $1 seconds.
wait_for() {
  local seconds=$1; shift
  for _ in $(seq 1 $((seconds * 5))); do "$@" && return 0; sleep 0.2; done
  return 1
}
click_autoplay() {  # $1: 0 = expect AutoPlay running afterwards (Play Hint greyed), 1 = stopped; $2: ms to wait
  wine build/win/orvix-demo-click.exe --title "$title" --control 1003 --expect-enabled 1005 "$1" --within-ms "$2" 2>&1 |
    tr -d '\r'
  return "${PIPESTATUS[0]}"
}

wine dist/orvix-gamehost.exe --x 250 --y 40 --reel-ms 1000 --tokens "$start_tokens" --log "$log" >/dev/null 2>&1 &
host_pid=$!
wait_for 60 grep -qs '^start window=' "$log" || { echo "demo: the game host did not start" >&2; exit 1; }
echo "demo: game host started"
(cd "$program_dir" && exec wine Orvix.exe >/dev/null 2>&1) &
orvix_pid=$!
echo "demo: Orvix started"

# AutoPlay starts only once the program has located the game; until then a
# click on it changes nothing, and the user clicks again a little later.
started=0
for attempt in $(seq 1 8); do
  if click_autoplay 0 4000; then started=1; break; fi
  echo "demo: AutoPlay did not start yet (attempt $attempt): the game is not located yet"
done
[ "$started" = 1 ] || { shot 9-autoplay-did-not-start; echo "demo: AutoPlay did not start" >&2; exit 1; }
echo "demo: AutoPlay started; playing for $play_seconds seconds"
shot 1-started

third=$((play_seconds / 3))
sleep "$third"; shot 2-playing
sleep "$third"; shot 3-playing
sleep $((play_seconds - 2 * third))
stopped=0
click_autoplay 1 20000 && stopped=1
sleep 2   # the last reels come to rest, the status line catches up
shot 4-stopped

# The summary, from the host's log.
spins=$(grep -c '^spin ' "$log")
{
  echo "Corvana Orvix demo, $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "AutoPlay ran for about $play_seconds seconds (PlaySpeed 2, bet 3 by bet one, reels of 1 s)."
  tools/game-log-summary.sh "$log" "$start_tokens"
  [ "$stopped" = 1 ] || echo "AutoPlay did not stop at the second click"
} >"$out/summary.txt"
cat "$out/summary.txt"

if [ "$spins" -eq 0 ]; then
  echo "demo: the program did not play" >&2
  exit 1
fi
[ "$stopped" = 1 ] || exit 1
exit 0
