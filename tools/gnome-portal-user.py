#!/usr/bin/python3
"""Plays the user's part of the GNOME screen-sharing portal inside a session
of tools/with-gnome-wayland.sh.

  gnome-portal-user.py share  [--deadline S]   waits for the portal's dialog,
      keeps a monitor selected, switches on "Allow remote interaction" (for
      the remote-desktop dialog) and presses Share
  gnome-portal-user.py cancel [--deadline S]   waits for the dialog and
      presses Cancel
  gnome-portal-user.py stop   [--deadline S]   ends all sharing as the user
      does: a click on the top bar's "Stop Screen Sharing" button (through
      the Overview when a full-screen window hides the top bar)
  gnome-portal-user.py devices                 keeps a keyboard and a mouse
      plugged in until it is ended (tools/with-gnome-wayland.sh runs it)

Like a user, it acts only through the keyboard and the pointer: it drives
them through GNOME's own org.gnome.Mutter.RemoteDesktop on the session bus.
It sees the dialog through the accessibility bus (AT-SPI): which window is
open and focused, which control has the keyboard focus, whether the switch
is on, whether a monitor is selected. Every key it sends is followed by a
wait for the change it should make, so a key that went nowhere is noticed
and sent again, and a layout change in the dialog cannot make it press the
wrong control. Only keys found in every keyboard layout are used (Tab,
space, Return, Shift).

Exit status: 0 when done; 1 (with the reason on stderr) when something did
not happen within the deadline."""

import argparse
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
PORTAL_APP = "xdg-desktop-portal-gnome"
KEY_TAB, KEY_SPACE, KEY_RETURN, KEY_SHIFT, KEY_ESCAPE, KEY_SUPER = 0xFF09, 0x20, 0xFF0D, 0xFFE1, 0xFF1B, 0xFFEB
BTN_LEFT = 0x110
POLL_S = 0.05
# How long one key may take to show its effect before it counts as lost.
KEY_EFFECT_S = 3.0


class Failed(Exception):
    pass


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds
        self.seconds = seconds

    def left(self):
        return self.end - time.monotonic()


def wait_until(what, check, deadline, limit=None):
    """Polls check() until it returns something true and returns that; raises
    Failed naming what was waited for when the deadline (or the shorter
    limit, then returning None instead) passes first."""
    end = deadline.end if limit is None else min(deadline.end, time.monotonic() + limit)
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() >= end:
            if limit is not None and time.monotonic() < deadline.end:
                return None
            raise Failed(f"{what}: not within {deadline.seconds:g} s")
        time.sleep(POLL_S)


def log(message):
    print(f"gnome-portal-user: {message}", file=sys.stderr, flush=True)


class Desktop:
    """A keyboard and a pointer of the session's own remote-desktop service."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.closed = False
        self.path = self._call(RD, "/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession")[0]
        session_id = self._call(RD, self.path, "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", (RD + ".Session", "SessionId")))[0]
        # Absolute pointer positions are given in a stream's coordinates; the
        # primary monitor's stream is the screen's (it is never read).
        cast = self._call(SC, "/org/gnome/Mutter/ScreenCast", SC, "CreateSession",
                          GLib.Variant("(a{sv})", ({"remote-desktop-session-id":
                                                    GLib.Variant("s", session_id)},)))[0]
        self.stream = self._call(SC, cast, SC + ".Session", "RecordMonitor",
                                 GLib.Variant("(sa{sv})", ("", {})))[0]
        self.bus.signal_subscribe(RD, RD + ".Session", "Closed", self.path, None,
                                  Gio.DBusSignalFlags.NONE, self._on_closed)
        self._call(RD, self.path, RD + ".Session", "Start")

    def _on_closed(self, *args):
        self.closed = True

    def _call(self, name, path, iface, method, args=None):
        result = self.bus.call_sync(name, path, iface, method, args, None,
                                    Gio.DBusCallFlags.NONE, 10000, None)
        return result.unpack() if result is not None else ()

    def _session(self, method, signature, *args):
        self._call(RD, self.path, RD + ".Session", method, GLib.Variant(signature, args))

    def key(self, keysym):
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, True)
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, False)

    def move(self, x, y):
        self._session("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def click(self, x, y):
        self.move(x, y)
        self._session("NotifyPointerButton", "(ib)", BTN_LEFT, True)
        try:
            self._session("NotifyPointerButton", "(ib)", BTN_LEFT, False)
        except GLib.Error:
            # A press on the top bar's stop ends this session too, before
            # the release; the release goes with the session's devices.
            self.pump()
            if not self.closed:
                raise

    def pump(self):
        """Delivers the signals that arrived (the session's Closed)."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def stop(self):
        self.pump()
        if not self.closed:
            try:
                self._session("Stop", "()")
            except GLib.Error:
                pass  # it closed meanwhile


def states(accessible):
    try:
        return {Atspi.StateType(s).value_nick for s in accessible.get_state_set().get_states()}
    except GLib.Error:
        return set()  # gone


def walk(accessible, found):
    found.append(accessible)
    try:
        count = accessible.get_child_count()
    except GLib.Error:
        return found
    for i in range(count):
        try:
            child = accessible.get_child_at_index(i)
        except GLib.Error:
            continue
        if child is not None:
            walk(child, found)
    return found


def application(name):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        try:
            if app is not None and app.get_name() == name:
                # Ask the program each time instead of trusting a cached state.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        except GLib.Error:
            continue
    return None


class Dialog:
    """The portal's dialog as the accessibility bus shows it."""

    def __init__(self, frame):
        self.frame = frame
        nodes = walk(frame, [])
        role = lambda a: a.get_role_name()  # noqa: E731
        self.title = frame.get_name()
        self.switch = next((a for a in nodes if role(a) == "check box" and "focusable" in states(a)), None)
        self.rows = [a for a in nodes if role(a) == "list item"
                     and a.get_parent() is not None and a.get_parent().get_role_name() == "list"
                     and not any(b is self.switch for b in walk(a, []))]
        buttons = [a for a in nodes if role(a) == "push button"]
        if len(buttons) < 2:
            raise Failed(f"the dialog {self.title!r} has {len(buttons)} push buttons, not Cancel and Share")
        # The header bar holds Cancel at its start and Share at its end.
        self.cancel, self.share = buttons[0], buttons[-1]
        self.nodes = nodes

    @staticmethod
    def find():
        app = application(PORTAL_APP)
        if app is None:
            return None
        for i in range(app.get_child_count()):
            frame = app.get_child_at_index(i)
            if frame is not None and frame.get_role_name() == "frame" and "showing" in states(frame):
                return Dialog(frame)
        return None

    def is_open(self):
        return "showing" in states(self.frame)

    def focused(self):
        for node in self.nodes:
            if "focused" in states(node):
                return node
        return None

    def describe(self, node):
        return f"{node.get_role_name()} {node.get_name()!r}" if node is not None else "nothing"


def make_active(desktop, dialog, deadline):
    """The dialog takes the keyboard focus when it opens; the virtual keyboard
    appears only with its first key, and a key sent before the dialog knows
    about that keyboard is lost, so a Shift goes first. Should the dialog have
    lost the focus to a window opened after it, a click on its title gives it
    back."""
    desktop.key(KEY_SHIFT)
    if wait_until("the dialog being the focused window", lambda: "active" in states(dialog.frame),
                  deadline, limit=KEY_EFFECT_S):
        return
    x, y = title_on_screen(dialog)
    log(f"the dialog is not the focused window; clicking its title at {x},{y}")
    desktop.click(x, y)
    wait_until("the dialog being the focused window after a click on its title",
               lambda: "active" in states(dialog.frame), deadline)


def title_on_screen(dialog):
    """Where the dialog's title is on the screen. GTK tells positions inside
    the window only; the shell centres a dialog without a parent in the work
    area, which starts below the top bar."""
    shell = application("gnome-shell")
    if shell is None:
        raise Failed("gnome-shell is not on the accessibility bus")
    stage = shell.get_child_at_index(0).get_extents(Atspi.CoordType.SCREEN)
    top_bar = 0
    for node in walk(shell, []):
        if node.get_name() == "Activities" or node.get_role_name() == "toggle button":
            top_bar = node.get_extents(Atspi.CoordType.SCREEN)
            top_bar = top_bar.y + top_bar.height
            break
    frame = dialog.frame.get_extents(Atspi.CoordType.WINDOW)
    left = stage.x + (stage.width - frame.width) // 2
    top = top_bar + (stage.height - top_bar - frame.height) // 2
    header = next((n for n in dialog.nodes if n.get_role_name() == "label"
                   and n.get_name() == dialog.title), None)
    if header is not None:
        e = header.get_extents(Atspi.CoordType.WINDOW)
        return left + e.x + e.width // 2, top + e.y + e.height // 2
    return left + frame.width // 2, top + 20


def focus(desktop, dialog, target, deadline):
    """Moves the keyboard focus with Tab until target has it."""
    for _ in range(4 * len(dialog.nodes)):
        now = dialog.focused()
        if now is not None and now == target:
            return
        desktop.key(KEY_TAB)
        # The focus leaves the control it was on; a Tab that did not arrive
        # is sent again after a while.
        wait_until(f"the focus leaving {dialog.describe(now)} after a Tab",
                   lambda: dialog.focused() != now, deadline, limit=KEY_EFFECT_S)
    raise Failed(f"Tab never brought the focus to {dialog.describe(target)}")


def press(desktop, dialog, target, keysym, what, done, deadline):
    """Focuses target, presses keysym on it, and waits for done(); the key is
    sent again only when the focus is still there and nothing happened."""
    while True:
        focus(desktop, dialog, target, deadline)
        desktop.key(keysym)
        if wait_until(what, done, deadline, limit=KEY_EFFECT_S):
            return
        log(f"no effect yet from the key for {what}; again")


def share(desktop, dialog, deadline):
    if dialog.rows and not any("selected" in states(r) for r in dialog.rows):
        press(desktop, dialog, dialog.rows[0], KEY_SPACE, "a monitor being selected",
              lambda: any("selected" in states(r) for r in dialog.rows), deadline)
    if dialog.switch is not None and "checked" not in states(dialog.switch):
        press(desktop, dialog, dialog.switch, KEY_SPACE, "the switch 'Allow remote interaction' being on",
              lambda: "checked" in states(dialog.switch), deadline)
    wait_until("the Share button being enabled", lambda: "sensitive" in states(dialog.share), deadline)
    press(desktop, dialog, dialog.share, KEY_RETURN, "the dialog closing after Share",
          lambda: not dialog.is_open(), deadline)


def cancel(desktop, dialog, deadline):
    press(desktop, dialog, dialog.cancel, KEY_RETURN, "the dialog closing after Cancel",
          lambda: not dialog.is_open(), deadline)


def shell_property(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    iface = "org.gnome.Shell.Introspect" if name == "ScreenSize" else "org.gnome.Shell"
    path = "/org/gnome/Shell/Introspect" if name == "ScreenSize" else "/org/gnome/Shell"
    return bus.call_sync("org.gnome.Shell", path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (iface, name)), None, Gio.DBusCallFlags.NONE,
                         10000, None).unpack()[0]


def stop(desktop, deadline):
    def button():
        shell = application("gnome-shell")
        if shell is None:
            return None
        for node in walk(shell, []):
            if node.get_role_name() == "push button" and node.get_name() == "Stop Screen Sharing":
                return node
        return None
    node = wait_until("the top bar's 'Stop Screen Sharing' button", button, deadline)
    # A full-screen window hides the top bar; the Overview shows it again.
    opened_overview = False
    if "showing" not in states(node):
        log("the top bar is hidden; opening the Overview (Super)")
        desktop.key(KEY_SUPER)
        opened_overview = True
        wait_until("the 'Stop Screen Sharing' button showing in the Overview",
                   lambda: "showing" in states(node), deadline)
    e = node.get_extents(Atspi.CoordType.SCREEN)
    desktop.click(e.x + e.width // 2, e.y + e.height // 2)

    # The button ends every screen-sharing session of the desktop, this
    # program's own among them: its end shows that the click arrived.
    def ended():
        desktop.pump()
        return desktop.closed
    wait_until("the screen sharing ending after a click on 'Stop Screen Sharing'", ended, deadline)
    if opened_overview:
        closer = Desktop()
        try:
            closer.key(KEY_ESCAPE)
            wait_until("the Overview closing after Escape",
                       lambda: not shell_property("OverviewActive"), deadline)
        finally:
            closer.stop()


def devices():
    """A desktop has a keyboard and a mouse plugged in. A headless one has
    none until a remote-desktop session brings virtual ones, and a program
    learns of a new device only a moment after its first event, which is
    lost: the first click of a portal session would go nowhere. This keeps a
    keyboard and a pointer plugged in for the whole session (again after the
    top bar's stop unplugged them), the pointer resting in the bottom-right
    corner, away from the top-left hot corner and from the top bar."""
    loop = GLib.MainLoop()
    announced = False
    while True:
        desktop = Desktop()
        desktop.key(KEY_SHIFT)
        width, height = shell_property("ScreenSize")
        desktop.move(width - 1, height - 1)
        if not announced:
            print("ready", flush=True)
            announced = True
        while not desktop.closed:
            GLib.timeout_add(200, loop.quit)
            loop.run()
            desktop.pump()
        log("the keyboard and the mouse were unplugged (sharing stopped); plugging them in again")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=["share", "cancel", "stop", "devices"])
    parser.add_argument("--deadline", type=float, default=30.0,
                        help="seconds for the whole of it (default 30)")
    args = parser.parse_args()
    deadline = Deadline(args.deadline)
    desktop = None
    try:
        if args.action == "devices":
            devices()
        desktop = Desktop()
        if args.action == "stop":
            stop(desktop, deadline)
        else:
            dialog = wait_until("the portal's dialog (a window of xdg-desktop-portal-gnome on screen)",
                                Dialog.find, deadline)
            log(f"dialog {dialog.title!r} is open")
            make_active(desktop, dialog, deadline)
            (share if args.action == "share" else cancel)(desktop, dialog, deadline)
        log(f"{args.action}: done")
        return 0
    except Failed as e:
        log(f"{args.action}: {e}")
        return 1
    except GLib.Error as e:
        log(f"{args.action}: D-Bus: {e.message}")
        return 1
    finally:
        if desktop is not None:
            desktop.stop()


if __name__ == "__main__":
    sys.exit(main())
