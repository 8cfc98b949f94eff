"""The program's window (`orvix window`) on GNOME's Wayland (a headless
GNOME Shell 43, tools/with-gnome-wayland.sh): the screen shared through the
desktop portal, the user's part of its dialog played through GNOME's own
means (tools/gnome-portal-user.py), the window's buttons pressed through the
desktop's accessibility bus, the sharing stopped from the top bar.

  tools/with-gnome-wayland.sh python3 tests/window/test_window_on_gnome.py -v

The expected values are the page's: its log of every click (with the button
it hit), bet and spin, and its own layout of the buttons around the lamp;
the portal's requests as they pass on the session bus.
"""
import os
import re
import time
import unittest

from wayland_window_session import (ASKING, FIND_S, MONITORING, NO_SCREEN, OUT, SEARCHING, STOPPED_BY_USER,
                                    autoplay_for, GnomeWindowSession,
                                    off_button_clicks, report, wait_for)

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60"), ("spins", "6"), ("play-again", "alternate")]
SETTINGS = dict(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
AUTOPLAY_S = 60
# How long the window, alone on the monitor, is watched finding nothing:
# several searches (one a second) over its own miniature and pixels.
ALONE_S = 20
# How long the test watches for a portal dialog that must not come.
NO_DIALOG_S = 15
# While the game is not found, the window may tell the user the zoom keys to
# press in the browser (this desktop lets it send none): Ctrl+0 at 100 %.
ZOOM_ADVICE = r"Press Ctrl\+0 in the browser that shows the game .*waiting for the game at its own size"


class WindowOnGnome(unittest.TestCase):
    """One page server for the class (Chromium opened once the window alone
    has been watched); a window a test, but the AutoPlay tests share one."""

    @classmethod
    def setUpClass(cls):
        cls.session = GnomeWindowSession("window-gnome", OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)

    def start_shared_window(self):
        """The window started, its screen shared in the portal's dialog (once)."""
        s = self.session
        before = s.watch.requests()
        s.start_window(**SETTINGS)
        s.share()
        wait_for(lambda: s.watch.requests() > before, "the window's portal request on the session bus", 30)
        self.assertEqual(s.watch.requests(), before + 1, s.watch.text())
        return before + 1

    def test_1_alone_on_the_monitor_the_window_finds_no_game(self):
        """No browser: the window's own miniature and pixels are the only
        game-like picture on the screen, and are never taken for the game."""
        s = self.session
        self.assertIsNone(s.browser)
        self.start_shared_window()
        searching = "|".join(map(re.escape, SEARCHING)) + "|" + ZOOM_ADVICE
        s.wait_for_text("Status", searching, FIND_S, role="label")
        seen = set()
        began = time.monotonic()

        def watched():
            seen.add(s.status())
            seen.add(s.text_of("Hint display"))
            return time.monotonic() - began >= ALONE_S
        wait_for(watched, "%d s of the window searching alone" % ALONE_S, ALONE_S + 60, poll=0.3)
        report(self.id(), "alone on the monitor, the window showed: %s" % sorted(seen))
        for text in seen:
            self.assertRegex(text, "^(%s|game not read)$" % searching)
        self.assertEqual(s.clicks_since(0), [])
        self.assertTrue(s.window_alive())
        s.stop_window()

    def test_2_over_the_browser_it_finds_the_game_and_autoplays(self):
        """Chromium full screen, the window opened over it (clear of the
        game, which the page puts at the top left); AutoPlay for a minute."""
        s = self.session
        s.open_chromium()
        type(self).requests = self.start_shared_window()
        s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
        autoplay_for(self, s, AUTOPLAY_S, "GNOME", 3)

    def test_3_autoplay_again_asks_for_no_second_sharing(self):
        s = self.session
        self.assertTrue(s.window_alive())
        start = len(s.lines())
        s.press("AutoPlay")
        said = s.no_dialog_within(NO_DIALOG_S)
        self.assertIn("not within", said)
        s.wait_for_line(r"spin .*", 60, start)
        self.assertEqual(s.watch.requests(), self.requests, s.watch.text())
        self.assertEqual(off_button_clicks(s.clicks_since(start)), [])

    def test_4_the_user_stopping_the_sharing_stops_autoplay(self):
        s = self.session
        start = len(s.lines())
        s.wait_for_line(r"spin .*", 60, start)
        s.end_sharing()
        s.wait_for_text("Status", re.escape(STOPPED_BY_USER), 30, role="label")
        self.assertTrue(s.window_alive())
        s.stop_window()

    def test_5_a_cancelled_dialog_leaves_the_window_and_a_play_button_asks_again(self):
        s = self.session
        before = s.watch.requests()
        s.start_window(**SETTINGS)
        s.cancel()
        match = s.wait_for_text("Status", NO_SCREEN, 30, role="label")
        report(self.id(), "after cancel the status said: %r" % match.group(0))
        self.assertTrue(s.window_alive())
        self.assertEqual(s.watch.requests(), before + 1, s.watch.text())
        s.press("Show Hint")
        s.wait_for_text("Status", re.escape(ASKING) + "|" + re.escape(MONITORING) + "|Searching.*", 30,
                        role="label")
        s.share()
        s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
        self.assertEqual(s.watch.requests(), before + 2, s.watch.text())
        s.stop_window()


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    unittest.main()
