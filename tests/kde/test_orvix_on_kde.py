"""orvix on a KDE Plasma Wayland desktop, through its portal: in a headless
KWin (tools/with-kde-wayland.sh, at the scale of --scale), the game page in
Chromium on native Wayland, full screen. KDE's portal asks nothing of a
program it cannot name (orvix runs here in no application's systemd scope):
it shares the screen and the input at once and tells the user in a
notification; the user ends the sharing from the portal's tray item. On a scaled output the browser draws the page larger than the game's
pictures; orvix cannot tell which window has the keyboard, so it tells the
user which zoom keys to press, and the test, as the user, presses them in
the browser through KWin's own fake input.

  tools/with-kde-wayland.sh --scale 1.5 python3 tests/kde/test_orvix_on_kde.py -v

The expected values are the page's: where it put its canvas (its ready line,
in the viewport that full screen puts at the output's top left), its layout
of lamp and buttons, its `zoom N` lines and its log of every click, bet and
spin; and Chromium's zoom steps, written out below."""
import os
import unittest

from kde_session import (ANCHOR_ON_CANVAS, BUTTON_POINTS, EVENT_S, OPTIONS, START_STATE, KdeSession,
                         button_points, clicks, fields, keep_report, landing, output_pixels, session_scale,
                         write_settings)

EVENTS = ("click", "bet", "spin", "stop", "refused", "gameover", "playagain")
# Chromium's zoom steps below 100 % are 90, 80, 75, 67 (two thirds) and 50 %.
# On an output at S its devicePixelRatio is S times the zoom, and the page
# logs round(devicePixelRatio * 100) after each step; the steps go down to
# the zoom at which one CSS pixel is one device pixel.
ZOOM_STEPS = {
    150: (135, 120, 113, 100),
    200: (180, 160, 150, 133, 100),
}
NO_KEYBOARD_ADVICE = "This desktop does not tell which window has the keyboard"
# Long enough for orvix's zoom reset, which waits 3 s for the browser to settle.
SCAN_SCALED = ("--cycles", "40", "--interval", "150")
SCAN = ("--cycles", "30", "--interval", "100")
SHARING_STARTED = "Remote control session started"
STOPPED_BY_USER = "Stopped: the screen sharing was stopped"


def zoom_keys(presses):
    return "Ctrl+0, then Ctrl+minus %d times" % presses


def canvas_origin(ready):
    """The canvas's top left in device pixels once one CSS pixel is one device
    pixel: it keeps its CSS place of the ready line (the boxes left of and
    above it have fixed CSS sizes and nothing is centred)."""
    return round(float(ready.group(2))), round(float(ready.group(3)))


def zoom_to_one_device_pixel(test, session, ready):
    """At a scale above 100 %: orvix finds nothing and tells the keys; the
    user presses them. Returns the anchor where the page then puts the lamp."""
    scale = session_scale()
    origin = canvas_origin(ready)
    anchor = (origin[0] + ANCHOR_ON_CANVAS[0], origin[1] + ANCHOR_ON_CANVAS[1])
    if scale == 100:
        return anchor
    steps = ZOOM_STEPS[scale]
    before = len(session.lines())
    report = session.scan(*SCAN_SCALED)
    keep_report("chromium-scan-at-%d-before-zoom.json" % scale, report)
    with test.subTest("not found while drawn at %d %%" % scale):
        test.assertFalse(report["located"], report)
    with test.subTest("no key or click reached the page"):
        test.assertEqual([l for l in session.lines()[before:] if l.startswith(("zoom ", "click "))], [])
    with test.subTest("the keys for the user"):
        test.assertEqual(report["zoomKeysForUser"], zoom_keys(len(steps)), report)
        test.assertTrue((report["advice"] or "").startswith(NO_KEYBOARD_ADVICE), report)
    with test.subTest("the output's scale"):
        test.assertEqual(report["scale"], scale, report)
    # Ctrl+0 at 100 % changes nothing the page could tell; each Ctrl+minus
    # shows as the page's next zoom line.
    session.press("Ctrl+0")
    for expected in steps:
        test.assertEqual(session.press("Ctrl+minus", r"zoom (\d+)"), str(expected), "the page's zoom after Ctrl+minus")
    return anchor


class ChromiumOnKde(unittest.TestCase):
    """One Chromium window: the reading (after the user's zoom keys on a
    scaled output), one press, and what the user was told."""

    @classmethod
    def setUpClass(cls):
        cls.session = KdeSession("kde-chromium-%d" % session_scale(), OPTIONS)
        cls.session.__enter__()
        cls.addClassCleanup(cls.session.close)
        cls.ready = cls.session.open_chromium()

    def test_1_scan_locates_and_reads_the_page_exactly(self):
        scale = session_scale()
        dpr, zoom = float(self.ready.group(1)), int(self.ready.group(6))
        self.assertEqual((round(dpr * 100), zoom), (scale, scale), self.ready.group(0))
        anchor = zoom_to_one_device_pixel(self, self.session, self.ready)
        report = self.session.scan(*SCAN)
        keep_report("chromium-scan-at-%d.json" % scale, report)
        self.assertTrue(report["located"], report)
        self.assertEqual(tuple(report["window"]["rect"]), (0, 0) + output_pixels())
        self.assertEqual(tuple(report["anchor"]), anchor)
        for index, (dx, dy) in BUTTON_POINTS.items():
            with self.subTest(button=index):
                self.assertEqual(tuple(report["buttonPoints"][index]), (anchor[0] + dx, anchor[1] + dy))
        self.assertEqual((report["state"], report["bet"], report["tokens"]), START_STATE)
        self.assertEqual(report["scale"], scale)

    def test_2_play_hint_presses_bet_one_at_its_button_point(self):
        # Bet choice 3 from bet 1: the first press is bet one.
        write_settings(self.session.config, EditValue=3, BetMax=0)
        before = len(self.session.lines())
        result = self.session.orvix("play-hint")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        f = fields(self.session.wait_for_line(r"^click .*", after=before).group(0))
        aim = (ANCHOR_ON_CANVAS[0] + BUTTON_POINTS[1][0], ANCHOR_ON_CANVAS[1] + BUTTON_POINTS[1][1])
        self.assertEqual((int(f["x"]), int(f["y"]), f["button"]),
                         landing(aim, canvas_origin(self.ready), session_scale()) + ("1",))
        self.session.wait_for_line(r"bet bet=2 .*", EVENT_S, before)
        self.assertEqual(len(clicks(self.session.lines()[before:])), 1, self.session.lines()[before:])

    def test_3_each_sharing_was_told_in_a_notification(self):
        # No dialog: each orvix run above started a sharing, and the portal
        # told the user of each one.
        told = [n for n in self.session.notifications() if n["summary"] == SHARING_STARTED]
        self.assertGreaterEqual(len(told), 2, self.session.notifications())
        for n in told:
            self.assertEqual((n["app"], n["icon"]), ("KDE Portal Integration", "krfb"), n)
            self.assertIn("Screens", n["body"], n)
            self.assertIn("Input devices", n["body"], n)


class AutoPlayOnKde(unittest.TestCase):

    def test_a_minute_of_autoplay_at_bet_3(self):
        with KdeSession("kde-autoplay-%d" % session_scale(), OPTIONS + [("spins", "8"),
                                                                       ("play-again", "alternate")]) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            ready = session.open_chromium()
            zoom_to_one_device_pixel(self, session, ready)
            start = len(session.lines())
            result = session.orvix("autoplay", "--minutes", "1", timeout=240)
            os.makedirs(session.out_dir, exist_ok=True)
            with open(os.path.join(session.out_dir, "chromium-autoplay-%d-summary.txt" % session_scale()), "w") as f:
                f.write(result.stdout + result.stderr)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertIn("Stopped: the minutes of --minutes are over", result.stdout)
            seen = [l for l in session.lines()[start:] if l.split(" ", 1)[0] in EVENTS]
            spins = [e for e in seen if e.startswith("spin ")]
            self.assertGreaterEqual(len(spins), 20, "\n".join(seen))
            points = button_points(canvas_origin(ready), session_scale())
            for e in clicks(seen):
                f = fields(e)
                self.assertEqual(points.get((int(f["x"]), int(f["y"]))), f["button"], e)
            for e in spins:
                self.assertEqual(fields(e)["bet"], "3", e)


class StopFromTheTray(unittest.TestCase):

    def test_ending_the_sharing_in_the_tray_stops_autoplay(self):
        with KdeSession("kde-stop-%d" % session_scale(), OPTIONS) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            zoom_to_one_device_pixel(self, session, session.open_chromium())
            start = len(session.lines())
            run = session.start_orvix("autoplay")
            session.wait_for_line(r"spin .*", 120, start)
            ended = session.end_sharing()
            self.assertEqual(ended.returncode, 0, ended.stdout + ended.stderr)
            status, output = session.finish_orvix(run, 60)
            self.assertEqual(status, 0, output)
            self.assertIn(STOPPED_BY_USER, output)


class StopKeyOnKde(unittest.TestCase):
    """Plasma 5.27 offers global shortcuts: orvix autoplay binds its stop key
    (Pause) with its session, says so, and the user holding it for longer
    than three seconds stops AutoPlay, as holding the mouse button does on
    other desktops."""

    def test_holding_the_stop_key_stops_autoplay(self):
        with KdeSession("kde-stop-key-%d" % session_scale(), OPTIONS) as session:
            write_settings(session.config, EditValue=3, BetMax=0, AlwaysPlayAgain=1, PlaySpeed=2)
            zoom_to_one_device_pixel(self, session, session.open_chromium())
            start = len(session.lines())
            run = session.start_orvix("autoplay")
            session.wait_for_line(r"spin .*", 120, start)
            session.hold("Pause", 5)
            status, output = session.finish_orvix(run, 60)
            self.assertEqual(status, 0, output)
            self.assertIn("hold Pause for 3 s to stop AutoPlay", output)
            self.assertIn("Stopped: the stop key was held down", output)


if __name__ == "__main__":
    unittest.main()
