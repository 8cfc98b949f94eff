#!/usr/bin/python3
"""Goes through the desktop portal's remote-desktop session the way the
program does, inside a session of tools/with-gnome-wayland.sh, and prints
what it got, one "key value" per line on stdout:

  portal        RemoteDesktop/ScreenCast versions, device types, source types, cursor modes
  session       the session handle
  response      0 granted, 1 cancelled by the user, 2 ended otherwise
  devices       the device types granted (1 keyboard, 2 pointer)
  stream        node id, position, size and source type of each stream
  frame         width, height and format of one frame read through the
                PipeWire remote that OpenPipeWireRemote handed out
  click         the stream point clicked through the portal's pointer
  closed        the session ended by the desktop (with --hold)

Somebody has to answer the portal's dialog meanwhile, e.g.
tools/gnome-portal-user.py share.

Usage: gnome-portal-probe.py [--deadline S] [--cursor-mode N] [--frame PNG]
                             [--click X,Y] [--hold S]
--hold S keeps the session for up to S seconds until the desktop ends it
(tools/gnome-portal-user.py stop) and fails if it does not.
Exit status: 0 granted (and all asked for worked), 3 the user cancelled,
1 anything else."""

import argparse
import os
import sys
import time

import gi

gi.require_version("Gst", "1.0")
from gi.repository import Gio, GLib, Gst  # noqa: E402

PORTAL = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
RD = "org.freedesktop.portal.RemoteDesktop"
SC = "org.freedesktop.portal.ScreenCast"
BTN_LEFT = 0x110


class Failed(Exception):
    pass


def say(key, value):
    print(f"{key} {value}", flush=True)


class Portal:
    def __init__(self, deadline_s):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.end = time.monotonic() + deadline_s
        self.deadline_s = deadline_s
        self.sender = self.bus.get_unique_name()[1:].replace(".", "_")
        self.tokens = 0
        self.closed = False

    def left_ms(self):
        return max(0, int((self.end - time.monotonic()) * 1000))

    def prop(self, iface, name):
        return self.bus.call_sync(PORTAL, PORTAL_PATH, "org.freedesktop.DBus.Properties", "Get",
                                  GLib.Variant("(ss)", (iface, name)), None,
                                  Gio.DBusCallFlags.NONE, 10000, None).unpack()[0]

    def call(self, iface, method, signature, args, fds=None):
        return self.bus.call_with_unix_fd_list_sync(
            PORTAL, PORTAL_PATH, iface, method, GLib.Variant(signature, args), None,
            Gio.DBusCallFlags.NONE, 10000, fds, None)

    def request(self, iface, method, signature, args):
        """Calls a method that answers through a Request object's Response
        signal, and returns (response, results). The options (the last
        argument) get the handle_token that names the request."""
        self.tokens += 1
        token = f"orvix_probe{self.tokens}"
        path = f"{PORTAL_PATH}/request/{self.sender}/{token}"
        answer = []
        loop = GLib.MainLoop()

        def on_response(_bus, _sender, _path, _iface, _signal, params):
            answer.append(params.unpack())
            loop.quit()
        # Subscribed before the call, so a quick answer is not missed.
        sub = self.bus.signal_subscribe(PORTAL, "org.freedesktop.portal.Request", "Response",
                                        path, None, Gio.DBusSignalFlags.NONE, on_response)
        args[-1]["handle_token"] = GLib.Variant("s", token)
        self.call(iface, method, signature, tuple(args))
        timer = GLib.timeout_add(self.left_ms(), loop.quit)
        loop.run()
        self.bus.signal_unsubscribe(sub)
        if not answer:
            raise Failed(f"the portal's answer to {method}: not within {self.deadline_s:g} s")
        GLib.source_remove(timer)
        return answer[0]

    def watch_closed(self, session):
        def on_closed(*_args):
            self.closed = True
        self.bus.signal_subscribe(PORTAL, "org.freedesktop.portal.Session", "Closed", session,
                                  None, Gio.DBusSignalFlags.NONE, on_closed)


def read_frame(fd, node, png, deadline_s):
    """Reads one frame of the stream through the PipeWire remote."""
    Gst.init(None)
    pipeline = Gst.parse_launch(
        f"pipewiresrc name=src fd={fd} path={node} num-buffers=1 ! videoconvert ! "
        + (f"pngenc ! filesink location={png}" if png else "fakesink"))
    pipeline.set_state(Gst.State.PLAYING)
    message = pipeline.get_bus().timed_pop_filtered(
        int(deadline_s * Gst.SECOND), Gst.MessageType.EOS | Gst.MessageType.ERROR)
    caps = pipeline.get_by_name("src").get_static_pad("src").get_current_caps()
    pipeline.set_state(Gst.State.NULL)
    if message is None:
        raise Failed(f"a frame of PipeWire node {node}: not within {deadline_s:g} s")
    if message.type == Gst.MessageType.ERROR:
        raise Failed(f"reading PipeWire node {node}: {message.parse_error()[0].message}")
    s = caps.get_structure(0)
    return s.get_value("width"), s.get_value("height"), s.get_value("format")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--deadline", type=float, default=30.0)
    parser.add_argument("--cursor-mode", type=int, default=1, help="1 hidden, 2 embedded, 4 metadata")
    parser.add_argument("--frame", help="write the frame read to this PNG")
    parser.add_argument("--click", help="X,Y in stream pixels")
    parser.add_argument("--hold", type=float, help="seconds to wait for the desktop to end the session")
    args = parser.parse_args()
    portal = Portal(args.deadline)
    try:
        say("portal", f"RemoteDesktop {portal.prop(RD, 'version')} ScreenCast {portal.prop(SC, 'version')}"
            f" device-types {portal.prop(RD, 'AvailableDeviceTypes')}"
            f" source-types {portal.prop(SC, 'AvailableSourceTypes')}"
            f" cursor-modes {portal.prop(SC, 'AvailableCursorModes')}")
        code, results = portal.request(RD, "CreateSession", "(a{sv})", [
            {"session_handle_token": GLib.Variant("s", "orvix_probe")}])
        if code != 0:
            raise Failed(f"CreateSession answered {code}")
        session = results["session_handle"]
        say("session", session)
        portal.watch_closed(session)
        code, _ = portal.request(RD, "SelectDevices", "(oa{sv})", [session, {
            "types": GLib.Variant("u", 3)}])  # keyboard | pointer
        if code != 0:
            raise Failed(f"SelectDevices answered {code}")
        code, _ = portal.request(SC, "SelectSources", "(oa{sv})", [session, {
            "types": GLib.Variant("u", 1),  # monitor
            "multiple": GLib.Variant("b", False),
            "cursor_mode": GLib.Variant("u", args.cursor_mode)}])
        if code != 0:
            raise Failed(f"SelectSources answered {code}")
        code, results = portal.request(RD, "Start", "(osa{sv})", [session, "", {}])
        say("response", code)
        if code == 1:
            return 3
        if code != 0:
            raise Failed(f"Start answered {code}")
        say("devices", results.get("devices"))
        streams = results.get("streams", [])
        if not streams:
            raise Failed("Start granted no stream")
        for node, props in streams:
            say("stream", f"node {node} position {props.get('position')} size {props.get('size')}"
                f" source_type {props.get('source_type')}")
        node = streams[0][0]

        reply, fds = portal.call(SC, "OpenPipeWireRemote", "(oa{sv})", (session, {}))
        fd = fds.get(reply.unpack()[0])
        try:
            width, height, fmt = read_frame(fd, node, args.frame, portal.left_ms() / 1000)
        finally:
            os.close(fd)
        say("frame", f"{width}x{height} {fmt}")

        if args.click:
            x, y = (float(v) for v in args.click.split(","))
            portal.call(RD, "NotifyPointerMotionAbsolute", "(oa{sv}udd)", (session, {}, node, x, y))
            portal.call(RD, "NotifyPointerButton", "(oa{sv}iu)", (session, {}, BTN_LEFT, 1))
            portal.call(RD, "NotifyPointerButton", "(oa{sv}iu)", (session, {}, BTN_LEFT, 0))
            say("click", f"{x:g},{y:g}")

        if args.hold is not None:
            end = time.monotonic() + args.hold
            context = GLib.MainContext.default()
            while not portal.closed and time.monotonic() < end:
                context.iteration(False) or time.sleep(0.05)
            if not portal.closed:
                raise Failed(f"the desktop ending the session (Session.Closed): not within {args.hold:g} s")
            say("closed", session)
        else:
            portal.bus.call_sync(PORTAL, session, "org.freedesktop.portal.Session", "Close",
                                 None, None, Gio.DBusCallFlags.NONE, 10000, None)
        return 0
    except Failed as e:
        print(f"gnome-portal-probe: {e}", file=sys.stderr)
        return 1
    except GLib.Error as e:
        print(f"gnome-portal-probe: D-Bus: {e.message}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
