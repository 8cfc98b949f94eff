#!/usr/bin/env bash
# Inside a session of tools/with-gnome-wayland.sh, shows the portal doing what
# the program needs: a page in Chromium (native Wayland, full screen) gets the
# clicks sent through the portal's pointer after the user shares; a Cancel
# reaches the program as such; the top bar's stop ends the program's session.
# Usage: tools/with-gnome-wayland.sh tools/gnome-portal-check.sh [--runs N]
# Runs the share-and-click round N times (default 1), then one cancel and one
# stop, printing one line per round with its time; exits non-zero on the
# first round that fails.
set -uo pipefail
runs=1
[ "${1:-}" = "--runs" ] && { runs=$2; shift 2; }
[ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] ||
  { echo "gnome-portal-check: run it inside tools/with-gnome-wayland.sh" >&2; exit 2; }

readonly deadline_s=30
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/orvix-portal-check.XXXXXX)
server_pid=
browser_pid=
probe_pid=
user_pid=
keep=0

descendants() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    descendants "$child"
    echo "$child"
  done
}

alive() {
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) && [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Ends a process and everything below it by their ids; what is still there
# 5 s after SIGTERM gets SIGKILL.
stop_tree() {
  local top=$1 pids pid end
  pids="$(descendants "$top") $top"
  for pid in $pids; do kill "$pid" >/dev/null 2>&1; done
  end=$((SECONDS + 5))
  for pid in $pids; do
    while alive "$pid" && [ $SECONDS -lt $end ]; do sleep 0.05; done
    alive "$pid" && kill -KILL "$pid" >/dev/null 2>&1
  done
  wait "$top" 2>/dev/null
}

cleanup() {
  local pid
  for pid in "$user_pid" "$probe_pid" "$browser_pid" "$server_pid"; do
    [ -n "$pid" ] && stop_tree "$pid"
  done
  if [ "$keep" = 1 ]; then
    echo "gnome-portal-check: the page, its events and the logs are kept in $work" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'keep=1; exit 130' INT
trap 'keep=1; exit 143' TERM

fail() {
  keep=1
  echo "gnome-portal-check: $1" >&2
  for f in "${@:2}"; do echo "--- $f:" >&2; tail -n 30 "$work/$f" >&2; done
  exit 1
}

# Waits until the page has reported a line matching the pattern.
wait_event() {
  local what=$1 pattern=$2 end=$((SECONDS + deadline_s))
  until grep -qE "$pattern" "$work/events" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "$what: not within ${deadline_s} s" events browser.log user.log probe.log
    sleep 0.05
  done
}

# The page reports its size and every press and click to the server, which
# writes them to the events file, one per line.
cat >"$work/page.html" <<'EOF'
<!doctype html>
<html><body style="margin:0;background:#2a7f62;height:100vh">
<script>
function send(line) { fetch('/event?' + encodeURIComponent(line)).catch(() => {}); }
function size() { send(`size ${innerWidth} ${innerHeight} ${devicePixelRatio}`); }
addEventListener('resize', size);
addEventListener('pointerdown', e => send(`down ${e.clientX} ${e.clientY} ${e.button}`));
addEventListener('click', e => send(`click ${e.clientX} ${e.clientY}`));
requestAnimationFrame(() => requestAnimationFrame(size));
</script>
</body></html>
EOF
cat >"$work/server.py" <<'EOF'
import http.server, os, sys, urllib.parse
work = sys.argv[1]
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        path, _, query = self.path.partition('?')
        if path == '/event':
            with open(f'{work}/events', 'a') as f:
                f.write(urllib.parse.unquote(query) + '\n')
            body = b''
        else:
            body = open(f'{work}/page.html', 'rb').read()
        self.send_response(200)
        self.send_header('Content-Type', 'text/html')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(('127.0.0.1', 0), Handler)
with open(f'{work}/port.tmp', 'w') as f:
    f.write(str(server.server_port))
os.rename(f'{work}/port.tmp', f'{work}/port')
server.serve_forever()
EOF
/usr/bin/python3 "$work/server.py" "$work" >"$work/server.log" 2>&1 &
server_pid=$!
end=$((SECONDS + deadline_s))
until [ -s "$work/port" ]; do
  kill -0 "$server_pid" 2>/dev/null || fail "the page server ended before it listened" server.log
  [ $SECONDS -lt $end ] || fail "the page server listening: not within ${deadline_s} s" server.log
  sleep 0.05
done
port=$(cat "$work/port")

geometry=$(gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell/Introspect \
  -m org.freedesktop.DBus.Properties.Get org.gnome.Shell.Introspect ScreenSize 2>/dev/null |
  sed -nE 's/.*\(([0-9]+), ([0-9]+)\).*/\1 \2/p')
[ -n "$geometry" ] || fail "GNOME Shell did not tell the screen's size"
read -r width height <<<"$geometry"

chromium --ozone-platform=wayland --no-sandbox --no-first-run --no-default-browser-check \
  --disable-background-networking --disable-component-update --disable-sync \
  --password-store=basic --user-data-dir="$work/chromium" --kiosk "http://127.0.0.1:$port/" \
  >"$work/browser.log" 2>&1 &
browser_pid=$!
wait_event "the page in Chromium filling the ${width}x${height} screen" "^size $width $height 1\$"

round() {  # name user-action probe-args... ; sets round_status and round_s
  local name=$1 action=$2 start=$EPOCHREALTIME user_status probe_status
  shift 2
  "$here/gnome-portal-user.py" "$action" --deadline "$deadline_s" >"$work/user.log" 2>&1 &
  user_pid=$!
  "$here/gnome-portal-probe.py" --deadline "$deadline_s" --frame "$work/frame.png" "$@" >"$work/probe.log" 2>&1 &
  probe_pid=$!
  wait "$user_pid"; user_status=$?
  user_pid=
  if [ -n "${hold:-}" ]; then
    "$here/gnome-portal-user.py" stop --deadline "$deadline_s" >>"$work/user.log" 2>&1 ||
      fail "$name: the user's stop failed" user.log probe.log
  fi
  wait "$probe_pid"; probe_status=$?
  probe_pid=
  round_s=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  [ "$user_status" = 0 ] || fail "$name: the user's $action failed" user.log probe.log
  round_status=$probe_status
}

for ((i = 1; i <= runs; i++)); do
  x=$((100 + (i * 137) % (width - 200))) y=$((100 + (i * 89) % (height - 200)))
  round "round $i" share --click "$x,$y"
  [ "$round_status" = 0 ] || fail "round $i: the probe ended with $round_status" user.log probe.log
  wait_event "round $i: the page getting the click at $x,$y" "^click $x $y\$"
  grep -qE "^down $x $y 0\$" "$work/events" || fail "round $i: no left-button press at $x,$y" events
  echo "share and click $i: ${round_s} s ($(grep '^stream' "$work/probe.log"))"
done

round cancel cancel
[ "$round_status" = 3 ] || fail "cancel: the probe ended with $round_status, not 3 (cancelled)" user.log probe.log
echo "cancel: ${round_s} s"

hold=1
round stop share --hold "$deadline_s"
[ "$round_status" = 0 ] || fail "stop: the probe ended with $round_status" user.log probe.log
grep -q '^closed ' "$work/probe.log" || fail "stop: the session did not report Closed" probe.log
echo "stop from the top bar: ${round_s} s"
