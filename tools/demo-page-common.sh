# The start-up and summary that the demos of `orvix` on the game page share;
# sourced by tools/demo-chromium.sh and tools/demo-wayland.sh after they have
# set `out` (their output folder) and `tmp` (a scratch folder of their own).
# Everything started with `start` (or added to `pids`) is ended, last first,
# on every way out, and `tmp` removed.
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

# The page's server, logging to $log; sets `url` and `start_tokens`, and
# `game_url`, the page with the demo's game (seeded reels of 1 s).
start_tokens=200
serve_page() {
  log="$out/page.log"
  : >"$log"
  setsid python3 gamepage/serve.py --root dist-linux/page --log "$log" --port 0 >"$tmp/server.out" 2>&1 &
  pids+=($!)
  wait_for 30 grep -qs '^serving ' "$tmp/server.out" || { echo "demo: the page server did not start" >&2; exit 1; }
  url=$(sed -nE 's/^serving (http[^ ]*)$/\1/p' "$tmp/server.out" | head -1)
  game_url="${url}?seed=11&reel-ms=1000&tokens=$start_tokens&spins=12&play-again=alternate"
}

# Waits for the page to show in the browser just started ($1 names it).
wait_for_page() {
  wait_for 120 grep -qs '^ready ' "$log" || { echo "demo: the page did not show in $1" >&2; exit 1; }
}

# The program's own settings: a brisk speed, bet 3 reached with bet one, play again always.
write_demo_settings() {
  export XDG_CONFIG_HOME="$tmp/config"
  mkdir -p "$XDG_CONFIG_HOME/orvix"
  printf '[SPEED]\nPlaySpeed:=2\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nEditValue:=3\nBetMax:=0\n[SOUND]\nPlaySoundOnStart2:=0\n' \
    >"$XDG_CONFIG_HOME/orvix/Tessor.ini"
}

# out/…/summary.txt from the page's log and the program's output; $1 is its
# first line's title, $2 the program's exit status. Fails when it did not play.
summarize_demo() {
  local title=$1 status=$2 spins
  spins=$(grep -c '^spin ' "$log")
  {
    echo "$title, $(date -u '+%Y-%m-%d %H:%M UTC')"
    echo "orvix autoplay --minutes $minutes (PlaySpeed 2, bet 3 by bet one, reels of 1 s), exit status $status."
    tools/game-log-summary.sh "$log" "$start_tokens"
    echo "The program's summary:"
    sed 's/^/  /' "$out/orvix.txt" | tr '\r' '\n' | grep -v '^  *$' | tail -8
  } >"$out/summary.txt"
  cat "$out/summary.txt"
  [ "$spins" -gt 0 ] && [ "$status" -eq 0 ] || { echo "demo: the program did not play" >&2; exit 1; }
}
