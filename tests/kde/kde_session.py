"""The game page in a browser on the headless KDE Plasma session that
tools/with-kde-wayland.sh runs (KWin, native Wayland, full screen), its
server and log, and the program `orvix` run against it through the desktop
portal. The user's part is played through the desktop's own means: keys
through KWin's fake-input protocol (the session's kde-user-keys), the end of
the sharing through the tray item's menu (tools/kde-panel.py end). Every
process is ended by its pid on every way out; every wait has a deadline and
names what it waited for."""
import json
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "browser"))
import browser_session as bs  # noqa: E402
from orvix_session import (ANCHOR_ON_CANVAS, BUTTON_POINTS, EVENT_S, ORVIX, PAGE_DIR, PANEL_PLAY_AGAIN,  # noqa: E402,F401
                           PageSession, clicks, fields, write_settings)

PANEL = os.path.join(bs.ROOT, "tools", "kde-panel.py")
OUT = os.path.join(bs.ROOT, "out", "kde")
# The portal answers a program outside a sandbox without a dialog; Start can
# still be slow on a loaded machine.
PORTAL_S = 60
# How long a key may take to show in the page before it counts as lost, and
# how long all tries of one key may take.
KEY_EFFECT_S = 5
KEY_S = 30
OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
START_STATE = ("XXX1.", 1, 60)
READY = r"ready dpr=(\S+) x=(\S+) y=(\S+) width=(\d+) height=(\d+) zoom=(\d+)"


def require_session():
    for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "ORVIX_KDE_USER_KEYS", "ORVIX_KDE_NOTIFICATIONS",
                 "ORVIX_KDE_SCALE"):
        if not os.environ.get(name):
            raise AssertionError("run inside tools/with-kde-wayland.sh (tools/run-tests.sh kde_100 does): no " + name)


def session_scale():
    """The scale KWin's output was started with, in percent."""
    return round(float(os.environ["ORVIX_KDE_SCALE"]) * 100)


def output_pixels():
    """The output's size in device pixels: its logical size times its scale."""
    scale = float(os.environ["ORVIX_KDE_SCALE"])
    return round(int(os.environ["ORVIX_KDE_WIDTH"]) * scale), round(int(os.environ["ORVIX_KDE_HEIGHT"]) * scale)


def keep_report(name, report):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(report, f, indent=1)


def reached(pixel, scale):
    """The device pixel a click aimed at `pixel` lands on. KWin 5.27 puts the
    pointer on the whole logical pixel nearest to the position it is given
    (measured at 150 %: positions 176.5 to 177.34 all land on device pixel
    265, 177.5 on 267; at 200 % 150.5 to 151 on 302; Chromium and Firefox
    alike), and the browser takes the device pixel that position times the
    scale falls in: a pixel that no whole position reaches (every second one
    at 200 %, every third at 150 %) is missed by one, towards the next."""
    s = scale / 100
    return pixel if any(int(l * s) == pixel for l in (int(pixel / s), int(pixel / s) + 1)) else pixel + 1


def landing(canvas_point, canvas_origin, scale):
    """Where, in canvas pixels, a click aimed at `canvas_point` lands, with the
    canvas's top left at device pixel `canvas_origin` (the page at one CSS
    pixel per device pixel)."""
    return tuple(reached(o + p, scale) - o for p, o in zip(canvas_point, canvas_origin))


def button_points(canvas_origin=(0, 0), scale=100):
    """The page's click point of each button, by its number, in canvas pixels,
    where a click aimed at it lands."""
    aims = {i: (ANCHOR_ON_CANVAS[0] + dx, ANCHOR_ON_CANVAS[1] + dy) for i, (dx, dy) in BUTTON_POINTS.items()}
    points = {landing(p, canvas_origin, scale): str(i) for i, p in aims.items()}
    panel = (ANCHOR_ON_CANVAS[0] + PANEL_PLAY_AGAIN[0], ANCHOR_ON_CANVAS[1] + PANEL_PLAY_AGAIN[1])
    points[landing(panel, canvas_origin, scale)] = "4"
    return points


class KdeSession(PageSession):
    out_dir = OUT

    def start(self):
        require_session()
        self.prepare((os.path.join(PAGE_DIR, "gamepage.wasm"), ORVIX, os.environ["ORVIX_KDE_USER_KEYS"]), "DISPLAY")
        self.serve_page()

    def open_chromium(self):
        return self.open_wayland_chromium()

    def orvix(self, *args, timeout=EVENT_S + PORTAL_S):
        try:
            return subprocess.run([ORVIX, *args], env=self.env, capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired as e:
            raise AssertionError("waited %s s for %s: %s%s" % (timeout, " ".join(e.cmd), e.stdout, e.stderr)) from None

    def start_orvix(self, *args):
        """`orvix args...` in the background; finish_orvix waits for it."""
        self.orvix_out = os.path.join(self.tmp, "orvix-%d.out" % time.monotonic_ns())
        with open(self.orvix_out, "w") as out:
            return self.processes.start([ORVIX, *args], env=self.env, stdout=out, stderr=subprocess.STDOUT)

    def finish_orvix(self, process, timeout):
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("waited %d s for orvix to end; it said:\n%s" % (timeout, self.orvix_output())) from None
        return status, self.orvix_output()

    def orvix_output(self):
        with open(self.orvix_out, errors="replace") as f:
            return f.read()

    def end_sharing(self):
        """The user ends the sharing from the tray item's menu."""
        return subprocess.run([PANEL, "end", "--deadline", str(PORTAL_S)], env=self.env, capture_output=True,
                              text=True, timeout=PORTAL_S + 30)

    def notifications(self):
        """What the panel has shown as notifications, oldest first."""
        with open(os.environ["ORVIX_KDE_NOTIFICATIONS"]) as f:
            return [json.loads(line) for line in f if line.strip()]

    def hold(self, combo, seconds):
        """The user holds combo down for `seconds`, then lets go."""
        result = subprocess.run([os.environ["ORVIX_KDE_USER_KEYS"], "hold", combo, str(seconds)], env=self.env,
                                capture_output=True, text=True, timeout=seconds + 60)
        if result.returncode != 0:
            raise AssertionError("the user's hold of %s failed (%d): %s" % (combo, result.returncode, result.stderr))

    def press(self, combo, effect=None):
        """Presses combo as the user; with effect (a pattern of the page's
        log), waits for the page's line and gives its first group. A key that
        showed nothing for a while counts as lost and is pressed again."""
        end = time.monotonic() + KEY_S
        while True:
            before = len(self.lines())
            result = subprocess.run([os.environ["ORVIX_KDE_USER_KEYS"], "press", combo], env=self.env,
                                    capture_output=True, text=True, timeout=60)
            if result.returncode != 0:
                raise AssertionError("the user's %s failed (%d): %s" % (combo, result.returncode, result.stderr))
            if effect is None:
                return None
            try:
                return self.wait_for_line(effect, KEY_EFFECT_S, before).group(1)
            except AssertionError:
                if time.monotonic() >= end:
                    raise AssertionError("waited %d s for a page line matching %r after %s; the page's log since:\n%s"
                                         % (KEY_S, effect, combo, "\n".join(self.lines()[before:]))) from None
