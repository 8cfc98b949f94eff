#!/usr/bin/env bash
# Runs a command inside a private headless KDE Plasma Wayland session: a
# private session bus and runtime directory, PipeWire with WirePlumber, KWin
# on one virtual output, the desktop portal with only KDE's backend, and a
# stand-in for Plasma's panel (its system tray and notifications,
# tools/kde-panel.py). Every process started here, and whatever the bus and
# KWin started in turn, is stopped by its process id on every way out.
# Usage: tools/with-kde-wayland.sh [--width W --height H --scale S] command [args...]
# W x H is the output's size in logical pixels (default 1280x1024); the
# output has S times as many device pixels (S may be fractional: 1.5).
# The command sees WAYLAND_DISPLAY, XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS,
# XDG_SESSION_TYPE=wayland and XDG_CURRENT_DESKTOP=KDE, and no DISPLAY; and
# the output's ORVIX_KDE_WIDTH, ORVIX_KDE_HEIGHT and ORVIX_KDE_SCALE,
# ORVIX_KDE_NOTIFICATIONS (the file the panel writes each notification to, a
# JSON line each) and ORVIX_KDE_USER_KEYS (the program that presses keys as
# the user). The script exits with the command's status. The logs stay in a
# folder under /tmp (its path is printed) when something fails, and are
# removed otherwise.
# ORVIX_KDE_TIMING=1 prints how long each step of the start took;
# ORVIX_KDE_DEADLINE_S (default 60) is the time each step may take;
# ORVIX_KDE_TOOLS (default build/native/tools/kde) holds the two programs
# the build makes for this session: kde-user-keys and libkwin-frame-signal.so.
set -uo pipefail
# The services that the session bus starts are left to whoever adopts
# orphans; this script adopts them itself (it makes itself a child
# subreaper, then starts again as the same process), so that it can end them
# by their ids too.
if [ "${ORVIX_KDE_SUBREAPER:-}" != "$$" ]; then
  exec /usr/bin/python3 -c 'import ctypes, os, sys
if ctypes.CDLL(None).prctl(36, 1, 0, 0, 0) != 0:  # PR_SET_CHILD_SUBREAPER
    sys.exit("with-kde-wayland: cannot adopt the processes it starts (prctl)")
os.environ["ORVIX_KDE_SUBREAPER"] = str(os.getpid())
os.execv("/bin/bash", ["bash"] + sys.argv[1:])' "$0" "$@"
fi
unset ORVIX_KDE_SUBREAPER
here=$(cd "$(dirname "$0")" && pwd)
width=1280 height=1024 scale=1
while [ $# -gt 0 ]; do
  case "$1" in
    --width) width=$2; shift 2 ;;
    --height) height=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) break ;;
  esac
done
usage="usage: $0 [--width W --height H --scale S] command [args...]"
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
[[ "$width$height" =~ ^[0-9]+$ ]] || { echo "with-kde-wayland: --width and --height want whole numbers" >&2; exit 2; }
[[ "$scale" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "with-kde-wayland: --scale wants a number, not $scale" >&2; exit 2; }

readonly deadline_s=${ORVIX_KDE_DEADLINE_S:-60}
readonly python=/usr/bin/python3   # Debian's, for gi
tools=${ORVIX_KDE_TOOLS:-$here/../build/native/tools/kde}
tools=$(cd "$tools" 2>/dev/null && pwd -P) ||
  { echo "with-kde-wayland: no folder ${ORVIX_KDE_TOOLS:-build/native/tools/kde}: run make native first" >&2; exit 2; }
for f in kde-user-keys libkwin-frame-signal.so; do
  [ -e "$tools/$f" ] || { echo "with-kde-wayland: $tools/$f is missing: run make native first" >&2; exit 2; }
done
work=$(mktemp -d /tmp/orvix-kde.XXXXXX)
logs=$work/logs
run=$work/run
mkdir -p "$logs" "$run" "$work/home/config" "$work/home/data/applications" "$work/home/cache" \
  "$work/home/state" "$work/portals" "$work/bin"
chmod 700 "$run"
keep_logs=0
t0=$EPOCHREALTIME
started=()        # pids in the order they were started
cmd_pid=
kwin_pid=

session_name=with-kde-wayland
# shellcheck source=tools/desktop-session-steps.sh
. "$here/desktop-session-steps.sh"

# The command goes first, so that the desktop does not vanish beneath it;
# then KWin with what it started, before the bus and PipeWire that they use;
# then everything else below this script: what it started, and what the bus
# started and this script adopted.
cleanup() {
  local pid
  exec 9>&2 2>>"$logs/stop.log"
  for pid in "$cmd_pid" "$kwin_pid"; do
    # shellcheck disable=SC2046
    [ -n "$pid" ] && stop_pids $(below "$pid") "$pid"
  done
  # shellcheck disable=SC2046
  stop_pids $(below $$)
  wait 2>/dev/null
  if [ "$keep_logs" = 1 ]; then
    echo "$session_name: logs kept in $logs" >&9
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'keep_logs=1; exit 130' INT
trap 'keep_logs=1; exit 143' TERM

has_name() {
  [ "$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
        -m org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null)" = "(true,)" ]
}

# Reads one line from a program's pipe into the named variable, within the deadline.
read_ready() {  # variable fifo
  read -r -t "$deadline_s" "$1" <"$2"
}

# The services see only the session's own folders, so that nothing of the
# user's desktop settings leaks in and nothing is written to the user's home.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR=$run
export XDG_SESSION_TYPE=wayland
export XDG_CURRENT_DESKTOP=KDE
export XDG_SESSION_DESKTOP=KDE
export KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
export XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_CACHE_HOME=$work/home/cache XDG_STATE_HOME=$work/home/state
export XDG_DATA_DIRS=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
# The portal finds only KDE's backend: with GNOME's beside it, it would ask
# both, and start services of the other desktop.
cp /usr/share/xdg-desktop-portal/portals/kde.portal "$work/portals/" ||
  fail "no /usr/share/xdg-desktop-portal/portals/kde.portal (install xdg-desktop-portal-kde)"
export XDG_DESKTOP_PORTAL_DIR=$work/portals

# KWin offers its fake-input protocol to a program whose .desktop file asks
# for it, matched on the program's path: the user's keys come from there.
cat >"$work/home/data/applications/orvix-kde-user-keys.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Keys of the Orvix tests' user
Exec=$tools/kde-user-keys
NoDisplay=true
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
DESKTOP
export ORVIX_KDE_USER_KEYS=$tools/kde-user-keys

# The session bus activates the portals and the accessibility bus itself;
# they inherit its environment, and write to its log.
mkfifo "$work/bus.ready"
WAYLAND_DISPLAY=wayland-0 dbus-daemon --session --address="unix:path=$run/bus" --nofork --print-address=3 \
  3>"$work/bus.ready" >"$logs/session-bus.log" 2>&1 &
started+=($!)
session_bus_pid=$!
bus_address=
read_ready bus_address "$work/bus.ready"
[ -n "$bus_address" ] || fail "the session dbus-daemon listening: $(ended_or_late $session_bus_pid)" session-bus.log
mark "the session dbus-daemon"
export DBUS_SESSION_BUS_ADDRESS=$bus_address

pipewire >"$logs/pipewire.log" 2>&1 &
started+=($!)
wait_for "PipeWire (its socket $run/pipewire-0 answering)" $! pipewire.log pw-cli info 0

# WirePlumber links the screen-cast streams to their readers; it is ready once
# it has published the default-nodes metadata.
wireplumber >"$logs/wireplumber.log" 2>&1 &
started+=($!)
wait_for "WirePlumber (the PipeWire metadata \"default\")" $! wireplumber.log pw_has Metadata '"default"'

# The panel: the tray where the portal shows its item while it shares, and
# the notifications it sends when the sharing starts.
export ORVIX_KDE_NOTIFICATIONS=$work/notifications.jsonl
: >"$ORVIX_KDE_NOTIFICATIONS"
mkfifo "$work/panel.ready"
"$python" "$here/kde-panel.py" serve "$ORVIX_KDE_NOTIFICATIONS" >"$work/panel.ready" 2>"$logs/panel.log" &
started+=($!)
panel_ready=
read_ready panel_ready "$work/panel.ready"
[ "$panel_ready" = ready ] || fail "the panel (kde-panel.py serve): $(ended_or_late "${started[-1]}")" panel.log
mark "the panel's tray and notifications"

# KWin's packaged binary carries a file capability (cap_sys_resource) that an
# unprivileged container may not grant, so exec refuses it; a copy carries
# none. The virtual backend never emits the output change a real output emits
# after each frame, on which KWin records its screen casts:
# libkwin-frame-signal.so, loaded into this KWin alone, emits it.
cp /usr/bin/kwin_wayland "$work/bin/kwin_wayland" || fail "no /usr/bin/kwin_wayland (install kwin-wayland)"
LD_PRELOAD=$tools/libkwin-frame-signal.so "$work/bin/kwin_wayland" --virtual --no-lockscreen \
  --no-kactivities --width "$width" --height "$height" --scale "$scale" --socket wayland-0 \
  >"$logs/kwin.log" 2>&1 &
started+=($!)
kwin_pid=$!
wait_for "KWin's Wayland socket $run/wayland-0" $kwin_pid kwin.log test -S "$run/wayland-0"
wait_for "KWin's name org.kde.KWin on the session bus" $kwin_pid kwin.log has_name org.kde.KWin
export WAYLAND_DISPLAY=wayland-0

# The portal backend is a Qt program of this display; without these it
# starts with no display to open its windows on.
dbus-update-activation-environment WAYLAND_DISPLAY XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP=KDE \
  XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland \
  >>"$logs/session-bus.log" 2>&1 || fail "dbus-update-activation-environment failed" session-bus.log

# The portal's RemoteDesktop and ScreenCast interfaces appear once it has found
# the KDE backend; asking for their versions starts it.
portal_version() {
  gdbus call --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop \
    -m org.freedesktop.DBus.Properties.Get "org.freedesktop.portal.$1" version 2>/dev/null |
    grep -q uint32
}
for iface in RemoteDesktop ScreenCast; do
  wait_for "the portal's $iface interface (org.freedesktop.portal.Desktop)" $session_bus_pid \
    session-bus.log portal_version $iface
done
[ "${ORVIX_KDE_TIMING:-0}" = 1 ] && cat "$logs/timing.log" >&2

export ORVIX_KDE_WIDTH=$width ORVIX_KDE_HEIGHT=$height ORVIX_KDE_SCALE=$scale

"$@" <&0 &
cmd_pid=$!
wait "$cmd_pid"
status=$?
cmd_pid=
[ "$status" = 0 ] || keep_logs=1
exit "$status"
