#!/usr/bin/env bash
# What a game log (the game host's or the game page's: one line per click and
# game event) says of a demo: spins and their bets, new games, tokens, the
# best win, and every click that missed a button.
# Usage: tools/game-log-summary.sh LOG START_TOKENS
set -uo pipefail
log=$1; start_tokens=$2
spins=$(grep -c '^spin ' "$log")
games=$(grep -c '^playagain ' "$log")
tokens_after=$(sed -nE 's/^(stop|playagain|gameover|spin|bet) .*tokens=([0-9]+).*/\2/p' "$log" | tail -1)
best_win=$(sed -nE 's/^stop .* win=([0-9]+).*/\1/p' "$log" | sort -n | tail -1)
missed=$(grep -c 'button=-1' "$log")
bets=$(sed -nE 's/^spin bet=([0-9]+).*/\1/p' "$log" | sort | uniq -c | awk '{printf "%s%s at bet %s", sep, $1, $2; sep=", "}')
echo "spins played:             $spins (${bets:-none})"
echo "new games (play again):   $games"
echo "tokens before:            $start_tokens"
echo "tokens after:             ${tokens_after:-$start_tokens}"
echo "best win:                 ${best_win:-0}"
echo "clicks that missed a button: $missed"
grep 'button=-1' "$log" | sed 's/^/  /'
exit 0
