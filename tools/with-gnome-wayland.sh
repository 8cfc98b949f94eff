#!/usr/bin/env bash
# Runs a command inside a private headless GNOME Wayland session: a private
# system bus with a stand-in logind, a private session bus and runtime
# directory, PipeWire with WirePlumber, and GNOME Shell on one virtual monitor,
# out of the Overview and with the desktop portals reachable on the session bus.
# Every process started here, and whatever the buses and the shell started in
# turn, is stopped by its process id on every way out.
# Usage: tools/with-gnome-wayland.sh [--monitor WxH] [--layout physical|logical] command [args...]
# --layout logical lays the monitors out in logical pixels, as mutter's
# "scale-monitor-framebuffer" (the fractional scaling switch) does; the
# default, physical, is GNOME's own default.
# The command sees WAYLAND_DISPLAY, XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS,
# XDG_SESSION_TYPE=wayland and XDG_CURRENT_DESKTOP=GNOME (and the private
# system bus in DBUS_SYSTEM_BUS_ADDRESS, the session's settings folder in
# ORVIX_GNOME_CONFIG_HOME, the shell's process id in ORVIX_GNOME_SHELL_PID),
# and no DISPLAY; the script exits with the
# command's status. The logs stay in a folder under /tmp (its path is
# printed) when something fails, and are removed otherwise.
# ORVIX_GNOME_TIMING=1 prints how long each step of the start took;
# ORVIX_GNOME_DEADLINE_S (default 60) is the time each step may take.
set -uo pipefail
# The services that the session bus starts are left to whoever adopts
# orphans; this script adopts them itself (it makes itself a child
# subreaper, then starts again as the same process), so that it can end them
# by their ids too.
if [ "${ORVIX_GNOME_SUBREAPER:-}" != "$$" ]; then
  exec /usr/bin/python3 -c 'import ctypes, os, sys
if ctypes.CDLL(None).prctl(36, 1, 0, 0, 0) != 0:  # PR_SET_CHILD_SUBREAPER
    sys.exit("with-gnome-wayland: cannot adopt the processes it starts (prctl)")
os.environ["ORVIX_GNOME_SUBREAPER"] = str(os.getpid())
os.execv("/bin/bash", ["bash"] + sys.argv[1:])' "$0" "$@"
fi
unset ORVIX_GNOME_SUBREAPER
monitor=1280x1024
layout=physical
while [ $# -gt 0 ]; do
  case "$1" in
    --monitor) monitor=$2; shift 2 ;;
    --layout) layout=$2; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: $0 [--monitor WxH] [--layout physical|logical] command [args...]" >&2; exit 2; }
[[ "$monitor" =~ ^[0-9]+x[0-9]+$ ]] || { echo "with-gnome-wayland: --monitor wants WxH, not $monitor" >&2; exit 2; }
[[ "$layout" =~ ^(physical|logical)$ ]] || { echo "with-gnome-wayland: --layout wants physical or logical, not $layout" >&2; exit 2; }

readonly deadline_s=${ORVIX_GNOME_DEADLINE_S:-60}
readonly python=/usr/bin/python3   # Debian's, for dbusmock and gi
work=$(mktemp -d /tmp/orvix-gnome.XXXXXX)
logs=$work/logs
run=$work/run
mkdir -p "$logs" "$run" "$work/home/config" "$work/home/data" "$work/home/cache" "$work/home/state"
chmod 700 "$run"
keep_logs=0
t0=$EPOCHREALTIME
started=()        # pids in the order they were started
cmd_pid=
devices_pid=
shell_pid=

session_name=with-gnome-wayland
# shellcheck source=tools/desktop-session-steps.sh
. "$(dirname "$0")/desktop-session-steps.sh"

# The command goes first, so that the desktop does not vanish beneath it;
# then the shell and the session's keyboard and mouse, before the buses and
# PipeWire that they use; then everything else below this script: what it
# started, and what the buses started and this script adopted.
cleanup() {
  local pid
  # What the ending processes say on their way out (GNOME Shell 43 now and
  # then crashes when it is told to end) goes to the log, not to the caller.
  exec 9>&2 2>>"$logs/stop.log"
  for pid in "$cmd_pid" "$devices_pid" "$shell_pid"; do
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

# Starts a dbus-daemon (the command line after the name, which may begin with
# env) and sets bus_address once it listens.
bus_address=
start_bus() {
  local name=$1
  shift
  mkfifo "$work/$name.ready"
  "$@" --nofork --print-address=3 3>"$work/$name.ready" >"$logs/$name.log" 2>&1 &
  started+=($!)
  bus_address=
  read -r -t "$deadline_s" bus_address <"$work/$name.ready"
  [ -n "$bus_address" ] || fail "the $name dbus-daemon listening: $(ended_or_late "${started[-1]}")" "$name.log"
  mark "the $name dbus-daemon"
}

has_name() {  # bus-option name
  [ "$(gdbus call "$1" -d org.freedesktop.DBus -o /org/freedesktop/DBus \
        -m org.freedesktop.DBus.NameHasOwner "$2" 2>/dev/null)" = "(true,)" ]
}

shell_property() {
  gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell \
    -m org.freedesktop.DBus.Properties.Get org.gnome.Shell "$1" 2>/dev/null
}

overview_is() { [ "$(shell_property OverviewActive)" = "(<$1>,)" ]; }

# The services see only the session's own folders, so that nothing of the
# user's desktop settings leaks in and nothing is written to the user's home.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
# The portal finds only GNOME's backends (its own and the shell's, and GTK's
# for what those lack): with KDE's installed beside them it would start KDE's too,
# which outlives the session.
mkdir -p "$work/portals"
for portal in gnome gnome-shell gtk; do
  [ -f "/usr/share/xdg-desktop-portal/portals/$portal.portal" ] &&
    cp "/usr/share/xdg-desktop-portal/portals/$portal.portal" "$work/portals/"
done
export XDG_DESKTOP_PORTAL_DIR=$work/portals
export XDG_RUNTIME_DIR=$run
export XDG_SESSION_TYPE=wayland
export XDG_CURRENT_DESKTOP=GNOME
export XDG_SESSION_DESKTOP=gnome
svc_env=(XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
         XDG_CACHE_HOME="$work/home/cache" XDG_STATE_HOME="$work/home/state")

# The system bus with nothing on it but a stand-in logind, which GNOME Shell
# asks about its session and seat.
cat >"$work/system.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
EOF
start_bus system-bus dbus-daemon --config-file="$work/system.conf"
export DBUS_SYSTEM_BUS_ADDRESS=$bus_address
"$python" -m dbusmock --system --template logind >"$logs/logind.log" 2>&1 &
started+=($!)
wait_for "the stand-in logind (org.freedesktop.login1 on the system bus)" $! logind.log \
  has_name --system org.freedesktop.login1

# The session bus activates the portals, dconf and the accessibility bus
# itself; they inherit its environment, and write to its log.
start_bus session-bus env "${svc_env[@]}" WAYLAND_DISPLAY=wayland-0 \
  dbus-daemon --session --address="unix:path=$run/bus"
export DBUS_SESSION_BUS_ADDRESS=$bus_address
session_bus_pid=${started[-1]}

env "${svc_env[@]}" pipewire >"$logs/pipewire.log" 2>&1 &
started+=($!)
wait_for "PipeWire (its socket $run/pipewire-0 answering)" $! pipewire.log pw-cli info 0

# WirePlumber links the screen-cast streams to their readers; it is ready once
# it has published the default-nodes metadata.
env "${svc_env[@]}" wireplumber >"$logs/wireplumber.log" 2>&1 &
started+=($!)
wait_for "WirePlumber (the PipeWire metadata \"default\")" $! wireplumber.log \
  pw_has Metadata '"default"'

# The desktop's settings for a session nobody watches: no notification
# banners over the pages (without a user's input they would stay on screen),
# no animations to wait for, no Overview when a click lands in the top-left
# corner, no blanking or locking when idle, no picture to load.
settings_set() {
  env "${svc_env[@]}" gsettings set "$@" >>"$logs/session-bus.log" 2>&1 ||
    fail "gsettings set $* failed" session-bus.log
}
settings_set org.gnome.desktop.notifications show-banners false
settings_set org.gnome.desktop.interface enable-animations false
settings_set org.gnome.desktop.interface enable-hot-corners false
settings_set org.gnome.desktop.session idle-delay 0
# A plain colour behind the windows: the picture can take the shell's start
# with it (loading Debian's WebP picture failed, now and then only after
# minutes, and the shell waits for it before it counts as started).
settings_set org.gnome.desktop.background picture-options none
settings_set org.gnome.desktop.screensaver lock-enabled false
if [ "$layout" = logical ]; then
  settings_set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
fi

# Without a display manager the shell would tell, in a banner over the top of
# the screen, that it cannot lock the screen; it tells that once per user.
mkdir -p "$work/home/data/gnome-shell"
touch "$work/home/data/gnome-shell/lock-warning-shown"
env "${svc_env[@]}" gnome-shell --headless --wayland --no-x11 --wayland-display wayland-0 \
  --virtual-monitor "$monitor" >"$logs/gnome-shell.log" 2>&1 &
started+=($!)
shell_pid=$!
wait_for "GNOME Shell's Wayland socket $run/wayland-0" $shell_pid gnome-shell.log test -S "$run/wayland-0"
for name in org.gnome.Shell org.gnome.Mutter.RemoteDesktop org.gnome.Mutter.ScreenCast; do
  wait_for "GNOME Shell's name $name on the session bus" $shell_pid gnome-shell.log has_name --session $name
done
export WAYLAND_DISPLAY=wayland-0

# The shell opens the Overview at the end of its start-up; the session leaves
# it only after that, or the start-up would open it again.
wait_for "GNOME Shell opening the Overview at start-up" $shell_pid gnome-shell.log overview_is true
gdbus call --session -d org.gnome.Shell -o /org/gnome/Shell -m org.freedesktop.DBus.Properties.Set \
  org.gnome.Shell OverviewActive '<false>' >/dev/null ||
  fail "GNOME Shell refused to leave the Overview" gnome-shell.log
wait_for "GNOME Shell leaving the Overview" $shell_pid gnome-shell.log overview_is false

# The portal backend opens its dialogs on this display; without these it
# starts with no display to open them on.
dbus-update-activation-environment WAYLAND_DISPLAY XDG_RUNTIME_DIR XDG_CURRENT_DESKTOP=GNOME \
  >>"$logs/session-bus.log" 2>&1 || fail "dbus-update-activation-environment failed" session-bus.log

# The portal's RemoteDesktop and ScreenCast interfaces appear once it has found
# the GNOME backend; asking for their versions starts it.
portal_version() {
  gdbus call --session -d org.freedesktop.portal.Desktop -o /org/freedesktop/portal/desktop \
    -m org.freedesktop.DBus.Properties.Get "org.freedesktop.portal.$1" version 2>/dev/null |
    grep -q uint32
}
for iface in RemoteDesktop ScreenCast; do
  wait_for "the portal's $iface interface (org.freedesktop.portal.Desktop)" $session_bus_pid \
    session-bus.log portal_version $iface
done

# A keyboard and a mouse, plugged in for the whole session: without them the
# first key or click of each portal session would be lost.
mkfifo "$work/devices.ready"
"$python" "$(dirname "$0")/gnome-portal-user.py" devices >"$work/devices.ready" 2>"$logs/devices.log" &
started+=($!)
devices_pid=$!
devices_ready=
read -r -t "$deadline_s" devices_ready <"$work/devices.ready"
[ "$devices_ready" = ready ] ||
  fail "the session's keyboard and mouse (gnome-portal-user.py devices): $(ended_or_late "${started[-1]}")" devices.log
mark "the session's keyboard and mouse"
# ORVIX_GNOME_TIMING=1 shows how long each step of the start took.
[ "${ORVIX_GNOME_TIMING:-0}" = 1 ] && cat "$logs/timing.log" >&2

# The desktop's settings live in the session's own dconf database; a command
# changes them (say the keyboard layout) with
# XDG_CONFIG_HOME=$ORVIX_GNOME_CONFIG_HOME gsettings set ...
export ORVIX_GNOME_CONFIG_HOME=$work/home/config
# The bench counts the shell's CPU time from /proc/$ORVIX_GNOME_SHELL_PID/stat.
export ORVIX_GNOME_SHELL_PID=$shell_pid
"$@" <&0 &
cmd_pid=$!
wait "$cmd_pid"
status=$?
cmd_pid=
[ "$status" = 0 ] || keep_logs=1
exit "$status"
