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
source tools/demo-page-common.sh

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

serve_page
start chromium --no-sandbox --no-first-run --no-default-browser-check --password-store=basic \
  --disable-background-networking --user-data-dir="$tmp/profile" --window-position=40,30 --window-size=1100,760 \
  "$game_url"
wait_for_page Chromium
echo "demo: the game page is open in Chromium"
write_demo_settings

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

summarize_demo "Corvana Orvix in Chromium" "$status"
