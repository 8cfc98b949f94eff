#!/usr/bin/python3
"""The parts of Plasma's panel that a KDE Wayland session of
tools/with-kde-wayland.sh needs, and the user's clicks in them.

  kde-panel.py serve NOTIFICATIONS_LOG
      stands in for the panel: the system tray (org.kde.StatusNotifierWatcher,
      with a host registered, so that programs show their tray items there
      and not in a fallback window) and the notifications
      (org.freedesktop.Notifications: each one is written to
      NOTIFICATIONS_LOG as a JSON line of app, summary and body, as the
      panel's popup would show it). Prints "ready" once both names are
      owned, and runs until it is ended.
  kde-panel.py end [--deadline S]
      ends the screen sharing as the user does: opens the context menu of
      the portal's tray item and clicks its "End" entry, through the item's
      D-Bus menu (com.canonical.dbusmenu) as the panel does; then waits for
      the item to leave the tray.
  kde-panel.py items
      prints the tray's items, one a line: bus name, title and menu labels.

Exit status: 0 when done; 1 (the reason on stderr) when something did not
happen within the deadline."""

import argparse
import json
import sys
import time

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
NOTIFICATIONS = "org.freedesktop.Notifications"
CALL_MS = 10000
POLL_S = 0.05
# The portal's tray item while it shares the screen and the input (KDE's
# portal 5.27 calls it so), and its menu entry.
SHARING_TITLES = ("Remote Desktop",)
END_LABEL = "End"

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
    <signal name="StatusNotifierHostUnregistered"/>
  </interface>
</node>"""

NOTIFICATIONS_XML = """
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg name="app_name" type="s" direction="in"/>
      <arg name="replaces_id" type="u" direction="in"/>
      <arg name="app_icon" type="s" direction="in"/>
      <arg name="summary" type="s" direction="in"/>
      <arg name="body" type="s" direction="in"/>
      <arg name="actions" type="as" direction="in"/>
      <arg name="hints" type="a{sv}" direction="in"/>
      <arg name="expire_timeout" type="i" direction="in"/>
      <arg name="id" type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg name="id" type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg name="name" type="s" direction="out"/>
      <arg name="vendor" type="s" direction="out"/>
      <arg name="version" type="s" direction="out"/>
      <arg name="spec_version" type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg name="id" type="u"/><arg name="reason" type="u"/></signal>
    <signal name="ActionInvoked"><arg name="id" type="u"/><arg name="action_key" type="s"/></signal>
  </interface>
</node>"""


class Failed(Exception):
    pass


def log(message):
    print(f"kde-panel: {message}", file=sys.stderr, flush=True)


class Panel:
    """The tray's watcher and host, and the notifications' server."""

    def __init__(self, bus, notifications_log):
        self.bus = bus
        self.items = []  # "bus-name/object-path", as the tray keeps them
        self.owners = {}  # item -> its unique bus name
        self.notifications_log = notifications_log
        self.next_id = 1
        watcher = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML).interfaces[0]
        notifications = Gio.DBusNodeInfo.new_for_xml(NOTIFICATIONS_XML).interfaces[0]
        bus.register_object("/StatusNotifierWatcher", watcher, self.on_watcher_call, self.on_watcher_get, None)
        bus.register_object("/org/freedesktop/Notifications", notifications, self.on_notifications_call, None, None)
        # An item whose program ends leaves the tray.
        bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                             "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE, self.on_owner_changed)

    def emit(self, name, args=None):
        self.bus.emit_signal(None, "/StatusNotifierWatcher", WATCHER, name, args)

    def on_watcher_call(self, bus, sender, path, iface, method, params, invocation):
        if method == "RegisterStatusNotifierItem":
            service = params.unpack()[0]
            # An item names its bus name, or only its object path on the caller's.
            item = service if not service.startswith("/") else sender + service
            if "/" not in item:
                item += "/StatusNotifierItem"
            if item not in self.items:
                self.items.append(item)
                self.owners[item] = sender
                self.emit("StatusNotifierItemRegistered", GLib.Variant("(s)", (item,)))
        invocation.return_value(None)

    def on_watcher_get(self, bus, sender, path, iface, prop):
        return {"RegisteredStatusNotifierItems": GLib.Variant("as", self.items),
                "IsStatusNotifierHostRegistered": GLib.Variant("b", True),
                "ProtocolVersion": GLib.Variant("i", 0)}.get(prop)

    def on_owner_changed(self, bus, sender, path, iface, signal, params):
        name, old, new = params.unpack()
        if new:
            return
        for item in [i for i in self.items if self.owners.get(i) == name or i.split("/", 1)[0] == name]:
            self.items.remove(item)
            self.owners.pop(item, None)
            self.emit("StatusNotifierItemUnregistered", GLib.Variant("(s)", (item,)))

    def on_notifications_call(self, bus, sender, path, iface, method, params, invocation):
        if method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["body", "actions", "icon-static"],)))
        elif method == "GetServerInformation":
            invocation.return_value(GLib.Variant("(ssss)", ("Plasma", "KDE", "5.27", "1.2")))
        elif method == "Notify":
            app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
            number = replaces or self.next_id
            self.next_id = max(self.next_id, number) + 1
            with open(self.notifications_log, "a") as f:
                f.write(json.dumps({"app": app, "summary": summary, "body": body, "icon": icon}) + "\n")
            invocation.return_value(GLib.Variant("(u)", (number,)))
        else:  # CloseNotification
            invocation.return_value(None)


def serve(notifications_log):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    Panel(bus, notifications_log)
    loop = GLib.MainLoop()
    owned = set()

    def acquired(connection, name):
        owned.add(name)
        if len(owned) == 2:
            print("ready", flush=True)

    def lost(connection, name):
        log(f"the name {name} is another's")
        loop.quit()

    for name in (WATCHER, NOTIFICATIONS):
        Gio.bus_own_name_on_connection(bus, name, Gio.BusNameOwnerFlags.DO_NOT_QUEUE, acquired, lost)
    loop.run()
    return 1


def call(bus, name, path, iface, method, args=None):
    result = bus.call_sync(name, path, iface, method, args, None, Gio.DBusCallFlags.NONE, CALL_MS, None)
    return result.unpack() if result is not None else ()


def get(bus, name, path, iface, prop):
    return call(bus, name, path, "org.freedesktop.DBus.Properties", "Get", GLib.Variant("(ss)", (iface, prop)))[0]


def tray_items(bus):
    return get(bus, WATCHER, "/StatusNotifierWatcher", WATCHER, "RegisteredStatusNotifierItems")


def split_item(item):
    name, _, path = item.partition("/")
    return name, "/" + path if path else "/StatusNotifierItem"


def menu_entries(bus, name, menu_path):
    """The menu's top entries as (id, label without its accelerator mark),
    asked as the panel does when the user opens the menu."""
    call(bus, name, menu_path, MENU, "AboutToShow", GLib.Variant("(i)", (0,)))
    _, layout = call(bus, name, menu_path, MENU, "GetLayout", GLib.Variant("(iias)", (0, 1, [])))
    entries = []
    for child in layout[2]:
        number, props, _ = child
        if props.get("visible", True) and props.get("type", "standard") != "separator":
            entries.append((number, props.get("label", "").replace("&", ""), props.get("enabled", True)))
    return entries


def describe(bus, item):
    name, path = split_item(item)
    try:
        title = get(bus, name, path, ITEM, "Title")
        menu = get(bus, name, path, ITEM, "Menu")
        labels = [label for _, label, _ in menu_entries(bus, name, menu)]
    except GLib.Error as e:
        return f"{item}: {e.message}"
    return f"{item}: {title!r} menu {labels}"


def end(deadline_s):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    end_at = time.monotonic() + deadline_s
    # The item appears once the portal has started the sharing.
    while True:
        found = None
        for item in tray_items(bus):
            name, path = split_item(item)
            try:
                if get(bus, name, path, ITEM, "Title") in SHARING_TITLES:
                    found = item
                    break
            except GLib.Error:
                continue  # it left meanwhile
        if found:
            break
        if time.monotonic() >= end_at:
            raise Failed("the portal's tray item: not within %g s; the tray has: %s"
                         % (deadline_s, "; ".join(describe(bus, i) for i in tray_items(bus)) or "nothing"))
        time.sleep(POLL_S)
    name, path = split_item(found)
    menu = get(bus, name, path, ITEM, "Menu")
    entries = [e for e in menu_entries(bus, name, menu) if e[1] == END_LABEL and e[2]]
    if not entries:
        raise Failed(f"no {END_LABEL} entry in the menu of {describe(bus, found)}")
    timestamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
    call(bus, name, menu, MENU, "Event", GLib.Variant("(isvu)", (entries[0][0], "clicked",
                                                                   GLib.Variant("i", 0), timestamp)))
    log(f"clicked {END_LABEL} in the menu of {found}")
    while found in tray_items(bus):
        if time.monotonic() >= end_at:
            raise Failed(f"the tray item {found} leaving the tray after {END_LABEL}: not within {deadline_s:g} s")
        time.sleep(POLL_S)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=["serve", "end", "items"])
    parser.add_argument("notifications_log", nargs="?")
    parser.add_argument("--deadline", type=float, default=60.0)
    args = parser.parse_args()
    try:
        if args.action == "serve":
            if not args.notifications_log:
                parser.error("serve wants the notifications' log file")
            return serve(args.notifications_log)
        if args.action == "items":
            bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            for item in tray_items(bus):
                print(describe(bus, item))
            return 0
        return end(args.deadline)
    except Failed as e:
        log(str(e))
        return 1
    except GLib.Error as e:
        log(f"D-Bus: {e.message}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
