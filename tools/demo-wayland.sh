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
source tools/demo-page-common.sh

serve_page
start chromium --ozone-platform=wayland --no-sandbox --no-first-run --no-default-browser-check \
  --password-store=basic --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$tmp/profile" --kiosk "$game_url"
wait_for_page Chromium
echo "demo: the game page is open in Chromium on GNOME's Wayland"
write_demo_settings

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

summarize_demo "Corvana Orvix on GNOME Shell 43 (Wayland) through the desktop portal" "$status"
