"""The game at a fractional CSS position in real browsers: the page moves its
canvas by half and quarter pixels through its layout (shift=) and through a
CSS transform (translate=), at 100 % and on a 125 % display (where `orvix`
first brings the page to a ratio of 1 with its zoom presses).

What the browsers were seen to draw (tests/browser/observe_page_offsets.py) is
written out below: a layout position is rounded to whole pixels and the game
lies there byte for byte; a transform keeps the canvas's inside byte for byte
on whole pixels and blends only its outer row and column with the page. Each
case checks that the browser still draws so (the page's truth: the place it
reports and the game host's picture found on the screen), that `orvix scan`
finds the game there and reads it, and that `orvix play-hint` clicks a button
the game acts on. A page drawn inexactly is never clicked: tested natively
(FractionalPageOffset), as no browser here drew one.
"""
import unittest

from orvix_session import ANCHOR_ON_CANVAS, BUTTON_POINTS, EVENT_S, Session, bs, clicks, fields
from page_offsets import inside, open_moved

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
START_STATE = ("XXX1.", 1, 60)
SCAN = ("--cycles", "90", "--interval", "150")
SCAN_S = 90
# The canvas's place on the unmoved page, in CSS pixels (the page's style).
CANVAS_IN_PAGE = (40, 104)

# (option, value) -> (whole pixels the game moved on the screen, drawn byte for
# byte "whole" or only "inside" its outer row and column), per browser.
OBSERVED = {
    "chromium": {("shift", "0.5,0.5"): ((1, 1), "whole"), ("shift", "0.25,0.75"): ((0, 1), "whole"),
                 ("translate", "0.5,0.5"): ((1, 1), "inside"), ("translate", "0.25,0.75"): ((0, 1), "inside")},
    "firefox": {("shift", "0.5,0.5"): ((1, 1), "whole"), ("shift", "0.25,0.75"): ((0, 1), "whole"),
                ("translate", "0.5,0.5"): ((2, 2), "inside"), ("translate", "0.25,0.75"): ((0, 1), "whole")},
}
SCALES = (100, 125)


class FractionalPageOffsets(unittest.TestCase):

    def unmoved_place(self, session, browser):
        """Where the unmoved page's game lies on the screen (after the
        program's zoom presses on a scaled display)."""
        open_moved(session, browser, None)
        report = session.scan(*SCAN, timeout=SCAN_S)
        self.assertTrue(report["located"], report)
        return session.game_on_screen()

    def drawn(self, session, home, moved, kind):
        """Waits for the game as observed: its inside byte for byte at `home`
        moved by `moved`, and the whole picture there or not as `kind` says."""
        place = (home[0] + moved[0], home[1] + moved[1])
        inner = inside(session.picture)

        def seen():
            _, _, rows = bs.capture_screen(session.env)
            if (place[0] + 1, place[1] + 1) not in bs.find_picture(rows, inner):
                return None
            return "whole" if place in bs.find_picture(rows, session.picture) else "inside"
        self.assertEqual(bs.wait_for("the game's inside on the screen at %r" % (place,), seen, EVENT_S, poll=0.3), kind)
        return place

    def check_case(self, session, browser, move, home):
        moved, kind = OBSERVED[browser][move]
        ready = open_moved(session, browser, move)
        dx, dy = map(float, move[1].split(","))
        # The page reports the place it asked for, in CSS pixels.
        self.assertEqual((ready["x"], ready["y"]), (CANVAS_IN_PAGE[0] + dx, CANVAS_IN_PAGE[1] + dy))
        before = len(session.lines())
        report = session.scan(*SCAN, timeout=SCAN_S)
        self.assertEqual(clicks(session.lines()[before:]), [])
        place = self.drawn(session, home, moved, kind)
        self.assertTrue(report["located"], report)
        self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE, report)
        left, top = report["window"]["rect"][:2]
        anchor = (place[0] + ANCHOR_ON_CANVAS[0] - left, place[1] + ANCHOR_ON_CANVAS[1] - top)
        self.assertEqual(tuple(report["anchor"]), anchor, report)
        self.play_one_press(session)

    def play_one_press(self, session):
        """`orvix play-hint` makes the next press: one click, on a button the
        game acts on, at that button's point."""
        before = len(session.lines())
        result = session.orvix("play-hint", timeout=SCAN_S)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        session.wait_for_line(r"(bet|spin) .*", EVENT_S, before)
        made = clicks(session.lines()[before:])
        self.assertEqual(len(made), 1, made)
        f = fields(made[0])
        dx, dy = BUTTON_POINTS[int(f["button"])]
        # The page turns the click into canvas pixels from its fractional
        # box, so a click may land one pixel off the drawn point.
        self.assertLessEqual(abs(int(f["x"]) - ANCHOR_ON_CANVAS[0] - dx), 1, made[0])
        self.assertLessEqual(abs(int(f["y"]) - ANCHOR_ON_CANVAS[1] - dy), 1, made[0])

    def test_found_read_and_clicked_where_the_browsers_draw_it(self):
        for browser in OBSERVED:
            for scale in SCALES:
                with Session("offsets-%s-%d" % (browser, scale), OPTIONS, scale=scale) as session:
                    home = self.unmoved_place(session, browser)
                    for move in OBSERVED[browser]:
                        with self.subTest(browser=browser, scale=scale, move="%s=%s" % move):
                            self.check_case(session, browser, move, home)


if __name__ == "__main__":
    unittest.main()
