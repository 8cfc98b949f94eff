"""The window's tray icon, seen as a desktop's tray sees it: a watcher of our
own (tray_watcher.py) on the session's bus takes the item the program
registers when its window is minimized with MinimizeToTray:=1; the item's
properties and its menu are read over D-Bus, and the menu's items are
clicked with com.canonical.dbusmenu's Event, as a tray host clicks them.
Without any watcher the window stays minimized, as on a desktop without a tray.
Run with Debian's python3 (for gi)."""
import os
import queue
import subprocess
import sys
import threading
import time
import unittest

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_extras as wx  # noqa: E402
from window_extras import bs  # noqa: E402

WATCHER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tray_watcher.py")
EVENT_S = 20
ITEM_INTERFACE = "org.kde.StatusNotifierItem"
MENU_INTERFACE = "com.canonical.dbusmenu"


class Lines:
    """A process's output lines, read as they come."""

    def __init__(self, stream):
        self.queue = queue.Queue()
        self.seen = []
        threading.Thread(target=self.read, args=(stream,), daemon=True).start()

    def read(self, stream):
        for line in stream:
            self.queue.put(line.rstrip("\n"))
        self.queue.put(None)

    def wait_for(self, prefix, seconds, what):
        """The rest of the first new line that starts with `prefix`."""
        deadline = bs.Deadline(seconds)
        while True:
            try:
                line = self.queue.get(timeout=deadline.left())
            except queue.Empty:
                line = None
            if line is None:
                raise AssertionError("waited %g s for %s (the watcher said %s)" % (seconds, what, self.seen))
            self.seen.append(line)
            if line.startswith(prefix):
                return line[len(prefix):]


def label(text):
    return text.replace("&", "")


class TrayTest(unittest.TestCase):
    with_watcher = True

    def setUp(self):
        self.desktop = wx.Desktop()
        self.addCleanup(self.desktop.close)
        self.desktop.start()
        self.refusing = wx.RefusingPort()
        self.addCleanup(self.refusing.close)
        if self.with_watcher:
            watcher = self.desktop.processes.start(["/usr/bin/python3", WATCHER], env=self.desktop.env,
                                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.watcher = Lines(watcher.stdout)
            self.watcher.wait_for("ready", EVENT_S, "the tray watcher to own its name")
        self.bus = Gio.DBusConnection.new_for_address_sync(
            self.desktop.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.addCleanup(self.bus.close_sync, None)
        self.process = self.desktop.start_window({"ORVIX_TICKER_ADDRESS": self.refusing.address()},
                                                 settings={"MinimizeToTray": 1})
        self.window = self.desktop.wait_for_window(self.process)

    def call(self, service, path, interface, method, args, reply):
        return self.bus.call_sync(service, path, interface, method, args, GLib.VariantType(reply),
                                  Gio.DBusCallFlags.NONE, EVENT_S * 1000, None).unpack()

    def minimize(self):
        # The window manager's iconify, as its title bar's button asks for it.
        subprocess.run(["xdotool", "windowminimize", str(self.window)], env=self.desktop.env, check=True, timeout=30)

    def item_after_minimizing(self):
        """The item the window registers when minimized: (service, path)."""
        self.minimize()
        item = self.watcher.wait_for("registered ", EVENT_S, "the tray item to register after minimizing")
        service, _, path = item.partition("/")
        return service, "/" + path

    def properties(self, service, path):
        return self.call(service, path, "org.freedesktop.DBus.Properties", "GetAll",
                         GLib.Variant("(s)", (ITEM_INTERFACE,)), "(a{sv})")[0]

    def menu(self, service, menu_path):
        """The menu's items as [(id, label or "-" for a separator)]."""
        _, layout = self.call(service, menu_path, MENU_INTERFACE, "GetLayout",
                              GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
        items = []
        for child in layout[2]:
            number, props, _ = child
            if not props.get("visible", True):
                continue
            items.append((number, "-" if props.get("type") == "separator" else label(props.get("label", ""))))
        return items

    def click(self, service, menu_path, number):
        self.call(service, menu_path, MENU_INTERFACE, "Event",
                  GLib.Variant("(isvu)", (number, "clicked", GLib.Variant("s", ""), int(time.time()) & 0xFFFFFFFF)),
                  "()")

    def open_menu(self):
        service, path = self.item_after_minimizing()
        props = self.properties(service, path)
        self.assertIn("Corvana Orvix", str(props.get("ToolTip")))
        menu_path = props["Menu"]
        # A host asks the menu to get ready before showing it, as it is opened.
        self.call(service, menu_path, MENU_INTERFACE, "AboutToShow", GLib.Variant("(i)", (0,)), "(b)")
        items = self.menu(service, menu_path)
        return service, path, menu_path, items


class WithAWatcher(TrayTest):
    def test_minimized_window_goes_to_the_tray_with_its_menu(self):
        service, path, _, items = self.open_menu()
        self.assertEqual([text for _, text in items], ["Restore", "-", "Options", "-", "Exit"])
        props = self.properties(service, path)
        self.assertIn(props.get("Status"), ("Active", "NeedsAttention"))
        # In the tray, the window itself is gone from the screen.
        bs.wait_for("the window to leave the screen", lambda: not wx.visible_windows(self.desktop.env,
                                                                                     self.process.pid), EVENT_S)

    def test_exit_in_the_tray_menu_ends_the_program(self):
        service, _, menu_path, items = self.open_menu()
        exit_id = dict((text, number) for number, text in items)["Exit"]
        self.click(service, menu_path, exit_id)
        code = self.desktop.wait_for_exit(self.process, EVENT_S, "the program to end after Exit in the tray menu")
        self.assertEqual(code, 0, wx.exit_description(code))
        self.watcher.wait_for("unregistered ", EVENT_S, "the tray item to go with the program")

    def test_restore_in_the_tray_menu_shows_the_window_again(self):
        service, path, menu_path, items = self.open_menu()
        bs.wait_for("the window to leave the screen", lambda: not wx.visible_windows(self.desktop.env,
                                                                                     self.process.pid), EVENT_S)
        self.click(service, menu_path, dict((text, number) for number, text in items)["Restore"])
        bs.wait_for("the window on the screen again",
                    lambda: wx.visible_windows(self.desktop.env, self.process.pid), EVENT_S)
        # The icon leaves the tray: its item unregisters (or says it is passive).
        self.watcher.wait_for("unregistered ", EVENT_S, "the tray item to go once the window is back")
        self.assertIsNone(self.process.poll(), "the program ended: " + self.desktop.window_output())


class WithoutAnyTray(TrayTest):
    with_watcher = False

    def test_minimized_window_stays_minimized_and_the_program_runs(self):
        self.minimize()
        bs.wait_for("the window to be iconic", lambda: "Iconic" in wx.window_state(self.desktop.env, self.window),
                    EVENT_S)
        # For twenty times the program's pause before it would hide the window
        # in a tray, it stays iconic (not withdrawn) and the program runs on.
        deadline = bs.Deadline(2.0)
        while deadline.left() > 0:
            self.assertIsNone(self.process.poll(), "the program ended: " + self.desktop.window_output())
            self.assertIn("Iconic", wx.window_state(self.desktop.env, self.window))
            time.sleep(0.1)
        self.assertNotIn("Segmentation", self.desktop.window_output())


if __name__ == "__main__":
    unittest.main()
