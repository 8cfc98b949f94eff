"""orvix on a Wayland desktop, through its portal: in a headless GNOME Shell,
the game page in Chromium (and Firefox ESR) on native Wayland, full screen at
100 %. Each command asks for the screen; the test, as the user, shares it (or
cancels) in GNOME's own dialog, and ends the sharing from the top bar.

The expected values are the page's: where it put its canvas (its ready line,
in the viewport that full screen puts at the monitor's top left), its layout
of lamp and buttons, and its log of every click, bet and spin."""
import os
import re
import unittest

from gnome_session import ANCHOR_ON_CANVAS, BUTTON_POINTS, OUT, PANEL_PLAY_AGAIN, GnomeSession

import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
from orvix_session import clicks, fields, write_settings  # noqa: E402

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
START_STATE = ("XXX1.", 1, 60)
EVENTS = ("click", "bet", "spin", "stop", "refused", "gameover", "playagain")


def anchor_of(ready):
    dpr, x, y = float(ready.group(1)), float(ready.group(2)), float(ready.group(3))
    assert dpr == 1.0, "the page at 100 %% on a 100 %% monitor: dpr %g" % dpr
    return (round(x) + ANCHOR_ON_CANVAS[0], round(y) + ANCHOR_ON_CANVAS[1])


def button_points():
    points = {(ANCHOR_ON_CANVAS[0] + dx, ANCHOR_ON_CANVAS[1] + dy): str(i) for i, (dx, dy) in BUTTON_POINTS.items()}
    points[(ANCHOR_ON_CANVAS[0] + PANEL_PLAY_AGAIN[0], ANCHOR_ON_CANVAS[1] + PANEL_PLAY_AGAIN[1])] = "4"
    return points


class ChromiumOnWayland(unittest.TestCase):
    """One Chromium window: the reading, one press, a refused dialog."""

    @classmethod
    def setUpClass(cls):
        cls.session = GnomeSession("wayland-chromium", OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)
        cls.anchor = anchor_of(cls.session.open_chromium())

    def test_1_scan_locates_and_reads_the_page_exactly(self):
        report = self.session.scan("--cycles", "30", "--interval", "100")
        self.assertTrue(report["located"], report)
        self.assertEqual(tuple(report["window"]["rect"]), (0, 0, 1280, 1024))
        self.assertEqual(tuple(report["anchor"]), self.anchor)
        for index, (dx, dy) in BUTTON_POINTS.items():
            with self.subTest(button=index):
                self.assertEqual(tuple(report["buttonPoints"][index]), (self.anchor[0] + dx, self.anchor[1] + dy))
        self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)
        self.assertEqual(report["scale"], 100)

    def test_2_play_hint_presses_bet_one_as_the_decision_says(self):
        # Bet choice 3 from bet 1: the first press is bet one.
        write_settings(self.session.config, EditValue=3, BetMax=0)
        before = len(self.session.lines())
        result = self.session.orvix("play-hint")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        line = self.session.wait_for_line(r"^click .*", after=before).group(0)
        f = fields(line)
        self.assertEqual((int(f["x"]), int(f["y"]), f["button"]),
                         (ANCHOR_ON_CANVAS[0] + BUTTON_POINTS[1][0], ANCHOR_ON_CANVAS[1] + BUTTON_POINTS[1][1], "1"))
        self.session.wait_for_line(r"bet bet=2 .*", after=before)
        self.assertEqual(len(clicks(self.session.lines()[before:])), 1)

    def test_3_a_cancelled_dialog_is_one_line_and_status_1(self):
        result = self.session.orvix("scan", answer="cancel")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")
        self.assertRegex(result.stderr, r"^orvix scan: the screen sharing was cancelled[^\n]*\n$")


class AutoPlayOnWayland(unittest.TestCase):

    def test_a_minute_of_autoplay_at_bet_3(self):
        with GnomeSession("wayland-autoplay", OPTIONS + [("spins", "8"), ("play-again", "alternate")]) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            session.open_chromium()
            start = len(session.lines())
            result = session.orvix("autoplay", "--minutes", "1", timeout=240)
            os.makedirs(OUT, exist_ok=True)
            with open(os.path.join(OUT, "chromium-autoplay-summary.txt"), "w") as f:
                f.write(result.stdout + result.stderr)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertIn("Stopped: the minutes of --minutes are over", result.stdout)
            seen = [l for l in session.lines()[start:] if l.split(" ", 1)[0] in EVENTS]
            spins = [e for e in seen if e.startswith("spin ")]
            self.assertGreaterEqual(len(spins), 20, "\n".join(seen))
            points = button_points()
            for e in clicks(seen):
                f = fields(e)
                self.assertEqual(points.get((int(f["x"]), int(f["y"]))), f["button"], e)
            for e in spins:
                self.assertEqual(fields(e)["bet"], "3", e)

    def test_stopping_the_sharing_stops_autoplay(self):
        with GnomeSession("wayland-stop", OPTIONS) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            session.open_chromium()
            start = len(session.lines())
            run = session.start_orvix("autoplay")
            session.wait_for_line(r"spin .*", 120, start)
            stopped = session.user("stop")
            self.assertEqual(stopped.returncode, 0, stopped.stdout + stopped.stderr)
            result = run.finish()
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertIn("Stopped: the screen sharing was stopped", result.stdout)


class FirefoxOnWayland(unittest.TestCase):

    def test_found_read_and_one_press(self):
        with GnomeSession("wayland-firefox", OPTIONS) as session:
            anchor = anchor_of(session.open_firefox())
            report = session.scan("--cycles", "30", "--interval", "100")
            self.assertTrue(report["located"], report)
            self.assertEqual(tuple(report["anchor"]), anchor)
            self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)
            write_settings(session.config, EditValue=3, BetMax=0)
            before = len(session.lines())
            result = session.orvix("play-hint")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            f = fields(session.wait_for_line(r"^click .*", after=before).group(0))
            self.assertEqual(f["button"], "1")


if __name__ == "__main__":
    unittest.main()
