"""orvix on a GNOME Wayland desktop whose monitor is scaled (200 %, or 150 %
where the monitor's layout is logical): Chromium on native Wayland, full
screen, draws the page at two (or one and a half) device pixels per CSS
pixel, and the game is not where its pictures are. This desktop does not tell
which window has the keyboard, so orvix sends no zoom keys: it tells the user
which keys to press. The test, as the user, presses them in the browser (with
a keyboard of the desktop's own), and orvix then finds the game and presses
its buttons where they are.

The monitor's scale is set as the desktop's display settings set it (mutter's
DisplayConfig, for the session only). Mutter offers 200 % only on a monitor
that keeps at least 800x480 pixels' worth of area at that scale, which the
session's default 1280x1024 does not; hence the larger monitor:

  cd tests/wayland && ../../tools/with-gnome-wayland.sh --monitor 1600x1200 \\
      python3 -m unittest -v test_scaled_monitor

Mutter lays monitors out in their own pixels by default (the portal then
takes pointer positions in pixels); with its fractional scaling switch it
lays them out in logical pixels, and the portal takes logical positions,
which the same test proves with ORVIX_MONITOR_SCALE and ORVIX_MONITOR_LAYOUT:

  ORVIX_MONITOR_SCALE=2 ORVIX_MONITOR_LAYOUT=logical ../../tools/with-gnome-wayland.sh \\
      --monitor 1600x1200 --layout logical python3 -m unittest -v test_scaled_monitor
  ORVIX_MONITOR_SCALE=1.5 ORVIX_MONITOR_LAYOUT=logical ../../tools/with-gnome-wayland.sh \\
      --monitor 1920x1440 --layout logical python3 -m unittest -v test_scaled_monitor

(150 % needs a monitor whose sides divide by 1.5 into whole logical pixels,
or mutter offers a scale near it instead.)

The expected values are the page's (its ready line, its `zoom N` lines, its
click lines) and Chromium's zoom steps, written out below."""
import json
import math
import os
import subprocess
import sys
import time
import unittest

from gnome_session import ANCHOR_ON_CANVAS, BUTTON_POINTS, OUT, GnomeSession

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
import browser_session as bs  # noqa: E402
from orvix_session import EVENT_S, clicks, fields, write_settings  # noqa: E402

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
START_STATE = ("XXX1.", 1, 60)
MONITOR_SCALE = float(os.environ.get("ORVIX_MONITOR_SCALE", "2"))
MONITOR_LAYOUT = os.environ.get("ORVIX_MONITOR_LAYOUT", "physical")
MONITOR_TOOL = os.path.join(bs.ROOT, "tools", "gnome-monitor-scale.py")
KEYS_TOOL = os.path.join(bs.ROOT, "tools", "gnome-user-keys.py")
# GNOME 43 offers no fractional scale to programs (its wl_output scale is the
# next whole one up, and it shrinks their pictures to the monitor's scale):
# Chromium draws at a devicePixelRatio of 2 at 150 % too.
BROWSER_SCALE = math.ceil(MONITOR_SCALE)
# Chromium's zoom steps below 100 % are 90, 80, 75, 67 (two thirds) and 50 %.
# The page logs round(devicePixelRatio * 100) after each, the ratio being the
# browser's scale times the zoom. One CSS pixel is one pixel of the screen at
# 50 % on a monitor at 200 %, at two thirds at 150 %.
ZOOM_PRESSES = {2.0: 5, 1.5: 4}[MONITOR_SCALE]
ZOOM_STEPS = tuple(round(BROWSER_SCALE * z) for z in (90, 80, 75, 200 / 3, 50))[:ZOOM_PRESSES]
ZOOM_KEYS = "Ctrl+0, then Ctrl+minus %d times" % ZOOM_PRESSES
NO_KEYBOARD_ADVICE = "This desktop does not tell which window has the keyboard"
# Long enough for orvix's zoom reset, which waits 3 s for the browser to settle.
SCAN_SCALED = ("--cycles", "40", "--interval", "150")
# How long a key may take to show in the page before it counts as lost (a new
# keyboard's first key can be), and how long all tries of one key may take.
KEY_EFFECT_S = 5
KEY_S = 30


def run_tool(args, what):
    try:
        result = subprocess.run(args, capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        raise AssertionError("waited 60 s for %s (%s)" % (what, " ".join(args))) from None
    if result.returncode != 0:
        raise AssertionError("%s failed (%d): %s%s" % (what, result.returncode, result.stdout, result.stderr))
    return result.stdout


def keep_report(name, report):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        json.dump(report, f, indent=1)


class ChromiumOnScaledMonitor(unittest.TestCase):

    def test_the_user_zooms_out_as_told_and_the_game_is_found(self):
        state = json.loads(run_tool([MONITOR_TOOL, "set", "%g" % MONITOR_SCALE],
                                    "the monitor at the scale %g (run with --monitor 1600x1200)" % MONITOR_SCALE))
        self.assertEqual([l["scale"] for l in state["logicalMonitors"]], [MONITOR_SCALE], state)
        self.assertEqual(state["layoutMode"], MONITOR_LAYOUT, state)

        with GnomeSession("wayland-scaled-monitor", OPTIONS) as session:
            ready = session.open_chromium()
            dpr, css_x, css_y, zoom = float(ready.group(1)), float(ready.group(2)), float(ready.group(3)), \
                int(ready.group(6))
            self.assertEqual((dpr, zoom), (BROWSER_SCALE, round(100 * BROWSER_SCALE)), ready.group(0))

            # The game drawn at twice its size is not found; no key reaches
            # the browser (its zoom would change: the page would log it), and
            # the user is told which keys to press.
            before = len(session.lines())
            result = session.orvix("scan", *SCAN_SCALED)
            report = json.loads(result.stdout)
            # Mutter takes pointer positions in the stream's pixels, and the
            # portal refuses any beyond the logical size it gave: in the
            # logical layout only the top left part of the screen can be
            # clicked, which is said.
            width, height = report["window"]["rect"][2:]
            reach = "orvix: the desktop takes the pointer only to the top left %d x %d pixels" % (
                round(width / MONITOR_SCALE), round(height / MONITOR_SCALE))
            with self.subTest("the part of the screen the pointer reaches"):
                if MONITOR_LAYOUT == "logical":
                    self.assertIn(reach, result.stderr)
                else:
                    self.assertNotIn("the desktop takes the pointer only", result.stderr)
            if BROWSER_SCALE != MONITOR_SCALE:
                self.shrunk_pictures_are_said(session, report, result.stderr)
                return
            keep_report("scaled-monitor-%s-%g-scan-scaled.json" % (MONITOR_LAYOUT, MONITOR_SCALE), report)
            # Each is checked on its own; the user goes on to press the keys
            # all the same.
            with self.subTest("not found at the monitor's scale"):
                self.assertFalse(report["located"], report)
            with self.subTest("no key or click reached the page"):
                self.assertEqual([l for l in session.lines()[before:] if l.startswith(("zoom ", "click "))], [])
            with self.subTest("the keys for the user"):
                self.assertEqual(report["zoomKeysForUser"], ZOOM_KEYS, report)
            with self.subTest("the monitor's scale"):
                self.assertEqual(report["scale"], round(100 * MONITOR_SCALE), report)
            with self.subTest("the advice"):
                self.assertTrue((report["advice"] or "").startswith(NO_KEYBOARD_ADVICE), report)

            # The user presses them in the browser, which has the keyboard in
            # kiosk mode. Ctrl+0 at 100 % changes nothing the page could tell;
            # each Ctrl+minus shows as the page's next zoom line.
            self.press(session, "Ctrl+0")
            for expected in ZOOM_STEPS:
                self.assertEqual(self.press(session, "Ctrl+minus", r"zoom (\d+)"), str(expected),
                                 "the page's zoom after Ctrl+minus")

            # Now one CSS pixel is one device pixel. The boxes left of and
            # above the canvas have fixed CSS sizes and nothing is centred, so
            # the canvas keeps its CSS place of the ready line, now in device
            # pixels from the full-screen viewport's top left.
            anchor = (round(css_x) + ANCHOR_ON_CANVAS[0], round(css_y) + ANCHOR_ON_CANVAS[1])
            report = session.scan("--cycles", "30", "--interval", "100")
            keep_report("scaled-monitor-%s-%g-scan-zoomed-out.json" % (MONITOR_LAYOUT, MONITOR_SCALE), report)
            self.assertTrue(report["located"], report)
            with self.subTest("the anchor, zoomed out"):
                self.assertEqual(tuple(report["anchor"]), anchor, report)
            with self.subTest("the reading, zoomed out"):
                self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE, report)
            with self.subTest("the monitor's scale, the page zoomed out"):
                self.assertEqual(report["scale"], round(100 * MONITOR_SCALE), report)

            # The press lands on bet one, as the page tells in canvas pixels.
            write_settings(session.config, EditValue=3, BetMax=0)
            before = len(session.lines())
            result = session.orvix("play-hint")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            f = fields(session.wait_for_line(r"^click .*", after=before).group(0))
            self.assertEqual((int(f["x"]), int(f["y"]), f["button"]),
                             (ANCHOR_ON_CANVAS[0] + BUTTON_POINTS[1][0], ANCHOR_ON_CANVAS[1] + BUTTON_POINTS[1][1], "1"))
            session.wait_for_line(r"bet bet=2 .*", EVENT_S, before)
            self.assertEqual(len(clicks(session.lines()[before:])), 1, session.lines()[before:])

    def shrunk_pictures_are_said(self, session, report, said):
        """GNOME 43 at 150 % shrinks the browser's picture drawn at 200 %: the
        game is never shown at its own size, whatever the zoom. orvix says so
        in one line; the keys it tells do bring the page to the monitor's
        scale, and the game, shrunk from a larger picture, is still not found."""
        keep_report("scaled-monitor-%s-%g-scan-scaled.json" % (MONITOR_LAYOUT, MONITOR_SCALE), report)
        self.assertFalse(report["located"], report)
        self.assertEqual(report["scale"], round(100 * MONITOR_SCALE), report)
        self.assertIn("orvix: the shared screen is at %d %%, which this desktop makes by shrinking what programs "
                      "draw at the next whole scale: the game is never shown at its own size here"
                      % round(100 * MONITOR_SCALE), said)
        self.press(session, "Ctrl+0")
        for expected in ZOOM_STEPS:
            self.assertEqual(self.press(session, "Ctrl+minus", r"zoom (\d+)"), str(expected),
                             "the page's zoom after Ctrl+minus")
        report = session.scan("--cycles", "20", "--interval", "100")
        keep_report("scaled-monitor-%s-%g-scan-zoomed-out.json" % (MONITOR_LAYOUT, MONITOR_SCALE), report)
        self.assertFalse(report["located"], report)

    def press(self, session, combo, effect=None):
        """Presses combo as the user; with effect (a pattern of the page's
        log), waits for the page's line and gives its first group. A key that
        showed nothing for a while counts as lost and is pressed again."""
        end = time.monotonic() + KEY_S
        while True:
            before = len(session.lines())
            run_tool([KEYS_TOOL, "press", combo], "the user's %s" % combo)
            if effect is None:
                return None
            try:
                return session.wait_for_line(effect, KEY_EFFECT_S, before).group(1)
            except AssertionError:
                if time.monotonic() >= end:
                    raise AssertionError("waited %d s for a page line matching %r after %s; the page's log since:\n%s"
                                         % (KEY_S, effect, combo, "\n".join(session.lines()[before:]))) from None


if __name__ == "__main__":
    unittest.main()
