"""A StatusNotifierWatcher of our own on the session bus named in
DBUS_SESSION_BUS_ADDRESS, for a test that wants to see the tray icons a
program shows: it owns org.kde.StatusNotifierWatcher, says a host is there,
keeps the items registered with it and forgets each when its bus name goes.
It prints "ready" once the name is its own, then one line for each change:
"registered SERVICE/PATH" and "unregistered SERVICE/PATH".
Usage: /usr/bin/python3 tray_watcher.py   (ends on SIGTERM or SIGINT)"""
import signal
import sys

from gi.repository import Gio, GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
INTERFACE = """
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
  </interface>
</node>
"""


class Watcher:
    def __init__(self, connection):
        self.connection = connection
        self.items = {}  # "service/path" -> the bus name that owns it
        info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
        connection.register_object(PATH, info, self.on_call, self.on_get_property, None)
        connection.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                                    "/org/freedesktop/DBus", None, Gio.DBusSignalFlags.NONE, self.on_owner_changed)

    def say(self, line):
        print(line, flush=True)

    def emit(self, signal_name, item):
        self.connection.emit_signal(None, PATH, NAME, signal_name, GLib.Variant("(s)", (item,)))

    def on_call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            service = parameters.unpack()[0]
            # An item names its bus name, or only its object path (then the
            # caller's bus name is the service), as the KDE watcher takes it.
            if service.startswith("/"):
                item, owner = sender + service, sender
            else:
                item, owner = service + "/StatusNotifierItem", service
            if item not in self.items:
                self.items[item] = owner
                self.say("registered " + item)
                self.emit("StatusNotifierItemRegistered", item)
            invocation.return_value(None)
        elif method == "RegisterStatusNotifierHost":
            invocation.return_value(None)
        else:
            invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)

    def on_get_property(self, connection, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", sorted(self.items))
        if name == "IsStatusNotifierHostRegistered":
            return GLib.Variant("b", True)
        if name == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None

    def on_owner_changed(self, connection, sender, path, interface, signal_name, parameters):
        name, old, new = parameters.unpack()
        if new:
            return
        for item, owner in list(self.items.items()):
            if owner in (name, old):
                del self.items[item]
                self.say("unregistered " + item)
                self.emit("StatusNotifierItemUnregistered", item)


def main():
    loop = GLib.MainLoop()
    connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    watcher = Watcher(connection)

    def acquired(*_):
        watcher.say("ready")

    def lost(*_):
        print("could not own " + NAME, file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name_on_connection(connection, NAME, Gio.BusNameOwnerFlags.DO_NOT_QUEUE, acquired, lost)
    for number in (signal.SIGTERM, signal.SIGINT):
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, number, loop.quit)
    loop.run()


if __name__ == "__main__":
    main()
