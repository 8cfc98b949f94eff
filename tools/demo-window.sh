#!/usr/bin/env bash
# make demo-window: the program's window (orvix window) plays the game page for
# a minute, pressed through the accessibility bus as a user presses it. One
# part a desktop, each on a private session of its own, each leaving
# screenshots (start, playing, end), the page's log and summary.txt in
# out/demo-window/DESKTOP/.
# Usage: tools/demo-window.sh [seconds] [desktop...]   (default: 60 s, every desktop)
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}; shift 2>/dev/null || true
[ -x dist-linux/orvix ] || { echo "demo-window: dist-linux/orvix is missing; run make build first" >&2; exit 2; }

# The X11 part: Xvfb 1280x1024 with openbox, the page in Chromium, the window beside it.
part_x11() { python3 tests/window/demo_window.py x11 out/demo-window/x11 "$seconds"; }

# The GNOME part: a headless GNOME Shell (Wayland), the page in Chromium full
# screen, the window over it; the screen shared in GNOME's dialog (the
# screenshots through the portal too).
part_gnome() {
  tools/with-gnome-wayland.sh python3 tests/window/demo_window.py gnome out/demo-window/gnome "$seconds"
}

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(x11 gnome)
status=0
for part in "${parts[@]}"; do
  declare -F "part_$part" >/dev/null || { echo "demo-window: no part named $part" >&2; exit 2; }
  rm -rf "out/demo-window/$part"; mkdir -p "out/demo-window/$part"
  echo "== demo-window: $part"
  "part_$part" || { echo "demo-window: the $part part failed" >&2; status=1; }
done
exit $status
