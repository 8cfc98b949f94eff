#!/usr/bin/env bash
# Starts the programs under Wine (the game host, if built, then Orvix), waits for
# them to draw, and saves a screenshot of the whole display to out/demo.png.
set -uo pipefail
cd "$(dirname "$0")/.."
mkdir -p out

if [ "${1:-}" != "--inside" ]; then
  exec tools/with-wine.sh bash tools/demo.sh --inside
fi

shot="$PWD/out/demo.png"
pids=()
started=0
for exe in dist/orvix-gamehost.exe dist/Orvix.exe; do
  if [ -f "$exe" ]; then
    if [ "$exe" = dist/orvix-gamehost.exe ]; then
      wine "$exe" --x 250 --y 40 >/dev/null 2>&1 &   # beside the main window, which opens at the top left
    else
      wine "$exe" >/dev/null 2>&1 &
    fi
    pids+=($!)
    echo "demo: started $exe"
    sleep 2   # let the game host's window come up first
  fi
done

sleep 4
for pid in "${pids[@]}"; do
  if kill -0 "$pid" 2>/dev/null; then started=$((started + 1)); fi
done

import -window root "$shot" && echo "demo: screenshot at $shot"
if [ -f dist/orvix-scan.exe ]; then
  echo "demo: what the program's locator and reader see (orvix-scan):"
  wine dist/orvix-scan.exe --cycles 12 2>/dev/null | tr -d '\r'
fi
echo "demo: top-level windows:"
xwininfo -root -children 2>/dev/null | sed -nE 's/^ +(0x[0-9a-f]+) "([^"]+)".*/  \2/p'

# with-wine.sh stops the wineserver, and with it the programs, on its way out.
if [ "${#pids[@]}" -gt 0 ] && [ "$started" -eq "${#pids[@]}" ]; then
  echo "demo: $started program(s) running"
  exit 0
fi
echo "demo: not every program was still running ($started of ${#pids[@]})" >&2
exit 1
