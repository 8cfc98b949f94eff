"""The program's window (`orvix window`) on a Wayland desktop, beside the game
page in Chromium, driven as a user drives it: its buttons through the
accessibility bus of the desktop's own session bus, the portal's dialog
through GNOME's own (tools/gnome-portal-user.py), the end of the sharing
through the desktop's own control (GNOME's top bar, KDE's tray item).

GnomeWindowSession runs inside tools/with-gnome-wayland.sh, KdeWindowSession
inside tools/with-kde-wayland.sh: the desktop session is theirs (its buses,
PipeWire, the compositor, the portals); this adds the page's server and
browser, the window, the accessibility client and a watch of the portal's
requests on the session bus.

On Wayland the window has no place the test could read (the accessibility
bus gives positions inside a window only), so nothing here is clicked by
coordinates.
"""
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "wayland"))
sys.path.insert(0, os.path.join(HERE, "..", "kde"))
import gnome_session  # noqa: E402
import kde_session  # noqa: E402
from window_session import (EVENT_S, OUT, AtspiAgent, LineClock, WindowSession, bs, off_button, program_clicks,  # noqa: E402,F401,E501
                            wait_for)

MONITORING = "Monitoring game..."
ASKING = "Asking to share the screen..."
# (lower case while the zoom reset is due, PlayController)
SEARCHING = ("Searching for game area", "searching for game area", "Game Not Found")
STOPPED_BY_USER = "Stopped: the screen sharing was stopped"
NO_SCREEN = r"No screen: (.+) \(press a play button to ask again\)"
# The portal's requests that start a sharing, as they pass on the session bus.
REQUEST_RULES = ["type='method_call',interface='org.freedesktop.portal.%s',member='CreateSession'" % iface
                 for iface in ("RemoteDesktop", "ScreenCast")]
FIND_S = 120  # the game found once the screen is shared (a loaded machine searches slowly)


class PortalWatch:
    """dbus-monitor on the session bus, for the portal's CreateSession calls:
    each sharing the program starts asks for one session."""

    def __init__(self, processes, env, path):
        self.path = path
        with open(path, "w") as out:
            self.process = processes.start(["dbus-monitor", "--session", *REQUEST_RULES], env=env,
                                           stdout=out, stderr=subprocess.STDOUT)
        # dbus-monitor says who it is (its NameAcquired) once it listens.
        wait_for(lambda: self.text().strip(), "dbus-monitor listening on the session bus", EVENT_S, poll=0.1)

    def text(self):
        with open(self.path, errors="replace") as f:
            return f.read()

    def requests(self):
        return len(re.findall(r"member=CreateSession", self.text()))


class WaylandWindowSession(WindowSession):
    """The window on the desktop's own session bus (where the portal is) and
    its accessibility bus (org.a11y.Bus, which that bus starts when asked)."""

    def start(self):
        super(WindowSession, self).start()  # the desktop's page session: the scratch folder, the server
        self.clock = LineClock(self.log)
        self.bus_env = dict(self.env)

        def a11y_bus():
            result = subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=5000",
                                     "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                    env=self.bus_env, capture_output=True, text=True, timeout=15)
            return result.returncode == 0 and "unix:" in result.stdout
        wait_for(a11y_bus, "the accessibility bus (org.a11y.Bus) on the desktop's session bus", EVENT_S, poll=0.2)
        self.agent = AtspiAgent(self.processes, self.bus_env)
        self.watch = PortalWatch(self.processes, self.env, os.path.join(self.tmp, "portal-requests.txt"))

    def desktop_env(self):
        return {"QT_QPA_PLATFORM": "wayland"}

    def status(self):
        return self.text_of("Status", "label")

    def window_alive(self):
        return self.window is not None and self.window.poll() is None

    def clicks_since(self, start):
        return program_clicks(self.lines()[start:])


class GnomeWindowSession(WaylandWindowSession, gnome_session.GnomeSession):
    """On the headless GNOME Shell of tools/with-gnome-wayland.sh."""

    def share(self):
        """The user shares the screen in the portal's dialog."""
        result = self.user("share")
        if result.returncode != 0:
            raise AssertionError("sharing in the portal's dialog failed (%d):\n%s%s\nthe window said:\n%s" %
                                 (result.returncode, result.stdout, result.stderr, self.window_output()))

    def cancel(self):
        result = self.user("cancel")
        if result.returncode != 0:
            raise AssertionError("cancelling the portal's dialog failed (%d):\n%s" % (result.returncode,
                                                                                      result.stderr))

    def no_dialog_within(self, seconds):
        """Watches for the portal's dialog for `seconds`; the tool's words
        when none came (it ends with status 1 then), else fails."""
        result = subprocess.run([gnome_session.USER, "share", "--deadline", str(seconds)], env=self.env,
                                capture_output=True, text=True, timeout=seconds + 60)
        if result.returncode == 0 or "not within" not in result.stderr:
            raise AssertionError("a portal dialog came (or the watch failed, %d): %s" %
                                 (result.returncode, result.stderr))
        return result.stderr

    def end_sharing(self):
        """The user stops the sharing from the top bar."""
        result = self.user("stop")
        if result.returncode != 0:
            raise AssertionError("stopping the sharing from the top bar failed (%d): %s" %
                                 (result.returncode, result.stderr))

    def press_keys(self, combo, effect, key_effect_s=5, all_s=30):
        """The user presses combo in the focused window (the browser); waits
        for the page's line matching `effect` and gives its first group. A key
        that showed nothing for a while counts as lost and is pressed again."""
        end = time.monotonic() + all_s
        while True:
            before = len(self.lines())
            result = subprocess.run([os.path.join(bs.ROOT, "tools", "gnome-user-keys.py"), "press", combo],
                                    env=self.env, capture_output=True, text=True, timeout=60)
            if result.returncode != 0:
                raise AssertionError("the user's %s failed (%d): %s" % (combo, result.returncode, result.stderr))
            if effect is None:
                return None
            try:
                return self.wait_for_line(effect, key_effect_s, before).group(1)
            except AssertionError:
                if time.monotonic() >= end:
                    raise AssertionError("waited %d s for a page line matching %r after %s" %
                                         (all_s, effect, combo)) from None


class KdeWindowSession(WaylandWindowSession, kde_session.KdeSession):
    """On the headless KWin of tools/with-kde-wayland.sh: its portal shares
    at once (no dialog) and tells the user in a notification."""

    def share(self):
        pass  # KDE's portal asks nothing of a program outside a sandbox

    def open_windowed_chromium(self, width, height):
        """Chromium on Wayland in a window of its own (not full screen), with
        a fresh profile; the page's ready line."""
        profile = os.path.join(self.tmp, "chromium-%d" % time.monotonic_ns())
        os.mkdir(profile)
        return self.open_browser(
            ["chromium", "--ozone-platform=wayland", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--password-store=basic", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height),
             self.page_address()], {})

    def close_browser(self):
        if self.browser is not None:
            self.processes.stop_one(self.browser)
            self.browser = None

    def press_keys(self, combo, effect=None):
        """The user presses keys (KWin's fake input); press() is the window's buttons."""
        return kde_session.KdeSession.press(self, combo, effect)

    def sharings_told(self):
        return [n for n in self.notifications() if n["summary"] == "Remote control session started"]

    def end_sharing(self):
        result = kde_session.KdeSession.end_sharing(self)
        if result.returncode != 0:
            raise AssertionError("ending the sharing from the tray failed (%d): %s%s" %
                                 (result.returncode, result.stdout, result.stderr))


def spins_since(session, start):
    return [line for line in session.lines()[start:] if line.startswith("spin ")]


def off_button_clicks(clicks):
    return [c for c in clicks if off_button(c)]


def report(name, text):
    """Prints a measure and keeps it in out/window/measures.txt."""
    print("\n[%s] %s" % (name, text), flush=True)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "measures.txt"), "a") as f:
        f.write("%s %s: %s\n" % (time.strftime("%Y-%m-%d %H:%M:%S"), name, text))


def autoplay_for(test, session, seconds, desktop, bet):
    """Presses AutoPlay, and again after `seconds`: at least 10 spins came,
    each at `bet`, and no click off a button (the page's log); the spins per
    minute are reported for `desktop`."""
    s = session
    start = len(s.lines())
    s.press("AutoPlay")
    began = time.monotonic()
    s.wait_for_line(r"spin .*", 60, start)
    wait_for(lambda: time.monotonic() - began >= seconds, "%d s of AutoPlay" % seconds, seconds + 30, poll=0.5)
    s.press("AutoPlay")
    elapsed = time.monotonic() - began
    s.wait_for_text("Status", re.escape(MONITORING), role="label")
    spins, clicks = spins_since(s, start), s.clicks_since(start)
    off = off_button_clicks(clicks)
    report(test.id(), "%s: %d spins in %.1f s: %.1f spins per minute; %d clicks, %d off a button" %
           (desktop, len(spins), elapsed, len(spins) * 60 / elapsed, len(clicks), len(off)))
    test.assertGreaterEqual(len(spins), 10, "\n".join(s.lines()[start:]))
    test.assertEqual(off, [])
    for spin in spins:
        test.assertRegex(spin, r"^spin bet=%d " % bet)


# A KWin script that places the browser's window and the program's, then
# tells where they are in a call that the test's dbus-monitor sees (to the
# panel's notification service, which answers it with an error: it has no
# such method; a call to KWin itself would not leave KWin).
PLACE_SCRIPT = """
var placed = [];
var windows = workspace.clientList();
for (var i = 0; i < windows.length; i++) {
  var w = windows[i];
  var who = w.pid == %(window_pid)d ? "window"
      : String(w.resourceClass).toLowerCase().indexOf("chromium") >= 0 && w.normalWindow ? "browser" : null;
  if (who === null) continue;
  var rect = who == "window" ? %(window_rect)s : %(browser_rect)s;
  var g = w.frameGeometry;
  if (rect !== null) {
    w.fullScreen = false;
    g.x = rect[0];
    g.y = rect[1];
    g.width = rect[2];
    g.height = rect[3];
    w.frameGeometry = g;
    g = w.frameGeometry;
  }
  placed.push({who: who, x: g.x, y: g.y, width: g.width, height: g.height});
}
callDBus("org.freedesktop.Notifications", "/OrvixTest", "org.orvix.Test", "Placed", "%(tag)s " + JSON.stringify(placed));
"""


def overlap(a, b):
    return a["x"] < b["x"] + b["width"] and b["x"] < a["x"] + a["width"] and \
        a["y"] < b["y"] + b["height"] and b["y"] < a["y"] + a["height"]


class KwinPlacer:
    """Places windows with KWin's own scripting (org.kde.KWin /Scripting)."""

    def __init__(self, session):
        self.session = session
        self.path = os.path.join(session.tmp, "placed.txt")
        with open(self.path, "w") as out:
            self.monitor = session.processes.start(
                ["dbus-monitor", "--session", "type='method_call',interface='org.orvix.Test'"], env=session.env,
                stdout=out, stderr=subprocess.STDOUT)
        wait_for(lambda: self.text().strip(), "dbus-monitor listening for the placing script", EVENT_S, poll=0.1)

    def text(self):
        with open(self.path, errors="replace") as f:
            return f.read()

    def gdbus(self, method, *args):
        result = subprocess.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path",
                                 "/Scripting", "--method", "org.kde.kwin.Scripting." + method, *args],
                                env=self.session.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError("KWin's scripting %s failed: %s" % (method, result.stderr))
        return result.stdout

    def place(self, window_rect=None, browser_rect=None):
        """Runs the script (a rect of None leaves that window where it is);
        the windows as KWin then has them: {who: rect}."""
        import json
        tag = "placed-%d" % time.monotonic_ns()
        script = os.path.join(self.session.tmp, tag + ".js")
        with open(script, "w") as f:
            f.write(PLACE_SCRIPT % dict(window_pid=self.session.window.pid, window_rect=json.dumps(window_rect),
                                        browser_rect=json.dumps(browser_rect), tag=tag))
        self.gdbus("loadScript", script, tag)
        self.gdbus("start")

        def told():
            m = re.search(r'string "%s (.*)"' % tag, self.text())
            return json.loads(m.group(1).replace('\\"', '"')) if m else None
        try:
            placed = wait_for(told, "KWin's script placing the windows", EVENT_S, poll=0.1)
        finally:
            self.gdbus("unloadScript", tag)
        return {p["who"]: p for p in placed}
