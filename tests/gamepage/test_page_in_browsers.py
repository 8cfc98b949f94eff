"""The game page in Chromium and in Firefox ESR, each on a private X display:
the first line is ready, the game on the screen is byte for byte the game
host's picture of the same start, away from the window's corner; a click on
spin spins, the zoom keys are logged, bad options show an error line.

Needs the built page (make page: dist-linux/page) and the native helper
render-host-game (make native: build/native). The steps of one browser run in
order on one browser window; each waits for what it needs with a deadline."""
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser_session as bs  # noqa: E402

PAGE_DIR = os.environ.get("ORVIX_PAGE_DIR", os.path.join(bs.ROOT, "dist-linux", "page"))
NATIVE_DIR = os.environ.get("ORVIX_NATIVE_DIR", os.path.join(bs.ROOT, "build", "native"))
SCREENSHOTS = os.path.join(bs.ROOT, "out", "gamepage")
BROWSER_START_S = 90  # browsers start slowly, the first start of a profile most
EVENT_S = 20
ATTEMPT_S = 20  # for one typed address to load, before it is typed again

# The game's options, for the page and for the game host; tokens 40 at bet 1.
OPTIONS = [("seed", "7"), ("reel-ms", "1500"), ("tokens", "40"), ("play-again", "panel")]
# The spin button's point on the game's canvas: the anchor (332, 84) plus the
# spin point (-8, 291).
SPIN_ON_CANVAS = (324, 375)

# A fresh Firefox profile without the first-run tabs, notices and questions.
FIREFOX_PREFS = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("extensions.update.enabled", false);
"""


class PageInBrowser:
    """The steps; a subclass names the browser and how it is started."""
    name = None
    window_x, window_y = 60, 40  # where the browser is asked to put its window
    zoomed_in = 110  # the device pixel ratio x 100 after one Ctrl+=

    @classmethod
    def browser_command(cls, profile, url):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        # Cleanups run last first: keep the log, end the processes, remove the scratch folder.
        cls.scratch = bs.scratch_folder()
        cls.addClassCleanup(cls.scratch.cleanup)
        cls.processes = bs.Processes()
        cls.addClassCleanup(cls.processes.stop)
        cls.log = os.path.join(cls.scratch.name, "page.log")
        cls.addClassCleanup(bs.keep_copy, cls.log, os.path.join(SCREENSHOTS, cls.name + "-page.log"))
        for needed in (os.path.join(PAGE_DIR, "gamepage.wasm"), os.path.join(NATIVE_DIR, "render-host-game")):
            if not os.path.exists(needed):
                raise AssertionError("missing %s: run make build first" % needed)

        cls.expected = os.path.join(cls.scratch.name, "expected.ppm")
        host_args = [a for name, value in OPTIONS for a in ("--" + name, value)]
        subprocess.run([os.path.join(NATIVE_DIR, "render-host-game"), cls.expected, *host_args], check=True, timeout=60)

        cls.env = dict(os.environ)
        cls.env["DISPLAY"] = bs.start_display(cls.processes)
        cls.env.pop("WAYLAND_DISPLAY", None)
        bs.start_window_manager(cls.processes, cls.env)
        cls.url = bs.start_server(cls.processes, PAGE_DIR, cls.log)
        profile = os.path.join(cls.scratch.name, "profile")
        os.mkdir(profile)
        query = "&".join(name + "=" + value for name, value in OPTIONS)
        started = time.monotonic()
        cls.processes.start(cls.browser_command(profile, cls.url + "?" + query), env=cls.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        cls.ready = bs.wait_for_line(cls.log, r"ready dpr=(\S+) x=(\S+) y=(\S+) width=(\d+) height=(\d+) zoom=(\d+)",
                                     BROWSER_START_S)
        print("\n%s: ready after %.1f s" % (cls.name, time.monotonic() - started), file=sys.stderr)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30)

    def screenshot(self, what):
        width, _, rows = bs.capture_screen(self.env)
        bs.write_png(os.path.join(SCREENSHOTS, "%s-%s.png" % (self.name, what)), width, rows)

    def test_1_the_first_line_is_ready_with_the_games_place_and_size(self):
        self.assertEqual(bs.log_lines(self.log)[0], self.ready.group(0))
        dpr, x, y, width, height, zoom = self.ready.groups()
        self.assertEqual((float(dpr), int(width), int(height), int(zoom)), (1.0, 572, 420, 100))
        # Below a header band and right of a margin: not at the page's corner.
        self.assertGreaterEqual(float(x), 20)
        self.assertGreaterEqual(float(y), 40)

    def test_2_the_screen_shows_the_game_hosts_picture_byte_for_byte(self):
        _, _, expected = bs.read_ppm(self.expected)
        screen = {}

        def found():
            width, _, rows = bs.capture_screen(self.env)
            screen.update(width=width, rows=rows)
            return bs.find_picture(rows, expected)

        places = bs.wait_for("the game host's picture of the start on the screen", found, EVENT_S, poll=0.5)
        bs.write_png(os.path.join(SCREENSHOTS, self.name + "-start.png"), screen["width"], screen["rows"])
        self.assertEqual(len(places), 1, places)
        left, top = places[0]
        type(self).game_on_screen = (left, top)
        # The page's viewport lies under the browser's tab strip and toolbar,
        # and the game inside it below the header band, right of the margin.
        viewport_top = top - float(self.ready.group(3))
        self.assertGreater(viewport_top, self.window_y + 40)
        self.assertGreater(left, self.window_x + 20)
        self.assertGreater(top, viewport_top + 40)

    def test_3_a_click_on_spin_is_logged_and_spins_the_reels(self):
        left, top = getattr(type(self), "game_on_screen", (None, None))
        self.assertIsNotNone(left, "the game was not found on the screen")
        before = len(bs.log_lines(self.log))
        self.xdotool("mousemove", str(left + SPIN_ON_CANVAS[0]), str(top + SPIN_ON_CANVAS[1]), "click", "1")
        bs.wait_for_line(self.log, r"click x=%d y=%d button=0" % SPIN_ON_CANVAS, EVENT_S, after=before)
        bs.wait_for_line(self.log, r"spin bet=1 tokens=39", EVENT_S, after=before)
        bs.wait_for_line(self.log, r"stop bet=1 tokens=\d+ reels=\d,\d,\d win=\d+", EVENT_S, after=before)
        lines = bs.log_lines(self.log)[before:]
        self.assertEqual([line.split()[0] for line in lines[:3]], ["click", "spin", "stop"], lines)
        self.screenshot("after-spin")

    def test_4_the_zoom_keys_are_logged_as_the_device_pixel_ratio(self):
        before = len(bs.log_lines(self.log))
        self.xdotool("key", "ctrl+equal")
        bs.wait_for_line(self.log, r"zoom %d" % self.zoomed_in, EVENT_S, after=before)
        self.xdotool("key", "ctrl+0")
        bs.wait_for_line(self.log, r"zoom 100", EVENT_S, after=before)
        self.assertEqual(bs.log_lines(self.log)[before:], ["zoom %d" % self.zoomed_in, "zoom 100"])

    def open_address(self, address, pattern):
        """Types the address into the address bar and waits for the page's log
        line; types it again when it did not arrive (on a busy machine the bar
        can take the focus after the first keys went to the page). Returns
        where the log stood before the attempt that arrived."""
        deadline = bs.Deadline(BROWSER_START_S)
        while True:
            before = len(bs.log_lines(self.log))
            self.xdotool("key", "ctrl+l")
            self.xdotool("type", "--delay", "20", address)
            self.xdotool("key", "Return")
            try:
                bs.wait_for_line(self.log, pattern, min(ATTEMPT_S, deadline.left()), after=before)
                return before
            except AssertionError:
                if deadline.left() <= 0:
                    raise

    def test_5_bad_options_show_an_error_line_instead_of_the_game(self):
        before = self.open_address(self.url + "?seed=abc&reel-ms=1500", r"error bad value for seed: abc")
        self.assertFalse(any(re.match(r"ready ", line) for line in bs.log_lines(self.log)[before:]))
        self.screenshot("bad-options")

    def test_6_a_bad_move_of_the_page_shows_an_error_line(self):
        # shift= and translate= are the page's own options; a move of more
        # than 64 CSS pixels, or not two numbers, is refused as the game's are.
        for query, text in (("?seed=7&shift=0.5", "shift wants DX,DY"), ("?translate=65,0&seed=7", "translate wants")):
            before = self.open_address(self.url + query, r"error %s.*" % text)
            self.assertFalse(any(re.match(r"ready ", line) for line in bs.log_lines(self.log)[before:]))


class Chromium(PageInBrowser, unittest.TestCase):
    name = "chromium"

    @classmethod
    def browser_command(cls, profile, url):
        return ["chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                "--user-data-dir=" + profile, "--window-position=%d,%d" % (cls.window_x, cls.window_y),
                "--window-size=1100,900", url]


class FirefoxEsr(PageInBrowser, unittest.TestCase):
    name = "firefox"
    window_x, window_y = 0, 0  # Firefox places its window itself
    # Firefox's 110 % is 55 of its 60 units a CSS pixel to a device pixel:
    # a ratio of 60 / 55 = 1.0909.
    zoomed_in = 109

    @classmethod
    def browser_command(cls, profile, url):
        with open(os.path.join(profile, "user.js"), "w") as f:
            f.write(FIREFOX_PREFS)
        return ["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, url]


if __name__ == "__main__":
    unittest.main()
