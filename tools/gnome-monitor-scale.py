#!/usr/bin/python3
"""Shows or sets the scale of the monitors of a GNOME Wayland session (one of
tools/with-gnome-wayland.sh), as the desktop's own display settings do:
through mutter's org.gnome.Mutter.DisplayConfig on the session bus.

  gnome-monitor-scale.py show
      prints the current state as JSON: each monitor with its current mode,
      that mode's supported scales and preferred scale; each logical monitor
      with its place, scale and monitors; the layout mode
  gnome-monitor-scale.py set SCALE [--deadline S]
      gives every logical monitor the scale SCALE (say 2), keeping its place,
      transform and its monitors' current modes, for as long as the session
      lasts (mutter's temporary configuration: nothing is stored, and no
      "Keep these settings?" dialog is shown); then waits until mutter
      reports the new scale. A scale that a monitor's current mode does not
      support is refused before anything is changed: mutter offers a scale
      only while the monitor, divided by it, keeps at least 800x480 pixels'
      worth of area (1280x1024 offers 1 only; 1600x1200 also offers 2).

Exit status: 0 when done; 1 (with the reason on stderr) when the scale is not
supported, mutter refused it, or it did not show within the deadline."""

import argparse
import json
import sys
import time

from gi.repository import Gio, GLib

DC = "org.gnome.Mutter.DisplayConfig"
DC_PATH = "/org/gnome/Mutter/DisplayConfig"
TEMPORARY = 1
POLL_S = 0.05
CALL_MS = 25000


class Failed(Exception):
    pass


def log(message):
    print(f"gnome-monitor-scale: {message}", file=sys.stderr, flush=True)


def current_state(bus):
    """GetCurrentState as plain Python: the serial, the monitors, the logical
    monitors and the properties."""
    serial, monitors, logical, properties = bus.call_sync(
        DC, DC_PATH, DC, "GetCurrentState", None, GLib.VariantType("(ua((ssss)a(siiddada{sv})a{sv})"
                                                                    "a(iiduba(ssss)a{sv})a{sv})"),
        Gio.DBusCallFlags.NONE, CALL_MS, None).unpack()
    shown = {"serial": serial, "layoutMode": {1: "logical", 2: "physical"}.get(properties.get("layout-mode"), "logical"),
             "monitors": [], "logicalMonitors": []}
    for (connector, vendor, product, serial_number), modes, props in monitors:
        current = [m for m in modes if m[6].get("is-current")]
        monitor = {"connector": connector, "vendor": vendor, "product": product, "serial": serial_number,
                   "displayName": props.get("display-name"), "mode": None}
        if current:
            mode_id, width, height, refresh, preferred, supported, _ = current[0]
            monitor["mode"] = {"id": mode_id, "width": width, "height": height, "refresh": refresh,
                               "preferredScale": preferred, "supportedScales": list(supported)}
        shown["monitors"].append(monitor)
    for x, y, scale, transform, primary, members, _ in logical:
        shown["logicalMonitors"].append({"x": x, "y": y, "scale": scale, "transform": transform,
                                         "primary": primary, "monitors": [m[0] for m in members]})
    return shown


def supports(scales, scale):
    # Mutter's fractional scales are floats it computed; a whole one is exact.
    return any(abs(s - scale) < 1e-4 for s in scales)


def set_scale(bus, scale, deadline_s):
    state = current_state(bus)
    modes = {m["connector"]: m["mode"] for m in state["monitors"]}
    config = []
    for logical in state["logicalMonitors"]:
        monitors = []
        for connector in logical["monitors"]:
            mode = modes.get(connector)
            if mode is None:
                raise Failed(f"the monitor {connector} has no current mode")
            if not supports(mode["supportedScales"], scale):
                raise Failed(f"the monitor {connector} at {mode['width']}x{mode['height']} supports the scales "
                             f"{', '.join('%g' % s for s in mode['supportedScales'])}, not {scale:g}")
            monitors.append((connector, mode["id"], {}))
        config.append((logical["x"], logical["y"], scale, logical["transform"], logical["primary"], monitors))
    if not config:
        raise Failed("the desktop has no logical monitor")
    try:
        bus.call_sync(DC, DC_PATH, DC, "ApplyMonitorsConfig",
                      GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (state["serial"], TEMPORARY, config, {})),
                      None, Gio.DBusCallFlags.NONE, CALL_MS, None)
    except GLib.Error as e:
        raise Failed(f"mutter refused the scale {scale:g}: {e.message}") from None
    end = time.monotonic() + deadline_s
    while True:
        now = current_state(bus)
        if now["logicalMonitors"] and all(abs(l["scale"] - scale) < 1e-4 for l in now["logicalMonitors"]):
            return now
        if time.monotonic() >= end:
            raise Failed(f"the logical monitors at the scale {scale:g}: not within {deadline_s:g} s "
                         f"(now {[l['scale'] for l in now['logicalMonitors']]})")
        time.sleep(POLL_S)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=["show", "set"])
    parser.add_argument("scale", nargs="?", type=float, help="for set: the scale, say 2")
    parser.add_argument("--deadline", type=float, default=30.0,
                        help="seconds for the new scale to show (default 30)")
    args = parser.parse_args()
    if (args.action == "set") != (args.scale is not None):
        parser.error("set wants a SCALE, show none")
    try:
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        if args.action == "show":
            state = current_state(bus)
        else:
            state = set_scale(bus, args.scale, args.deadline)
            log(f"the scale is {args.scale:g}")
        print(json.dumps(state))
        return 0
    except Failed as e:
        log(f"{args.action}: {e}")
        return 1
    except GLib.Error as e:
        log(f"{args.action}: D-Bus: {e.message}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
