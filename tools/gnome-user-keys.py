#!/usr/bin/python3
"""Presses keys as the user of a GNOME Wayland session (one of
tools/with-gnome-wayland.sh) does, in whichever window has the keyboard focus:
through GNOME's own org.gnome.Mutter.RemoteDesktop on the session bus, with a
keyboard of its own for the time it runs.

  gnome-user-keys.py press COMBO [COMBO...] [--deadline S]
      presses each COMBO in turn: its modifiers go down, its key goes down
      and up, the modifiers come up again. A COMBO is key names joined by +:
      Ctrl+0, Ctrl+minus, Ctrl+plus, Shift+Tab, Escape.

Key names: the modifiers Ctrl, Shift, Alt and Super; a letter or a digit;
minus, plus, equal, Tab, Return, Escape, space. Each is sent as its keysym,
which mutter turns into the key of the session's keyboard layout that makes
it.

What a key did is for the caller to see (the window it went to tells); this
tool tells only that the keys were sent. The keyboard is new to the shell,
and a new keyboard's first key only makes the window learn of it: a Shift,
which changes nothing, goes first.

Exit status: 0 when sent; 1 (with the reason on stderr) when the desktop
refused a key or did not answer within the deadline; 2 for an unknown key
name."""

import argparse
import sys

from gi.repository import Gio, GLib

RD = "org.gnome.Mutter.RemoteDesktop"
MODIFIERS = {"ctrl": 0xFFE3, "shift": 0xFFE1, "alt": 0xFFE9, "super": 0xFFEB}
KEYS = {"minus": 0x2D, "plus": 0x2B, "equal": 0x3D, "tab": 0xFF09, "return": 0xFF0D, "escape": 0xFF1B,
        "space": 0x20}
KEY_SHIFT = MODIFIERS["shift"]


def log(message):
    print(f"gnome-user-keys: {message}", file=sys.stderr, flush=True)


def parse_combo(text):
    """The keysyms of a combo: its modifiers, then its one key."""
    names = text.split("+")
    modifiers, key = names[:-1], names[-1]
    try:
        down = [MODIFIERS[m.lower()] for m in modifiers]
    except KeyError as e:
        raise ValueError(f"{text}: {e.args[0]} is no modifier (Ctrl, Shift, Alt, Super)") from None
    if len(key) == 1 and key.isascii() and key.isalnum():
        keysym = ord(key.lower())
    elif key.lower() in KEYS:
        keysym = KEYS[key.lower()]
    else:
        raise ValueError(f"{text}: no key is named {key!r}")
    return down, keysym


class Keyboard:
    """A remote-desktop session of the shell's, used for its keyboard only."""

    def __init__(self, deadline_ms):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.timeout_ms = deadline_ms
        self.path = self._call("/org/gnome/Mutter/RemoteDesktop", RD, "CreateSession")[0]
        self._session("Start")

    def _call(self, path, iface, method, args=None):
        result = self.bus.call_sync(RD, path, iface, method, args, None, Gio.DBusCallFlags.NONE,
                                    self.timeout_ms, None)
        return result.unpack() if result is not None else ()

    def _session(self, method, signature=None, *args):
        self._call(self.path, RD + ".Session", method, GLib.Variant(signature, args) if signature else None)

    def key(self, keysym, pressed):
        self._session("NotifyKeyboardKeysym", "(ub)", keysym, pressed)

    def press(self, modifiers, keysym):
        for m in modifiers:
            self.key(m, True)
        self.key(keysym, True)
        self.key(keysym, False)
        for m in reversed(modifiers):
            self.key(m, False)

    def stop(self):
        try:
            self._session("Stop")
        except GLib.Error:
            pass  # it ended meanwhile


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=["press"])
    parser.add_argument("combos", nargs="+", metavar="COMBO")
    parser.add_argument("--deadline", type=float, default=30.0,
                        help="seconds the desktop may take to answer each request (default 30)")
    args = parser.parse_args()
    try:
        combos = [parse_combo(c) for c in args.combos]
    except ValueError as e:
        log(str(e))
        return 2
    keyboard = None
    try:
        keyboard = Keyboard(int(args.deadline * 1000))
        keyboard.press([], KEY_SHIFT)
        for text, (modifiers, keysym) in zip(args.combos, combos):
            keyboard.press(modifiers, keysym)
            log(f"pressed {text}")
        return 0
    except GLib.Error as e:
        log(f"press: D-Bus: {e.message}")
        return 1
    finally:
        if keyboard is not None:
            keyboard.stop()


if __name__ == "__main__":
    sys.exit(main())
