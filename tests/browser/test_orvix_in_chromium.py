"""The program `orvix` against the game page in a real Chromium on a private X
display with openbox.

The expected values are the page's: what it drew (the game host's picture of
the same start, found byte for byte on the screen), where it drew it, its own
layout of the buttons around the lamp, and its log of every click and event.
"""
import math
import os
import re
import signal
import subprocess
import time
import unittest

from orvix_session import (ANCHOR_ON_CANVAS, BUTTON_POINTS, CANVAS_SIZE, ORVIX, OUT, PANEL_PLAY_AGAIN, Session, bs,
                           fields, write_settings)
from x_input_state import InputState

# A short game (6 spins), so that game over and play again come round often.
OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60"), ("spins", "6"), ("play-again", "alternate")]
EVENTS = ("click", "bet", "spin", "stop", "refused", "gameover", "playagain")


def events(lines):
    return [line for line in lines if line.split(" ", 1)[0] in EVENTS]


class ChromiumAt100(unittest.TestCase):
    """One Chromium window at 100 %: the pixels, the reading, then the zoom reset."""

    @classmethod
    def setUpClass(cls):
        cls.session = Session("chromium-100", OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)
        cls.ready = cls.session.open_chromium()
        cls.origin = cls.session.game_on_screen()

    def test_1_the_game_area_on_the_screen_is_the_renderers_picture(self):
        dpr, x, y, width, height, zoom = self.ready.groups()
        self.assertEqual((float(dpr), int(width), int(height), int(zoom)), (1.0, *CANVAS_SIZE, 100))
        self.session.screenshot("start")
        # Not at the window's corner: a header above the game, a margin at its left.
        report = self.session.scan()
        left, top = report["window"]["rect"][:2]
        self.assertGreater(self.origin[0] - left, 20)
        self.assertGreater(self.origin[1] - top, 100)

    def test_2_orvix_scan_locates_and_reads_the_page_exactly(self):
        report = self.session.scan()
        self.assertTrue(report["located"], report)
        self.assertEqual(report["window"]["class"], "Chrome_WidgetWin_1")
        self.assertIn("Corvana", report["window"]["title"])
        left, top = report["window"]["rect"][:2]
        anchor = (self.origin[0] + ANCHOR_ON_CANVAS[0] - left, self.origin[1] + ANCHOR_ON_CANVAS[1] - top)
        self.assertEqual(tuple(report["anchor"]), anchor)
        for index, (dx, dy) in BUTTON_POINTS.items():
            with self.subTest(button=index):
                self.assertEqual(tuple(report["buttonPoints"][index]), (anchor[0] + dx, anchor[1] + dy))
        # The page's start: every control lit, bet 1, the tokens it was given.
        self.assertEqual((report["state"], report["bet"], report["tokens"]), ("XXX1.", 1, 60))

    def test_3_a_page_at_110_percent_is_found_after_the_programs_ctrl_0(self):
        before = len(self.session.lines())
        self.session.xdotool("key", "--clearmodifiers", "ctrl+plus")
        self.session.wait_for_line(r"zoom 110", after=before)
        # The page logs the new ratio before the browser shows the zoomed frame.
        bs.wait_for("the 100 % picture to leave the screen",
                    lambda: not bs.find_picture(bs.capture_screen(self.session.env)[2], self.session.picture), 30,
                    poll=0.2)
        self.assertFalse(self.session.scan()["located"])
        # The program sends Ctrl+0 once it has chosen the window and kept it
        # 3 s in front: a scan whose search cycles span that finds the game again.
        report = self.session.scan("--cycles", "20", "--interval", "500")
        self.assertTrue(report["located"], report)
        self.assertEqual(report["zoomOutPresses"], 0)
        self.session.wait_for_line(r"zoom 100", after=before)
        self.assertEqual(report["state"], "XXX1.")
        self.assertEqual(self.session.game_on_screen(), self.origin)


class ChromiumWithADefaultZoom(unittest.TestCase):

    def test_ctrl_0_returns_to_it_and_one_ctrl_plus_brings_the_page_to_100(self):
        with Session("chromium-default-zoom", OPTIONS) as session:
            # Where chrome://settings keeps "Page zoom" 90 %: a zoom level, 1.2 to whose power is the factor.
            level = math.log(0.9) / math.log(1.2)
            ready = session.open_chromium(preferences={"partition": {"default_zoom_level": {"x": level}}})
            self.assertEqual(int(ready.group(6)), 90, "Chromium opened the page at its default zoom")
            self.assertFalse(session.scan()["located"])
            before = len(session.lines())
            report = session.scan("--cycles", "20", "--interval", "500")
            self.assertTrue(report["located"], report)
            self.assertEqual((report["defaultZoom"], report["zoomInPresses"], report["zoomOutPresses"]), (90, 1, 0))
            # The page's own log: back to 90 % by Ctrl+0, then up to 100 %.
            session.wait_for_line(r"zoom 100", after=before)
            self.assertEqual(report["state"], "XXX1.")


class AutoPlayInChromium(unittest.TestCase):

    def test_a_minute_of_autoplay_at_bet_3_with_play_again(self):
        with Session("chromium-autoplay", OPTIONS) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            session.open_chromium()
            session.game_on_screen()
            start = len(session.lines())
            result = session.orvix("autoplay", "--minutes", "1", timeout=180)
            os.makedirs(OUT, exist_ok=True)
            with open(os.path.join(OUT, "chromium-autoplay-summary.txt"), "w") as f:
                f.write(result.stdout + result.stderr)
            session.screenshot("after-autoplay")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            seen = events(session.lines()[start:])
            spins = [e for e in seen if e.startswith("spin ")]
            self.assertGreaterEqual(len(spins), 20, "\n".join(seen))
            # Every click on a button point of the page's layout.
            points = {(ANCHOR_ON_CANVAS[0] + dx, ANCHOR_ON_CANVAS[1] + dy): str(i)
                      for i, (dx, dy) in BUTTON_POINTS.items()}
            points[(ANCHOR_ON_CANVAS[0] + PANEL_PLAY_AGAIN[0], ANCHOR_ON_CANVAS[1] + PANEL_PLAY_AGAIN[1])] = "4"
            for e in seen:
                if e.startswith("click "):
                    f = fields(e)
                    self.assertEqual(points.get((int(f["x"]), int(f["y"]))), f["button"], e)
            # The bet at 3 before every spin; play again after every game over.
            for e in spins:
                self.assertEqual(fields(e)["bet"], "3", e)
            game_overs = [i for i, e in enumerate(seen) if e.startswith("gameover ")]
            self.assertTrue(game_overs, "no game ended in a minute:\n" + "\n".join(seen))
            for i in game_overs:
                after = [e for e in seen[i + 1:] if not e.startswith("click ")]
                if after:
                    self.assertTrue(after[0].startswith("playagain "), "\n".join(seen[i:i + 8]))


class AutoPlayStops(unittest.TestCase):
    """Closing the browser window stops AutoPlay, and so does a three-second hold."""

    def autoplay(self, session):
        before = len(session.lines())
        process = session.start_orvix("autoplay")
        session.wait_for_line(r"spin .*", 60, before)
        return process

    def wait_end(self, session, process, what):
        bs.wait_for(what, lambda: process.poll() is not None, 60)
        return session.orvix_output()

    def test_closing_the_browser_window(self):
        with Session("chromium-close", OPTIONS) as session:
            write_settings(session.config, PlaySpeed=2)
            session.open_chromium()
            process = self.autoplay(session)
            window = session.xdotool("search", "--onlyvisible", "--class", "chromium").split()[0]
            session.xdotool("windowclose", window)
            output = self.wait_end(session, process, "AutoPlay to stop when the browser window closed")
            self.assertEqual(process.returncode, 0, output)
            self.assertIn("Stopped: the game's window closed", output)

    def test_a_three_second_hold(self):
        with Session("chromium-hold", OPTIONS) as session:
            write_settings(session.config, PlaySpeed=2)
            session.open_chromium()
            process = self.autoplay(session)
            session.xdotool("mousemove", "8", "8", "mousedown", "1")
            try:
                output = self.wait_end(session, process, "AutoPlay to stop on a three-second hold")
            finally:
                session.xdotool("mouseup", "1")
            self.assertEqual(process.returncode, 0, output)
            self.assertIn("Stopped: the mouse button was held down", output)

    def test_the_display_going_away(self):
        with Session("chromium-display-gone", OPTIONS) as session:
            write_settings(session.config, PlaySpeed=2)
            session.open_chromium()
            process = self.autoplay(session)
            xvfb = session.processes.started[0]
            self.assertEqual(xvfb.args[0], "Xvfb")
            # A crashed server: every connection ends at once. (One ended in
            # order, by SIGTERM, may first close the browser's connection and
            # its window, which the program then rightly reports as closed.)
            xvfb.kill()
            session.processes.stop_one(xvfb)
            output = self.wait_end(session, process, "AutoPlay to stop when the display went away")
            # As a stop of its own: the summary, and played (a spin was seen).
            self.assertEqual(process.returncode, 0, output)
            self.assertIn("Stopped: the display went away", output)
            self.assertRegex(output, r"(?m)^Spins: \d+ .* Presses: [1-9]")


class SignalsWhileAKeyOrButtonIsDown(unittest.TestCase):
    """Whatever ends autoplay, and whenever: nothing it pressed stays down.
    Each signal (or pair: a second Ctrl+C, SIGTERM after Ctrl+C) is sent the
    moment the server has one of its presses down (the Control of its zoom
    reset, or a click's left button), at the first press seen and at a later
    one; a closed output pipe is tried the same way. Afterwards the server
    has no key and no button down."""
    CASES = [("hangup", [signal.SIGHUP]), ("terminate", [signal.SIGTERM]),
             ("second ctrl+c", [signal.SIGINT, signal.SIGINT]), ("terminate after ctrl+c", [signal.SIGINT, signal.SIGTERM]),
             ("closed pipe", "pipe")]
    PRESSES = (1, 4)  # the press seen at which the signal goes

    def wait_for_presses(self, state, process, count):
        """Polls the server until it has had `count` presses down (counted as
        nothing-down to something-down), returning at the moment of the last."""
        seen, was_down = 0, False
        deadline = bs.Deadline(90)
        while deadline.left() > 0 and process.poll() is None:
            down = state.anything_down()
            if down and not was_down:
                seen += 1
                if seen == count:
                    return
            was_down = down
            time.sleep(0.0005)
        raise AssertionError("saw %d of %d presses before autoplay ended or 90 s passed" % (seen, count))

    def test_nothing_stays_down(self):
        with Session("chromium-signals", OPTIONS) as session, InputState(session.env["DISPLAY"]) as state:
            write_settings(session.config, PlaySpeed=2)
            session.open_chromium()
            session.game_on_screen()
            for name, signals in self.CASES:
                for press in self.PRESSES:
                    with self.subTest(case=name, press=press):
                        self.run_case(session, state, signals, press)

    def run_case(self, session, state, signals, press):
        process = session.processes.start([ORVIX, "autoplay"], env=session.env, stdout=subprocess.PIPE,
                                          stderr=subprocess.PIPE, text=True)
        try:
            self.wait_for_presses(state, process, press)
            if signals == "pipe":
                process.stdout.close()  # as `orvix autoplay | head -c1` leaves it
            else:
                for sig in signals:
                    process.send_signal(sig)
            bs.wait_for("autoplay to end", lambda: process.poll() is not None, 60)
            bs.wait_for("no key and no button down on the server", lambda: not state.anything_down(), 5)
            error = process.stderr.read()
            if signals == "pipe":
                self.assertEqual(process.returncode, 1, error)
                self.assertIn("orvix autoplay: the output could not be written", error)
                return
            output = process.stdout.read()
            if process.returncode < 0:
                # Only a second signal ends it at once, and only once nothing is held.
                self.assertEqual((len(signals), -process.returncode), (2, signals[1]), output + error)
            else:
                # A request to stop (signals sent during one press arrive as one
                # after it): the summary, its status by whether anything was played.
                self.assertIn("Stopped: interrupted", output, error)
                summary = re.search(r"^Spins: (\d+) .*Presses: (\d+) ", output, re.M)
                self.assertTrue(summary, output)
                played = int(summary.group(1)) > 0 or int(summary.group(2)) > 0
                self.assertEqual(process.returncode, 0 if played else 1, output + error)
        finally:
            session.processes.stop_one(process)


if __name__ == "__main__":
    unittest.main()
