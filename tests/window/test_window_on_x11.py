"""The program's window (`orvix window`) playing the game page in Chromium on a
private X display with openbox, driven only as a user drives it: its buttons,
menus and options dialog through the accessibility bus, the pointer through
xdotool.

The expected values are the page's: its log of what it drew and which clicks
it got, its own layout of the buttons around the lamp; and the documented
decision table (window_session.expected_press) applied to the game's state in
that log. Run with any Python 3; the accessibility client runs under
/usr/bin/python3.
"""
import os
import re
import time
import unittest

from window_session import (BUTTON_OF_PRESS, CANVAS_SIZE, OUT, GameState, X11Session,
                            expected_press, off_button, program_clicks, wait_for)

# A short game (6 spins), so that game over and play again come round often.
OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60"), ("spins", "6"), ("play-again", "alternate")]
AUTOPLAY_S = 60
MONITORING = "Monitoring game..."
SPAN_GAPS = 4
ARRIVAL_DELAY_S = 0.25


def report(name, text):
    print("\n[%s] %s" % (name, text), flush=True)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "measures.txt"), "a") as f:
        f.write("%s %s: %s\n" % (time.strftime("%Y-%m-%d %H:%M:%S"), name, text))


class WindowTest(unittest.TestCase):
    """One page in Chromium for the class's tests; each test starts its own window."""

    @classmethod
    def setUpClass(cls):
        # Its page's log and window's output kept in out/window/ under the class's name.
        cls.session = X11Session("x11-" + cls.__name__, OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)
        cls.session.open_game()

    def tearDown(self):
        self.session.stop_window()

    def start_window(self, place="beside", **settings):
        """The window with these settings, placed beside the browser (or
        "over" the browser right of the game), monitoring the game."""
        s = self.session
        s.start_window(**settings)
        if place == "beside":
            s.place_beside_game()
        else:
            x, y, w, h = s.place_window(s.origin[0] + CANVAS_SIZE[0] + 12, s.origin[1])
            bx, by, bw, bh = s.BROWSER
            self.assertTrue(x < bx + bw and y < by + bh, "the window is over the browser: %r" % ((x, y, w, h),))
            self.assertGreaterEqual(x, s.origin[0] + CANVAS_SIZE[0], "the window is right of the game")
        s.wait_for_text("Status", re.escape(MONITORING), role="label")

    def idle_game(self):
        """The game's state once its reels stand (the page's log, complete to a marker click)."""
        def idle():
            state = GameState(self.session.barrier())
            return state if not state.spinning else None
        return wait_for(idle, "the game's reels to stand", 30, poll=0.2)

    def assert_on_points(self, clicks):
        for click in clicks:
            self.assertFalse(off_button(click), "a click off the button it hit: %r" % click)


class FindsTheGame(WindowTest):

    def test_the_window_finds_the_game_and_shows_its_state(self):
        s = self.session
        s.start_window(AlwaysHint=1, EditValue=0, BetMax=0)
        window = s.place_beside_game()
        # Clear of the browser, whole on the screen.
        self.assertGreaterEqual(window[0], s.BROWSER[0] + s.BROWSER[2])
        self.assertLessEqual(window[0] + window[2], 1280)
        first = s.text_of("Status", "label")
        s.wait_for_text("Status", re.escape(MONITORING), role="label")
        self.assertIn(first, ("", "Searching for game area", "Game Not Found", MONITORING))
        # The page's start: bets lit, bet 1, no play again; the current bet is
        # wanted, so the hint shown all the time is spin.
        state = self.idle_game()
        self.assertEqual((state.bet, state.bets_lit), (1, True))
        s.wait_for_text("Hint display", re.escape("state XXX1.; next press: spin"))


class Hints(WindowTest):
    # (what, settings, where the window is): each case on the game as the earlier ones left it.
    CASES = [
        ("the current bet: spin", dict(EditValue=0, BetMax=0), "beside"),
        ("bet 3 wanted on bet 1: bet one", dict(EditValue=3, BetMax=0), "beside"),
        ("bet 3 wanted, the window over the browser", dict(EditValue=3, BetMax=0), "over"),
        ("bet max wanted", dict(EditValue=0, BetMax=1), "beside"),
    ]

    def test_show_hint_marks_and_play_hint_makes_the_decision_tables_press(self):
        s = self.session
        presses = []
        for what, settings, place in self.CASES:
            with self.subTest(case=what):
                # No hint until asked for.
                self.start_window(place, AlwaysHint=0, **settings)
                state = self.idle_game()
                expected = expected_press(state, settings["EditValue"], settings["BetMax"])
                self.assertIsNotNone(expected, "the game waits: nothing to hint")
                s.wait_for_text("Hint display", r"state XXX%d\." % state.bet)
                s.press("Show Hint")
                s.wait_for_text("Hint display", re.escape("state XXX%d.; next press: %s" % (state.bet, expected)))

                before = len(s.lines())
                s.press("Play Hint")
                s.wait_for_line(r"click .*", 30, before)
                clicks = program_clicks(s.barrier()[before:])
                self.assertEqual(len(clicks), 1, clicks)
                self.assertEqual(int(clicks[0]["button"]), BUTTON_OF_PRESS[expected], clicks)
                self.assert_on_points(clicks)
                presses.append(expected)
                s.stop_window()
        # The table's cases met all three presses.
        self.assertEqual(set(presses), {"spin", "bet one", "bet max"}, presses)


class Playing(WindowTest):
    """AutoPlay for a while, and what the page logged meanwhile."""

    def play(self, seconds):
        """Presses AutoPlay, and again after `seconds`; the page's lines of
        that time (complete to a marker click) and the seconds measured."""
        s = self.session
        start = len(s.barrier())
        s.press("AutoPlay")
        began = time.monotonic()
        s.wait_for_line(r"spin .*", 60, start)
        s.shot(os.path.join(OUT, self.session.name + "-autoplay.png"))
        wait_for(lambda: time.monotonic() - began >= seconds, "%d s of AutoPlay" % seconds, seconds + 5, poll=0.5)
        s.press("AutoPlay")
        elapsed = time.monotonic() - began
        s.wait_for_text("Status", re.escape(MONITORING), role="label")
        lines = s.barrier()
        self.played_from = start
        return lines[start:], elapsed

    def assert_stays_stopped(self):
        """No click arrives in 2 s after the stop (10 AutoPlay periods at speed 2)."""
        s = self.session
        mark = len(s.barrier())
        quiet = time.monotonic()
        wait_for(lambda: time.monotonic() - quiet >= 2, "2 s after AutoPlay stopped", 10, poll=0.2)
        self.assertEqual(program_clicks(s.barrier()[mark:]), [])

    def assert_minute(self, lines, elapsed, bet):
        spins = [line for line in lines if line.startswith("spin ")]
        clicks = program_clicks(lines)
        off = [c for c in clicks if off_button(c)]
        report(self.id(), "%d spins in %.1f s: %.1f spins per minute; %d clicks, %d off a button" %
               (len(spins), elapsed, len(spins) * 60 / elapsed, len(clicks), len(off)))
        self.assertGreaterEqual(len(spins), 20, "\n".join(lines))
        self.assertEqual(off, [])
        for spin in spins:
            self.assertRegex(spin, r"^spin bet=%d " % bet)
        return clicks


class AutoPlay(Playing):

    def test_a_minute_of_autoplay_at_bet_3(self):
        self.start_window(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
        lines, elapsed = self.play(AUTOPLAY_S)
        self.assert_minute(lines, elapsed, 3)
        self.assert_stays_stopped()
        # Play again came round and was played.
        self.assertIn("gameover", " ".join(line.split(" ", 1)[0] for line in lines))

    def test_a_three_second_hold_of_the_mouse_button_stops_it(self):
        s = self.session
        self.start_window(EditValue=0, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
        start = len(s.barrier())
        s.press("AutoPlay")
        s.wait_for_line(r"spin .*", 60, start)
        # The user holds the button down on the empty desktop below the browser.
        bx, by, bw, bh = s.BROWSER
        s.xdotool("mousemove", str(bx + 40), str(by + bh + 120), "mousedown", "1")
        try:
            s.wait_for_text("Status", re.escape(MONITORING), seconds=30, role="label")
        finally:
            s.xdotool("mouseup", "1")
        self.assert_stays_stopped()


class OptionsDialog(Playing):

    def test_bet_3_and_play_speed_2_chosen_in_the_dialog(self):
        s = self.session
        self.start_window(EditValue=0, BetMax=0, PlaySpeed=5, AlwaysHint=1, AlwaysPlayAgain=1)
        s.press("Options", role="menu item")
        s.press("Program options", role="menu item", opens_modal=True)
        wait_for(lambda: s.found("dialog", "Program options"), "the options dialog", 30, 0.2)
        # Qt names a combo box by its current text on Linux: the bet list is
        # the one in the dialog's "Autoplay" group.
        s.choose("Autoplay", "3")
        s.set_value("slider", "Play speed", 2)
        s.press("OK")
        ini = os.path.join(s.config, "orvix", "Tessor.ini")

        def saved():
            with open(ini) as f:
                text = f.read()
            return "EditValue:=3" in text.split() and "PlaySpeed:=2" in text.split()
        wait_for(saved, "EditValue:=3 and PlaySpeed:=2 in Tessor.ini", 30, 0.2)
        s.wait_for_text("Status", re.escape(MONITORING), role="label")
        lines, elapsed = self.play(AUTOPLAY_S)
        self.assert_minute(lines, elapsed, 3)
        # A pause of PlaySpeed x 100 ms after each press: SPAN_GAPS gaps in a
        # row take at least SPAN_GAPS x 200 ms. Measured as the lines reach
        # the log (the page logs no times), where one slow sending of a line
        # makes the lines after it arrive bunched: the span of several gaps
        # loses at most that one delay (ARRIVAL_DELAY_S), a single gap may
        # lose most of itself.
        seen = [s.clock.times[self.played_from + i] for i, line in enumerate(lines) if program_clicks([line])]
        gaps = sorted(b - a for a, b in zip(seen, seen[1:]))
        spans = sorted(b - a for a, b in zip(seen, seen[SPAN_GAPS:]))
        report(self.id(), "clicks apart as logged: least %.0f ms, median %.0f ms; least span of %d gaps %.0f ms" %
               (1000 * gaps[0], 1000 * gaps[len(gaps) // 2], SPAN_GAPS, 1000 * spans[0]))
        self.assertGreaterEqual(spans[0], SPAN_GAPS * 0.2 - ARRIVAL_DELAY_S)


if __name__ == "__main__":
    unittest.main()
