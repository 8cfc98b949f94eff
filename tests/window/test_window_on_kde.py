"""The program's window (`orvix window`) on KDE Plasma's Wayland (a headless
KWin 5.27 at 100 %, tools/with-kde-wayland.sh): KDE's portal shares the
screen at once with a program outside a sandbox and tells the user in a
notification; the window's buttons are pressed through the desktop's
accessibility bus, the sharing ended from the portal's tray item.

  tools/with-kde-wayland.sh --scale 1 python3 tests/window/test_window_on_kde.py -v

The expected values are the page's: its log of every click (with the button
it hit), bet and spin, and its layout of the buttons around the lamp; the
portal's requests as they pass on the session bus, and its notifications.
"""
import os
import re
import time
import unittest

from wayland_window_session import (FIND_S, MONITORING, OUT, STOPPED_BY_USER, autoplay_for, KdeWindowSession,
                                    KwinPlacer, off_button_clicks, overlap,
                                    report, wait_for)
import kde_session  # noqa: E402  (on the path that wayland_window_session set)
from window_session import CLICK_POINTS  # noqa: E402

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60"), ("spins", "6"), ("play-again", "alternate")]
SETTINGS = dict(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
AUTOPLAY_S = 60
NO_SECOND_SHARING_S = 15
# Chromium's zoom steps below 100 % as the page logs them on an output at
# 200 %: 90, 80, 75, 67 and 50 %, twice each.
ZOOM_STEPS_AT_200 = (180, 160, 150, 133, 100)
# Where KWin's scripting puts the windows for the case beside: the browser on
# the left, the program's window right of it, clear of it.
BROWSER_LEFT = (0, 0, 900, 1000)
WINDOW_BESIDE = (960, 80, 260, 420)


class WindowOnKde(unittest.TestCase):
    """One page in Chromium and one window for the class's tests, in order."""

    @classmethod
    def setUpClass(cls):
        cls.session = KdeWindowSession("window-kde", OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)
        cls.ready = cls.session.open_chromium()

    def test_1_the_window_shares_once_finds_the_game_and_autoplays(self):
        s = self.session
        s.start_window(**SETTINGS)
        wait_for(lambda: s.watch.requests() >= 1, "the window's portal request on the session bus", 60)
        wait_for(lambda: len(s.sharings_told()) >= 1, "the portal's notification of the sharing", 60)
        s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
        # Where KWin put the window: over part of the full-screen browser.
        where = KwinPlacer(s).place()
        report(self.id(), "KWin has: %r" % where)
        self.assertTrue(overlap(where["browser"], where["window"]), where)
        # ... but over none of the game's buttons (the page's points, on its canvas).
        origin = canvas_origin(self.ready)
        w = where["window"]
        for x, y in CLICK_POINTS:
            self.assertFalse(w["x"] <= origin[0] + x < w["x"] + w["width"] and
                             w["y"] <= origin[1] + y < w["y"] + w["height"], (x, y, where))
        autoplay_for(self, s, AUTOPLAY_S, "KWin", 3)
        self.assertEqual(s.watch.requests(), 1, s.watch.text())

    def test_2_autoplay_again_starts_no_second_sharing(self):
        s = self.session
        told = len(s.sharings_told())
        start = len(s.lines())
        s.press("AutoPlay")
        s.wait_for_line(r"spin .*", 60, start)
        began = time.monotonic()
        wait_for(lambda: len(s.sharings_told()) > told or time.monotonic() - began >= NO_SECOND_SHARING_S,
                 "a second sharing's notification, or %d s without one" % NO_SECOND_SHARING_S,
                 NO_SECOND_SHARING_S + 30, poll=0.2)
        self.assertEqual(len(s.sharings_told()), told, s.notifications())
        self.assertEqual(s.watch.requests(), 1, s.watch.text())
        self.assertEqual(off_button_clicks(s.clicks_since(start)), [])

    def test_3_ending_the_sharing_in_the_tray_stops_autoplay(self):
        s = self.session
        start = len(s.lines())
        s.wait_for_line(r"spin .*", 60, start)
        s.end_sharing()
        s.wait_for_text("Status", re.escape(STOPPED_BY_USER), 30, role="label")
        self.assertTrue(s.window_alive())
        s.stop_window()

    def test_4_beside_the_browser_it_finds_the_game_and_plays_on_its_buttons(self):
        """The browser in a window of the left part of the screen, the
        program's window right of it, both placed by KWin's scripting."""
        s = self.session
        s.close_browser()
        s.open_windowed_chromium(900, 1000)
        s.start_window(**SETTINGS)
        placed = KwinPlacer(s).place(WINDOW_BESIDE, BROWSER_LEFT)
        report(self.id(), "KWin placed: %r" % placed)
        self.assertEqual(sorted(placed), ["browser", "window"], placed)
        self.assertFalse(overlap(placed["browser"], placed["window"]), placed)
        self.assertEqual((placed["window"]["x"], placed["window"]["y"]), tuple(WINDOW_BESIDE[:2]), placed)
        s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
        start = len(s.lines())
        s.press("AutoPlay")
        s.wait_for_line(r"spin .*", 60, start)
        s.wait_for_line(r"spin .*", 60, len(s.lines()))
        s.press("AutoPlay")
        s.wait_for_text("Status", re.escape(MONITORING), role="label")
        clicks = s.clicks_since(start)
        self.assertGreaterEqual(len(clicks), 2)
        self.assertEqual(off_button_clicks(clicks), [])


def canvas_origin(ready):
    """The canvas's top left in device pixels once one CSS pixel is one
    device pixel: its CSS place of the ready line (nothing before it scales)."""
    return round(float(ready.group(2))), round(float(ready.group(3)))


class ZoomKeysOnScaledKde(unittest.TestCase):
    """On an output at 200 % (tools/with-kde-wayland.sh --scale 2): Chromium
    draws the page at twice its size; the window shows which zoom keys the
    user must press in the browser, the user presses them (KWin's fake
    input), and the window finds the game and presses on its buttons."""

    def test_the_window_shows_the_zoom_keys_and_finds_the_game_once_pressed(self):
        if kde_session.session_scale() != 200:
            self.skipTest("for an output at 200 % (--scale 2)")
        with KdeWindowSession("window-kde-zoom-keys", OPTIONS) as s:
            # The window first, then the browser, which takes the keyboard.
            s.start_window(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
            ready = s.open_chromium()
            self.assertEqual((float(ready.group(1)), int(ready.group(6))), (2.0, 200), ready.group(0))
            before = len(s.lines())
            told = s.wait_for_text("Status", r"Press (.+) in the browser that shows the game .*", FIND_S,
                                   role="label")
            report(self.id(), "the status pane said: %r" % told.group(0))
            self.assertEqual(told.group(1), "Ctrl+0, then Ctrl+minus %d times" % len(ZOOM_STEPS_AT_200))
            self.assertEqual([l for l in s.lines()[before:] if l.startswith(("zoom ", "click "))], [])
            s.press_keys("Ctrl+0")
            for expected in ZOOM_STEPS_AT_200:
                self.assertEqual(s.press_keys("Ctrl+minus", r"zoom (\d+)"), str(expected))
            s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
            start = len(s.lines())
            s.press("Play Hint")
            s.wait_for_line(r"bet bet=2 .*", 60, start)
            clicks = s.clicks_since(start)
            points = kde_session.button_points(canvas_origin(ready), 200)
            self.assertEqual([(int(c["x"]), int(c["y"])) for c in clicks],
                             [p for p, b in points.items() if b == "1"], clicks)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    unittest.main()
