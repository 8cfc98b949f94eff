"""The program against the game page in real browsers on scaled X displays:
Chromium, Firefox ESR with its own zoom steps (tenths) and Firefox ESR with
its earlier steps set in toolkit.zoomManager.zoomValues, at 100, 125, 150,
200, 175 and 250 %. One browser start per browser and scale; in that window the
page starts at 100 %, then at 110 % set by the test, and each time `orvix
scan` resets the zoom, sends its presses and looks for the game.

The expected values are the browsers' own, as they were seen to behave
(tests/browser/observe_zoom_steps.py): the presses that draw the game 1:1, the
device pixel ratio the page logs after them, found or not, and the state read
against the page's truth. Each browser is a test of its own, so that they
may run side by side; the last test writes the README's table of browser x
scale from their rows to out/browser/scales-table.md, and the README's copy
must match it.
"""
import json
import math
import os
import re
import subprocess
import unittest

from orvix_session import (ANCHOR_ON_CANVAS, BUTTON_POINTS, EVENT_S, OUT, PANEL_PLAY_AGAIN, Session, bs, clicks,
                           fields, write_settings)
from zoom_observation import BROWSERS, OLD_FIREFOX_ZOOMS, press, ready_fields

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
START_STATE = ("XXX1.", 1, 60)  # every control lit, bet 1, the tokens given
# A scan that outlasts the zoom reset (3 s after the window is chosen) and
# the repaint after its presses, and stops once the game is confirmed.
SCAN = ("--cycles", "90", "--interval", "150")
SCAN_S = 90

# browser -> scale -> (presses after Ctrl+0, the page's ratio x 100 after them, found)
OBSERVED = {
    "chromium": {100: (0, 100, True), 125: (2, 100, True), 150: (4, 100, True), 200: (5, 100, True),
                 175: (0, 175, False), 250: (0, 250, False)},
    "firefox": {100: (0, 100, True), 125: (2, 100, True), 150: (0, 150, False), 200: (5, 100, True),
                175: (0, 176, False), 250: (6, 100, True)},
    "firefox-old-steps": {100: (0, 100, True), 125: (2, 100, True), 150: (3, 100, True), 200: (4, 100, True),
                          175: (0, 176, False), 250: (0, 250, False)},
}
SCALES = (100, 125, 150, 200, 175, 250)
UNSCALED = {"chromium": "start Chrome or Edge with --force-device-scale-factor=1.",
            "firefox": "set layout.css.devPixelsPerPx to 1 and browser.display.os-zoom-behavior to 0 in Firefox's about:config.",
            "firefox-old-steps": "set layout.css.devPixelsPerPx to 1 and browser.display.os-zoom-behavior to 0 in Firefox's about:config."}
NAMES = {"chromium": "Chromium 156", "firefox": "Firefox ESR 153",
         "firefox-old-steps": "Firefox ESR 153, earlier zoom steps"}
TABLE = os.path.join(OUT, "scales-table.md")
README = os.path.join(bs.ROOT, "README.md")
TABLE_START, TABLE_END = "<!-- scales table: written by tests/browser/test_scales.py -->", "<!-- end of scales table -->"


def button_points():
    return {(ANCHOR_ON_CANVAS[0] + dx, ANCHOR_ON_CANVAS[1] + dy): str(i) for i, (dx, dy) in BUTTON_POINTS.items()}


def zoom_after(session, before, expected, changes):
    """The page's ratio after a scan: its `zoom N` line when the keys changed
    the zoom (waited for, up to the one expected), else the ratio before."""
    if not changes:
        return None
    try:
        session.wait_for_line(r"zoom %d" % expected, EVENT_S, before)
        return expected
    except AssertionError:
        zooms = [int(m.group(1)) for m in (re.fullmatch(r"zoom (\d+)", l) for l in session.lines()[before:]) if m]
        return zooms[-1] if zooms else None


def scan_case(test, session, start_zoom, scale_zoom, *more):
    """One scan in the window; returns (presses, ratio, found, state, report)."""
    before = len(session.lines())
    report = session.scan(*SCAN, *more, timeout=SCAN_S)
    presses = report.get("zoomOutPresses")
    changes = start_zoom != scale_zoom or bool(presses)
    expected_after = OBSERVED[session.browser_name][session.scale][1]
    ratio = zoom_after(session, before, expected_after, changes)
    if ratio is None:
        ratio = scale_zoom if start_zoom == scale_zoom else start_zoom
    located = bool(report["located"])
    state = (report.get("state"), report.get("bet"), report.get("tokens")) if located else None
    # Nothing is clicked by a scan; an inexact picture is never clicked.
    test.assertEqual(clicks(session.lines()[before:]), [])
    return presses or 0, ratio, located, state, report


class ScaledDisplays(unittest.TestCase):

    def run_window(self, browser, scale, rows):
        presses, ratio, found = OBSERVED[browser][scale]
        with Session("scales-%s-%d" % (browser, scale), OPTIONS, scale=scale) as session:
            session.browser_name = browser
            ready = ready_fields(BROWSERS[browser](session))
            scale_zoom = ready["zoom"]
            # At 100 % (the browser's start).
            got = scan_case(self, session, scale_zoom, scale_zoom)
            if scale == 100:
                self.assertEqual(got[0], 0)  # found at once: no reset fell due, no presses
            else:
                self.assertEqual(got[:3], (presses, ratio, found), "start 100 %%: %r" % (got[4],))
            if found:
                self.assertEqual(got[3], START_STATE, got[4])
            # At 110 %: back to 100 % first, then one step up, each seen in the page's log.
            if got[1] != scale_zoom:
                self.assertEqual(press(session, "ctrl+0"), scale_zoom)
            zoomed = press(session, "ctrl+equal")
            self.assertGreater(zoomed, scale_zoom)
            got = scan_case(self, session, zoomed, scale_zoom)
            self.assertEqual(got[:3], (presses, ratio, found), "start 110 %%: %r" % (got[4],))
            played = False
            if found:
                self.assertEqual(got[3], START_STATE, got[4])
                played = self.play_one_press(session)
            else:
                # The way to draw it unscaled, as each browser takes it.
                self.assertIn(UNSCALED[browser], got[4].get("advice") or "", got[4])
            rows.append((browser, scale, found, found and got[3] == START_STATE, played, presses))

    def play_one_press(self, session):
        """`orvix play-hint` makes the next press: a click on a button point of
        the page's layout, which the game acts on."""
        before = len(session.lines())
        result = session.orvix("play-hint", timeout=SCAN_S)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        line = session.wait_for_line(r"(bet|spin) .*", EVENT_S, before).group(0)
        made = clicks(session.lines()[before:])
        self.assertTrue(made, line)
        points = button_points()
        for click in made:
            f = fields(click)
            self.assertEqual(points.get((int(f["x"]), int(f["y"]))), f["button"], click)
        return True

    def run_browser(self, browser):
        """Every scale of one browser; its rows are kept for the README's table."""
        rows_file = rows_path(browser)
        if os.path.exists(rows_file):
            os.remove(rows_file)
        rows = []
        for scale in SCALES:
            with self.subTest(browser=browser, scale=scale):
                self.run_window(browser, scale, rows)
        os.makedirs(OUT, exist_ok=True)
        with open(rows_file, "w") as f:
            json.dump(rows, f)

    # One test a browser, so that the browsers can run side by side.
    def test_chromium(self):
        self.run_browser("chromium")

    def test_firefox(self):
        self.run_browser("firefox")

    def test_firefox_old_steps(self):
        self.run_browser("firefox-old-steps")

    def test_readme_table(self):
        """The rows the browsers' tests kept (run before this one), as the README's table."""
        rows = []
        for browser in OBSERVED:
            try:
                with open(rows_path(browser)) as f:
                    rows += [tuple(r) for r in json.load(f)]
            except (OSError, ValueError):
                self.fail("no rows of %s: its test did not run or did not finish" % browser)
        table = write_table(rows)
        self.assertEqual(len(rows), len(OBSERVED) * len(SCALES), table)
        self.assertEqual(readme_table(), table, "the README's table differs from %s" % TABLE)


class AdviceAt175(unittest.TestCase):
    """At 175 % nothing fits and the scan says what to do (checked in the
    table above); done as it says (the browser drawn at scale 1), the game is
    found again, and nothing is left to advise."""

    def test_the_advice_works_as_written(self):
        for browser, opener in (("chromium", lambda s: s.open_chromium(device_scale=1)),
                                ("firefox", lambda s: s.open_firefox(device_scale=1))):
            with self.subTest(browser=browser), Session("scales-advice-%s" % browser, OPTIONS, scale=175) as session:
                ready = ready_fields(opener(session))
                self.assertEqual(ready["zoom"], 100)
                report = session.scan(*SCAN, timeout=SCAN_S)
                self.assertTrue(report["located"], report)
                self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)
                self.assertIsNone(report.get("advice"), report)


class OwnScaleSetting(unittest.TestCase):
    """On a 150 % display a browser started at scale 1 (Chromium's
    --force-device-scale-factor=1, Firefox's layout.css.devPixelsPerPx 1,
    here with its earlier steps, which have a step for 150 %) draws the page
    1:1 at 100 %: after the user's 110 % the scan's Ctrl+0 alone finds the
    game, and no Ctrl+minus takes it below."""

    def test_ctrl_0_alone(self):
        for browser, opener in (
                ("chromium", lambda s: s.open_chromium(device_scale=1)),
                ("firefox-old-steps", lambda s: s.open_firefox({"toolkit.zoomManager.zoomValues": OLD_FIREFOX_ZOOMS},
                                                               device_scale=1))):
            with self.subTest(browser=browser), Session("scales-own-%s" % browser, OPTIONS, scale=150) as session:
                ready = ready_fields(opener(session))
                self.assertEqual(ready["zoom"], 100)
                self.assertEqual(ready["dpr"], 1)
                zoomed = press(session, "ctrl+equal")
                self.assertGreater(zoomed, 100)
                before = len(session.lines())
                report = session.scan(*SCAN, timeout=SCAN_S)
                self.assertEqual(report.get("zoomOutPresses") or 0, 0, report)
                session.wait_for_line(r"zoom 100", EVENT_S, before)
                self.assertTrue(report["located"], report)
                self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)


class DefaultZoom(unittest.TestCase):
    """A profile whose default zoom is not 100 %, as the browsers' settings
    store it: Ctrl+0 returns the page there, and the presses count from it.
    Firefox ESR 153 at 90 % on a 125 % display: down one tenth to its 80 %.
    Chromium at 110 % on a 125 % display: down three presets to its 80 %."""

    def test_presses_counted_from_the_default_zoom(self):
        level_110 = math.log(1.1) / math.log(1.2)
        for browser, opener, default, presses in (
                ("firefox", lambda s: s.open_firefox(default_zoom=0.9), 90, 1),
                ("chromium", lambda s: s.open_chromium(
                    preferences={"partition": {"default_zoom_level": {"x": level_110}}}), 110, 3)):
            with self.subTest(browser=browser), Session("scales-default-zoom-%s" % browser, OPTIONS,
                                                        scale=125) as session:
                ready = ready_fields(opener(session))
                # The page's zoom is the display's scale times the browser's: 1.25 x 90 % shows as 113.
                self.assertEqual(ready["zoom"], round(default * 1.25 + 0.01), "the page opened at the default zoom")
                before = len(session.lines())
                report = session.scan(*SCAN, timeout=SCAN_S)
                self.assertEqual((report["defaultZoom"], report["zoomOutPresses"], report["zoomInPresses"]),
                                 (default, presses, 0), report)
                session.wait_for_line(r"zoom 100", EVENT_S, before)
                self.assertTrue(report["located"], report)
                self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)


class FirefoxAsInstalled(unittest.TestCase):
    """Firefox ESR with its own defaults on Linux: no device scale of its own
    (devPixelsPerPx -1) and the desktop's text scale (Xft.dpi) taken as an OS
    zoom (os-zoom-behavior 1). It was seen to draw a 125 % display at 1.25 so,
    and its zoom steps multiply that: the same two presses fit."""

    def test_found_after_two_presses_at_125(self):
        with Session("scales-firefox-as-installed", OPTIONS, scale=125) as session:
            ready = ready_fields(session.open_firefox({"layout.css.devPixelsPerPx": "-1.0",
                                                       "browser.display.os-zoom-behavior": 1}))
            self.assertEqual((ready["dpr"], ready["zoom"]), (1.25, 125))
            before = len(session.lines())
            report = session.scan(*SCAN, timeout=SCAN_S)
            self.assertEqual(report["zoomOutPresses"], 2, report)
            session.wait_for_line(r"zoom 100", EVENT_S, before)
            self.assertTrue(report["located"], report)
            self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)


class OtherKeyboardLayouts(unittest.TestCase):
    """The zoom keys on the layouts where the keys of Ctrl+0 and Ctrl+minus
    are not the US ones (French: 0 is Shift+à; German: minus is ß's
    neighbour): the page's own log shows the browser took them. At 125 %,
    after the user's Ctrl+plus, the scan's Ctrl+0 and two Ctrl+minus leave the
    page at 80 %, where the game is found."""

    def test_the_browsers_take_the_presses(self):
        for layout in ("fr", "de"):
            for browser in ("chromium", "firefox"):
                with self.subTest(layout=layout, browser=browser), \
                        Session("scales-layout-%s-%s" % (layout, browser), OPTIONS, scale=125) as session:
                    subprocess.run(["setxkbmap", "-layout", layout], env=session.env, check=True, timeout=30)
                    session.browser_name = browser
                    ready = ready_fields(BROWSERS[browser](session))
                    self.assertEqual(ready["zoom"], 125)
                    self.assertGreater(press(session, "ctrl+plus"), 125)
                    before = len(session.lines())
                    report = session.scan(*SCAN, timeout=SCAN_S)
                    self.assertEqual(report["zoomOutPresses"], 2, report)
                    # Only the three keys taken bring the page to 100 (80 % at 1.25): without
                    # Ctrl+0 it stops at 113, without the Ctrl+minus presses at 125. The page
                    # need not log the 125 between: a busy browser takes the keys before it
                    # repaints, and its ratio then changes once.
                    try:
                        session.wait_for_line(r"zoom 100", EVENT_S, before)
                    except AssertionError as e:
                        raise AssertionError("%s\nthe page logged: %s\nthe scan: %s"
                                             % (e, session.lines()[before:], report)) from None
                    self.assertTrue(report["located"], report)


class WithoutWindowManager(unittest.TestCase):
    """125 % without a window manager: the browser places its window itself,
    and the scan brings it to the front (--front) through the layer's own
    input focus, as the zoom keys go to the window in front."""

    def test_found_after_two_presses(self):
        for browser in ("chromium", "firefox"):
            with self.subTest(browser=browser), Session("scales-nowm-%s" % browser, OPTIONS, scale=125,
                                                        window_manager=False) as session:
                session.browser_name = browser
                ready = ready_fields(BROWSERS[browser](session))
                got = scan_case(self, session, ready["zoom"], ready["zoom"], "--front")
                self.assertEqual(got[:3], (2, 100, True), got[4])
                self.assertEqual(got[3], START_STATE, got[4])


class AutoPlayInFirefox(unittest.TestCase):
    """A minute of AutoPlay in Firefox ESR at 100 % and at 125 % (where the
    program's own zoom reset comes first): every click on a button point of
    the page's layout, and the game played on."""
    OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60"), ("spins", "6"), ("play-again", "alternate")]
    EVENTS = ("click", "bet", "spin", "stop", "refused", "gameover", "playagain")

    def test_a_minute_at_100_and_125_percent(self):
        for scale in (100, 125):
            with self.subTest(scale=scale), Session("scales-autoplay-firefox-%d" % scale, self.OPTIONS,
                                                    scale=scale) as session:
                write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
                session.open_firefox()
                start = len(session.lines())
                result = session.orvix("autoplay", "--minutes", "1", timeout=180)
                os.makedirs(OUT, exist_ok=True)
                with open(os.path.join(OUT, "firefox-%d-autoplay-summary.txt" % scale), "w") as f:
                    f.write(result.stdout + result.stderr)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                seen = [l for l in session.lines()[start:] if l.split(" ", 1)[0] in self.EVENTS]
                spins = [e for e in seen if e.startswith("spin ")]
                self.assertGreaterEqual(len(spins), 15, "\n".join(seen))
                points = button_points()
                points[(ANCHOR_ON_CANVAS[0] + PANEL_PLAY_AGAIN[0], ANCHOR_ON_CANVAS[1] + PANEL_PLAY_AGAIN[1])] = "4"
                for e in clicks(seen):
                    f = fields(e)
                    self.assertEqual(points.get((int(f["x"]), int(f["y"]))), f["button"], e)
                for e in spins:
                    self.assertEqual(fields(e)["bet"], "3", e)


def rows_path(browser):
    return os.path.join(OUT, "scales-rows-%s.json" % browser)


def write_table(rows):
    mark = {True: "yes", False: "no"}
    lines = ["| Browser | Display scale | Found | Read | Played | Ctrl+minus presses after Ctrl+0 |",
             "|---|---|---|---|---|---|"]
    for browser, scale, found, read, played, presses in rows:
        lines.append("| %s | %d %% | %s | %s | %s | %d |" % (NAMES[browser], scale, mark[found], mark[bool(read)],
                                                          mark[played], presses))
    text = "\n".join(lines) + "\n"
    os.makedirs(OUT, exist_ok=True)
    with open(TABLE, "w") as f:
        f.write(text)
    return text


def readme_table():
    with open(README, encoding="utf-8") as f:
        text = f.read()
    start, end = text.find(TABLE_START), text.find(TABLE_END)
    if start < 0 or end < start:
        return None
    return text[start + len(TABLE_START):end].strip("\n") + "\n"


if __name__ == "__main__":
    unittest.main()
