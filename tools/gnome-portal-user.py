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
It sees the screen through the accessibility bus (AT-SPI, asked directly
over D-Bus, each question with a time limit): which window is open and
focused, which control has the keyboard focus, whether the switch is on,
whether a monitor is selected, where the top bar's button is. Every key it
sends is followed by a wait for the change it should make, so a key that
went nowhere is noticed and sent again, and a change in the dialog's layout
cannot make it press the wrong control. It uses only keys found in every
keyboard layout (Tab, space, Return, Shift, Alt, Escape, Super).

Exit status: 0 when done; 1 (with the reason on stderr) when something did
not happen within the deadline."""

import argparse
import sys
import time

from gi.repository import Gio, GLib

RD = "org.gnome.Mutter.RemoteDesktop"
SC = "org.gnome.Mutter.ScreenCast"
PORTAL_APP = "xdg-desktop-portal-gnome"
KEY_TAB, KEY_SPACE, KEY_RETURN = 0xFF09, 0x20, 0xFF0D
KEY_SHIFT, KEY_ESCAPE, KEY_SUPER, KEY_ALT = 0xFFE1, 0xFF1B, 0xFFEB, 0xFFE9
BTN_LEFT = 0x110
POLL_S = 0.05
# How long one key may take to show its effect before it counts as lost.
KEY_EFFECT_S = 3.0
# AT-SPI roles, states and kinds of coordinates (as in atspi-constants.h).
ROLE_CHECK_BOX, ROLE_FRAME, ROLE_LABEL, ROLE_LIST_ITEM = 7, 23, 29, 32
ROLE_PUSH_BUTTON, ROLE_TOGGLE_BUTTON = 43, 62
ACTIVE, CHECKED, FOCUSABLE, FOCUSED, SELECTED, SENSITIVE, SHOWING = 1, 4, 11, 12, 23, 24, 25
COORDS_SCREEN, COORDS_WINDOW = 0, 1


class Failed(Exception):
    pass


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds
        self.seconds = seconds


def wait_until(what, check, deadline, limit=None):
    """Polls check() until it returns something true, and returns that.
    Raises Failed naming what was waited for when the deadline passes first;
    with a limit (seconds) that comes before the deadline, returns None once
    the limit has passed."""
    end = deadline.end if limit is None else min(deadline.end, time.monotonic() + limit)
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() >= end:
            if time.monotonic() < deadline.end:
                return None
            raise Failed(f"{what}: not within {deadline.seconds:g} s")
        time.sleep(POLL_S)


def log(message):
    print(f"gnome-portal-user: {message}", file=sys.stderr, flush=True)


def shell_property(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    iface, path = {"ScreenSize": ("org.gnome.Shell.Introspect", "/org/gnome/Shell/Introspect"),
                   "OverviewActive": ("org.gnome.Shell", "/org/gnome/Shell")}[name]
    return bus.call_sync("org.gnome.Shell", path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (iface, name)), None, Gio.DBusCallFlags.NONE,
                         10000, None).unpack()[0]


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
                                    Gio.DBusCallFlags.NONE, 25000, None)
        return result.unpack() if result is not None else ()

    def _session(self, method, signature, *args):
        self._call(RD, self.path, RD + ".Session", method, GLib.Variant(signature, args))

    def key_down(self, keysym):
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, True)

    def key_up(self, keysym):
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, False)

    def key(self, keysym):
        self.key_down(keysym)
        self.key_up(keysym)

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


class A11y:
    """The accessibility bus, asked directly. (libatspi answers an event that
    arrives during one of its calls with further calls, which can hang for
    good while the shell sends many events.) A call that gets no answer in
    time is asked again until the deadline; an object that went away simply
    has no children, name, states or position."""

    ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
    NULL = "/org/a11y/atspi/null"

    def __init__(self, deadline):
        self.deadline = deadline
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                    10000, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)

    def _call(self, node, iface, method, args=None):
        while True:
            try:
                return self.bus.call_sync(node[0], node[1], iface, method, args, None,
                                          Gio.DBusCallFlags.NONE, 5000, None).unpack()
            except GLib.Error as e:
                if not e.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT):
                    return None  # gone
                if time.monotonic() >= self.deadline.end:
                    raise Failed(f"an answer of {node[0]} on the accessibility bus ({method}):"
                                 f" not within {self.deadline.seconds:g} s")

    def children(self, node):
        answer = self._call(node, "org.a11y.atspi.Accessible", "GetChildren")
        return [tuple(c) for c in answer[0] if c[1] != self.NULL] if answer else []

    def walk(self, node):
        found = [node]
        for child in self.children(node):
            found += self.walk(child)
        return found

    def name(self, node):
        answer = self._call(node, "org.freedesktop.DBus.Properties", "Get",
                            GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")))
        return answer[0] if answer else None

    def role(self, node):
        answer = self._call(node, "org.a11y.atspi.Accessible", "GetRole")
        return answer[0] if answer else None

    def states(self, node):
        answer = self._call(node, "org.a11y.atspi.Accessible", "GetState")
        if not answer:
            return set()
        return {32 * word + bit for word, bits in enumerate(answer[0])
                for bit in range(32) if bits >> bit & 1}

    def extents(self, node, coords):
        """x, y, width and height on the screen or in the window."""
        answer = self._call(node, "org.a11y.atspi.Component", "GetExtents",
                            GLib.Variant("(u)", (coords,)))
        if not answer:
            raise Failed(f"the position of {self.name(node)!r}: it is gone")
        return answer[0]

    def application(self, name):
        for app in self.children(self.ROOT):
            if self.name(app) == name:
                return app
        return None


class Dialog:
    """The portal's dialog as the accessibility bus shows it."""

    def __init__(self, a11y, frame):
        self.a11y = a11y
        self.frame = frame
        self.nodes = a11y.walk(frame)
        self.roles = {n: a11y.role(n) for n in self.nodes}
        self.title = a11y.name(frame)
        self.switch = next((n for n in self.nodes if self.roles[n] == ROLE_CHECK_BOX
                            and FOCUSABLE in a11y.states(n)), None)
        # The monitors (or windows) to choose from: the rows of the lists,
        # but for the row of the switch.
        self.rows = [n for n in self.nodes if self.roles[n] == ROLE_LIST_ITEM
                     and self.switch not in a11y.walk(n)]
        buttons = [n for n in self.nodes if self.roles[n] == ROLE_PUSH_BUTTON]
        if len(buttons) < 2:
            raise Failed(f"the dialog {self.title!r} has {len(buttons)} push buttons, not Cancel and Share")
        # The header bar holds Cancel at its start and Share at its end.
        self.cancel, self.share = buttons[0], buttons[-1]

    @staticmethod
    def find(a11y):
        app = a11y.application(PORTAL_APP)
        for frame in a11y.children(app) if app is not None else []:
            if a11y.role(frame) == ROLE_FRAME and SHOWING in a11y.states(frame):
                return Dialog(a11y, frame)
        return None

    def has(self, node, state):
        return state in self.a11y.states(node)

    def is_open(self):
        return self.has(self.frame, SHOWING)

    def focused(self):
        return next((n for n in self.nodes if self.has(n, FOCUSED)), None)

    def describe(self, node):
        return repr(self.a11y.name(node)) if node is not None else "nothing"


def make_active(desktop, dialog, deadline):
    """The dialog takes the keyboard focus when it opens. A Shift goes first:
    where no keyboard was plugged in before this program's own, the first key
    only makes the dialog learn of the keyboard and is lost. Should a window
    opened after the dialog have taken the focus (and maybe covered it),
    Alt+Tab brings the dialog back, as a user would; a click on its title is
    the last resort."""
    def active():
        return dialog.has(dialog.frame, ACTIVE)
    desktop.key(KEY_SHIFT)
    if wait_until("the dialog being the focused window", active, deadline, limit=KEY_EFFECT_S):
        return
    for tabs in (1, 1, 2, 3):
        log(f"the dialog is not the focused window; Alt+Tab ({tabs} Tab)")
        desktop.key_down(KEY_ALT)
        for _ in range(tabs):
            desktop.key(KEY_TAB)
        desktop.key_up(KEY_ALT)
        if wait_until("the dialog being the focused window after Alt+Tab", active,
                      deadline, limit=KEY_EFFECT_S):
            return
    x, y = title_on_screen(dialog)
    log(f"the dialog is still not the focused window; clicking its title at {x},{y}")
    desktop.click(x, y)
    wait_until("the dialog being the focused window after a click on its title", active, deadline)


def title_on_screen(dialog):
    """Where the dialog's title is on the screen. GTK tells positions inside
    the window only; the shell centres a dialog without a parent in the work
    area, which starts below the top bar (whose first item, Activities, is
    the toggle button showing at the top of the screen)."""
    a11y = dialog.a11y
    width, height = shell_property("ScreenSize")
    top_bar = 0
    shell = a11y.application("gnome-shell")
    for node in a11y.walk(shell) if shell is not None else []:
        if a11y.role(node) == ROLE_TOGGLE_BUTTON and SHOWING in a11y.states(node):
            _, y, _, h = a11y.extents(node, COORDS_SCREEN)
            if y == 0:
                top_bar = h
                break
    _, _, frame_w, frame_h = a11y.extents(dialog.frame, COORDS_WINDOW)
    left = (width - frame_w) // 2
    top = top_bar + (height - top_bar - frame_h) // 2
    title = next((n for n in dialog.nodes if dialog.roles[n] == ROLE_LABEL
                  and a11y.name(n) == dialog.title), None)
    if title is not None:
        x, y, w, h = a11y.extents(title, COORDS_WINDOW)
        return left + x + w // 2, top + y + h // 2
    return left + frame_w // 2, top + 20


def focus(desktop, dialog, target, deadline):
    """Moves the keyboard focus with Tab until target has it."""
    for _ in range(4 * len(dialog.nodes)):
        now = dialog.focused()
        if now == target:
            return
        desktop.key(KEY_TAB)
        # The focus leaves the control it was on; a Tab that did not arrive
        # is sent again after a while.
        wait_until(f"the focus leaving {dialog.describe(now)} after a Tab",
                   lambda: dialog.focused() != now, deadline, limit=KEY_EFFECT_S)
    raise Failed(f"Tab never brought the focus to {dialog.describe(target)}")


def press(desktop, dialog, target, keysym, what, done, deadline):
    """Focuses target, presses keysym on it, and waits for done(); the key is
    sent again only when nothing happened for a while."""
    while True:
        focus(desktop, dialog, target, deadline)
        desktop.key(keysym)
        if wait_until(what, done, deadline, limit=KEY_EFFECT_S):
            return
        log(f"no effect yet from the key for {what}; again")


def share(desktop, dialog, deadline):
    def selected():
        return any(dialog.has(r, SELECTED) for r in dialog.rows)
    if dialog.rows and not selected():
        press(desktop, dialog, dialog.rows[0], KEY_SPACE, "a monitor being selected", selected, deadline)
    if dialog.switch is not None and not dialog.has(dialog.switch, CHECKED):
        press(desktop, dialog, dialog.switch, KEY_SPACE, "the switch 'Allow remote interaction' being on",
              lambda: dialog.has(dialog.switch, CHECKED), deadline)
    wait_until("the Share button being enabled", lambda: dialog.has(dialog.share, SENSITIVE), deadline)
    press(desktop, dialog, dialog.share, KEY_RETURN, "the dialog closing after Share",
          lambda: not dialog.is_open(), deadline)


def cancel(desktop, dialog, deadline):
    press(desktop, dialog, dialog.cancel, KEY_RETURN, "the dialog closing after Cancel",
          lambda: not dialog.is_open(), deadline)


def stop(desktop, deadline):
    a11y = A11y(deadline)

    def button():
        shell = a11y.application("gnome-shell")
        for node in a11y.walk(shell) if shell is not None else []:
            if a11y.role(node) == ROLE_PUSH_BUTTON and a11y.name(node) == "Stop Screen Sharing":
                return node
        return None
    node = wait_until("the top bar's 'Stop Screen Sharing' button", button, deadline)

    # The button ends every screen-sharing session of the desktop, this
    # program's own among them: its end shows that the click arrived.
    def ended():
        desktop.pump()
        return desktop.closed
    def overview():
        return shell_property("OverviewActive")
    opened_overview = False
    # This program's own keyboard and pointer are new to the shell, and the
    # first event of each may go nowhere: a Shift, and a move to the corner
    # where the session's pointer rests, go first.
    desktop.key(KEY_SHIFT)
    width, height = shell_property("ScreenSize")
    desktop.move(width - 1, height - 1)
    while True:
        # A full-screen window hides the top bar; the Overview shows it again.
        if SHOWING not in a11y.states(node) and not overview():
            log("the top bar is hidden; opening the Overview (Super)")
            opened_overview = True
            desktop.key(KEY_SUPER)
            if not wait_until("the Overview opening after Super", overview, deadline, limit=KEY_EFFECT_S):
                continue
        wait_until("the 'Stop Screen Sharing' button showing", lambda: SHOWING in a11y.states(node), deadline)
        x, y, w, h = a11y.extents(node, COORDS_SCREEN)
        log(f"clicking 'Stop Screen Sharing' at {x + w // 2},{y + h // 2}")
        desktop.click(x + w // 2, y + h // 2)
        if wait_until("the screen sharing ending after a click on 'Stop Screen Sharing'", ended,
                      deadline, limit=KEY_EFFECT_S):
            break
        log("the sharing goes on after the click; again")
    if opened_overview:
        # This program's keyboard went with the sharing; a new one closes
        # the Overview again.
        closer = Desktop()
        try:
            closer.key(KEY_SHIFT)
            while overview():
                closer.key(KEY_ESCAPE)
                wait_until("the Overview closing after Escape", lambda: not overview(),
                           deadline, limit=KEY_EFFECT_S)
        finally:
            closer.stop()


def devices():
    """A desktop has a keyboard and a mouse plugged in. A headless one has
    none until a remote-desktop session brings virtual ones, and a program
    learns of a new device only with its first event, which is lost: the
    first click of a portal session would go nowhere. This keeps a keyboard
    and a pointer plugged in for the whole session (again after the top
    bar's stop unplugged them), the pointer resting in the bottom-right
    corner, away from the top bar and its hot corner."""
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
            a11y = A11y(deadline)
            dialog = wait_until("the portal's dialog (a window of xdg-desktop-portal-gnome on screen)",
                                lambda: Dialog.find(a11y), deadline)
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
