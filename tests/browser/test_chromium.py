"""The program against the game page in a real Chromium on a private X display.

The expected values come from the page: what it drew (the renderer's picture of
the game, found byte for byte in a screen capture), where it lies on the screen,
its own layout of the buttons around the lamp, and its log of every click and
game event.
"""
import os
import re
import time
import unittest

from session import OUT, Session, fields, wait_until
import truth

# A short game, so that game over and play again come round within a minute.
QUERY = "?seed=7&reel-ms=600&tokens=60&spins=6&play-again=alternate"
BUTTON_POINTS = truth.BUTTON_POINTS


def write_settings(config_home, **values):
    """A Tessor.ini for the program in $XDG_CONFIG_HOME/orvix."""
    options = {"PlaySpeed": 1, "AlwaysHint": 1, "MinimizeToTray": 0, "AlwaysOnTop": 1, "AlwaysPlayAgain": 1,
               "PlayTime": 6, "EditValue": 3, "BetMax": 0, "PlaySoundOnStart2": 0}
    options.update(values)
    folder = os.path.join(config_home, "orvix")
    os.makedirs(folder, exist_ok=True)
    sections = [("SPEED", ["PlaySpeed"]), ("GENERAL", ["AlwaysHint", "MinimizeToTray", "AlwaysOnTop"]),
                ("AUTO-PLAY", ["AlwaysPlayAgain", "PlayTime", "EditValue", "BetMax"]),
                ("SOUND", ["PlaySoundOnStart2"])]
    with open(os.path.join(folder, "Tessor.ini"), "w") as f:
        for section, keys in sections:
            f.write("[%s]\n" % section)
            for k in keys:
                f.write("%s:=%d\n" % (k, options[k]))


def game_origin(session, picture):
    """Where the page shows the game on the screen: the one place where the
    renderer's picture lies byte for byte in a capture."""
    def found():
        hits = session.capture().find(picture)
        return hits if len(hits) == 1 else None
    return wait_until(found, 30, "the renderer's picture of the game on the screen")[0]


def clicks_and_events(lines):
    return [l for l in lines if re.match(r"^(click|spin|stop|bet|gameover|playagain|refused) ", l)]


class GamePageAt100(unittest.TestCase):
    """One browser at 100 %: the pixels, the reading, and the zoom reset."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session("chromium-100").__enter__()
        try:
            cls.browser, cls.ready = cls.session.chromium(QUERY)
            cls.picture = truth.picture(QUERY)
            cls.origin = game_origin(cls.session, cls.picture)
        except BaseException:
            cls.session.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def test_the_game_area_is_the_renderers_picture_away_from_the_corner(self):
        x, y = self.origin
        self.assertEqual(self.ready["dpr"], "1")
        self.assertEqual((int(self.ready["width"]), int(self.ready["height"])),
                         (self.picture.width, self.picture.height))
        # A game site's page: a header above the game and a margin at its left.
        window = self.session.run(["xdotool", "getactivewindow", "getwindowgeometry"]).stdout.decode()
        wx, wy = map(int, re.search(r"Position: (\d+),(\d+)", window).groups())
        self.assertGreater(x - wx, 0)
        self.assertGreater(y - wy, 80)
        self.session.capture().save_ppm(os.path.join(OUT, "chromium-100.ppm"))

    def test_scan_locates_and_reads_the_page_exactly(self):
        report = self.session.scan()
        self.assertTrue(report["located"], report)
        self.assertEqual(report["window"]["class"], "Chrome_WidgetWin_1")
        left, top = report["window"]["rect"][:2]
        ox, oy = self.origin
        anchor = (ox + truth.ANCHOR_IN_CANVAS[0], oy + truth.ANCHOR_IN_CANVAS[1])
        self.assertEqual(tuple(report["anchor"]), (anchor[0] - left, anchor[1] - top))
        for index, offset in BUTTON_POINTS.items():
            with self.subTest(button=index):
                self.assertEqual(tuple(report["buttonPoints"][index]),
                                 (anchor[0] + offset[0] - left, anchor[1] + offset[1] - top))
        # The page's start: every control lit, bet 1, the tokens it was given.
        self.assertEqual(report["state"], "XXX1.")
        self.assertEqual(report["bet"], 1)
        self.assertEqual(report["tokens"], 60)

    def test_zzz_a_page_at_110_percent_is_found_after_the_programs_ctrl_0(self):
        before = len(self.session.log.lines())
        self.session.key("ctrl+plus")
        self.session.log.wait_for(r"^zoom 110$", after=before, what="the page at 110 %")
        self.assertEqual(self.session.capture().find(self.picture), [])
        # The program sends Ctrl+0 once it has chosen the window; a few scans
        # may pass before the reset is due.
        def located():
            report = self.session.scan()
            return report if report["located"] else None
        report = wait_until(located, 30, "orvix scan to find the game again")
        self.session.log.wait_for(r"^zoom 100$", after=before, what="the page back at 100 %")
        self.assertEqual(report["zoomOutPresses"], 0)
        self.assertEqual(self.session.capture().find(self.picture), [self.origin])


class AutoPlayInChromium(unittest.TestCase):

    def test_a_minute_of_autoplay_at_bet_3(self):
        with Session("chromium-autoplay") as session:
            config = os.path.join(session.tmp, "config")
            write_settings(config, EditValue=3, BetMax=0, AlwaysPlayAgain=1)
            session.chromium(QUERY)
            origin = game_origin(session, truth.picture(QUERY))
            start = len(session.log.lines())
            result = session.orvix("autoplay", "--minutes", "1", config_home=config, timeout=150)
            summary = result.stdout.decode()
            os.makedirs(OUT, exist_ok=True)
            with open(os.path.join(OUT, "autoplay-summary.txt"), "w") as f:
                f.write(summary + result.stderr.decode())
            self.assertEqual(result.returncode, 0, summary + result.stderr.decode())
            events = clicks_and_events(session.log.lines()[start:])
            spins = [e for e in events if e.startswith("spin ")]
            self.assertGreaterEqual(len(spins), 20, "\n".join(events))
            # Every click on a button point.
            anchor_page = truth.ANCHOR_IN_CANVAS
            points = {i: (anchor_page[0] + dx, anchor_page[1] + dy) for i, (dx, dy) in BUTTON_POINTS.items()}
            panel = (anchor_page[0] + truth.PANEL_PLAY_AGAIN[0], anchor_page[1] + truth.PANEL_PLAY_AGAIN[1])
            for e in events:
                if e.startswith("click "):
                    f = fields(e)
                    at = (int(f["x"]), int(f["y"]))
                    self.assertIn(at, list(points.values()) + [panel], e)
                    self.assertNotEqual(f["button"], "-1", e)
            # The bet at 3 before every spin, and play again after every game over.
            for e in spins:
                self.assertEqual(fields(e)["bet"], "3", e)
            for i, e in enumerate(events):
                if e.startswith("gameover "):
                    rest = [x for x in events[i + 1:] if not x.startswith("click ")]
                    if rest:
                        self.assertTrue(rest[0].startswith("playagain "), "\n".join(events[i:i + 6]))
            self.assertIn("gameover", " ".join(events))
            del origin


class AutoPlayStops(unittest.TestCase):

    def autoplay(self, session, config):
        proc = session.procs.start([truth.ORVIX, "autoplay"], env=session.env(XDG_CONFIG_HOME=config),
                                   stdout=open(os.path.join(session.tmp, "autoplay.out"), "w"),
                                   stderr=open(os.path.join(session.tmp, "autoplay.err"), "w"))
        start = len(session.log.lines())
        session.log.wait_for(r"^spin ", after=start, what="AutoPlay's first spin")
        return proc

    def output(self, session):
        with open(os.path.join(session.tmp, "autoplay.out")) as f:
            return f.read()

    def test_closing_the_browser_window_and_a_three_second_hold_stop_autoplay(self):
        with Session("chromium-stops") as session:
            config = os.path.join(session.tmp, "config")
            write_settings(config)
            session.chromium(QUERY)
            # The window closes: Ctrl+W on its one tab.
            proc = self.autoplay(session, config)
            window = session.window_of("Corvana")
            session.run(["xdotool", "windowactivate", "--sync", str(window), "key", "ctrl+w"])
            wait_until(lambda: proc.poll() is not None, 30, "AutoPlay to stop when the window closed")
            self.assertEqual(proc.returncode, 0, self.output(session))
            self.assertRegex(self.output(session), r"(?i)window.*(closed|gone)")

            # A hold: the left button down for three seconds, without moving.
            session.chromium(QUERY)
            proc = self.autoplay(session, config)
            session.run(["xdotool", "mousemove", "5", "5", "mousedown", "1"])
            try:
                wait_until(lambda: proc.poll() is not None, 30, "AutoPlay to stop on a three-second hold")
            finally:
                session.run(["xdotool", "mouseup", "1"])
            self.assertEqual(proc.returncode, 0, self.output(session))
            self.assertRegex(self.output(session), r"(?i)hold|held")


if __name__ == "__main__":
    unittest.main()
