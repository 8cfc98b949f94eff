"""One private X display (with openbox, or without a window manager), the game
page's server and log, Chromium windows showing the page, and the program
`orvix` run against them. Built on the shared browser_session helpers: every
process is ended by its pid on every way out, every wait has a deadline and
names what it waited for."""
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import browser_session as bs  # noqa: E402

PAGE_DIR = os.environ.get("ORVIX_PAGE_DIR", os.path.join(bs.ROOT, "dist-linux", "page"))
NATIVE_DIR = os.environ.get("ORVIX_NATIVE_DIR", os.path.join(bs.ROOT, "build", "native"))
ORVIX = os.environ.get("ORVIX_BINARY", os.path.join(bs.ROOT, "dist-linux", "orvix"))
OUT = os.path.join(bs.ROOT, "out", "browser")
BROWSER_START_S = 90  # browsers start slowly, the first start of a profile most
EVENT_S = 30

# The page's own layout, written out: the lamp (the anchor) on the game's
# canvas, and each button's click point from the lamp: 0 spin, 1 bet one,
# 2 bet max, 4 the in-game play-again button; the panel's play-again button.
ANCHOR_ON_CANVAS = (332, 84)
BUTTON_POINTS = {0: (-8, 291), 1: (-107, 275), 2: (-104, 305), 4: (-217, 200)}
PANEL_PLAY_AGAIN = (90, 0)
CANVAS_SIZE = (572, 420)


def fields(line):
    """The key=value pairs of a log line."""
    return dict(m.groups() for m in re.finditer(r"(\w+)=(\S+)", line))


def clicks(lines):
    """The page's click lines among `lines`."""
    return [line for line in lines if line.startswith("click ")]


def write_settings(config_home, **values):
    """Tessor.ini in $XDG_CONFIG_HOME/orvix, as the options dialog writes it."""
    options = {"PlaySpeed": 2, "AlwaysHint": 1, "MinimizeToTray": 0, "AlwaysOnTop": 1, "AlwaysPlayAgain": 1,
               "PlayTime": 6, "EditValue": 3, "BetMax": 0, "PlaySoundOnStart2": 0}
    options.update(values)
    sections = [("SPEED", ["PlaySpeed"]), ("GENERAL", ["AlwaysHint", "MinimizeToTray", "AlwaysOnTop"]),
                ("AUTO-PLAY", ["AlwaysPlayAgain", "PlayTime", "EditValue", "BetMax"]),
                ("SOUND", ["PlaySoundOnStart2"])]
    os.makedirs(os.path.join(config_home, "orvix"), exist_ok=True)
    with open(os.path.join(config_home, "orvix", "Tessor.ini"), "w") as f:
        for section, keys in sections:
            f.write("[%s]\n" % section)
            f.writelines("%s:=%d\n" % (k, options[k]) for k in keys)


class PageSession:
    """What a session of the game page has on any desktop: a scratch folder,
    the page's server and log, browsers showing the page, and `orvix` run
    with settings of its own. `out_dir` keeps the page's log when it ends."""
    out_dir = OUT

    def __init__(self, name, options):
        self.name = name
        self.options = options  # [(name, value)] of the page address
        self.page_options = []  # [(name, value)] of the page address only (where the page puts the canvas)
        self.processes = bs.Processes()
        self.scratch = None
        self.browser = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        bs.keep_copy(getattr(self, "log", ""), os.path.join(self.out_dir, self.name + "-page.log"))
        self.processes.stop()
        if self.scratch:
            self.scratch.cleanup()
            self.scratch = None

    def prepare(self, needed, other_display):
        """Checks that the build made `needed`, and makes the scratch folder
        and the environment: a settings folder of the session's own, and not
        the other kind of display (`other_display`, the variable naming it)."""
        for path in needed:
            if not os.path.exists(path):
                raise AssertionError("missing %s: run make build first" % path)
        self.scratch = bs.scratch_folder()
        self.tmp = self.scratch.name
        self.log = os.path.join(self.tmp, "page.log")
        self.config = os.path.join(self.tmp, "config")
        self.env = dict(os.environ, XDG_CONFIG_HOME=self.config)
        self.env.pop(other_display, None)

    def serve_page(self):
        self.url = bs.start_server(self.processes, PAGE_DIR, self.log)

    def lines(self):
        return bs.log_lines(self.log)

    def wait_for_line(self, pattern, seconds=EVENT_S, after=0):
        return bs.wait_for_line(self.log, pattern, seconds, after)

    def page_address(self):
        return self.url + "?" + "&".join(name + "=" + value for name, value in self.options + self.page_options)

    def open_browser(self, command, env=None):
        """Starts the browser and waits for the page's first line; its match."""
        before = len(self.lines())
        self.browser = self.processes.start(command, env=dict(self.env, **(env or {})), stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
        return self.wait_for_line(r"ready dpr=(\S+) x=(\S+) y=(\S+) width=(\d+) height=(\d+) zoom=(\d+)",
                                  BROWSER_START_S, before)

    def open_wayland_chromium(self):
        """Chromium on a Wayland desktop, full screen (the page's viewport at
        the monitor's top left), with a fresh profile; the page's ready line."""
        profile = os.path.join(self.tmp, "chromium")
        os.mkdir(profile)
        return self.open_browser(
            ["chromium", "--ozone-platform=wayland", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--password-store=basic", "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--user-data-dir=" + profile, "--kiosk", self.page_address()], {})

    def scan(self, *args, **kwargs):
        result = self.orvix("scan", *args, **kwargs)
        try:
            return json.loads(result.stdout)
        except ValueError as e:
            raise AssertionError("orvix scan gave no JSON (exit %d): %s %s" %
                                 (result.returncode, result.stdout[:400], result.stderr[:400])) from e


class Session(PageSession):
    def __init__(self, name, options, window_manager=True, scale=100, screen="1280x1024x24"):
        super().__init__(name, options)  # options: of the page address and the game host alike
        self.scale = scale  # the display's scale in percent, announced in Xft.dpi
        self.window_manager = window_manager
        self.screen = screen  # Xvfb's WxHxD

    def start(self):
        self.prepare((os.path.join(PAGE_DIR, "gamepage.wasm"), os.path.join(NATIVE_DIR, "render-host-game"), ORVIX),
                     "WAYLAND_DISPLAY")
        self.env["DISPLAY"] = bs.start_display(self.processes, self.screen)
        if self.scale != 100:
            bs.set_display_dpi(self.env, self.scale * 96 // 100)
        if self.window_manager:
            bs.start_window_manager(self.processes, self.env)
        self.serve_page()
        expected = os.path.join(self.tmp, "expected.ppm")
        host_args = [a for name, value in self.options for a in ("--" + name, value)]
        subprocess.run([os.path.join(NATIVE_DIR, "render-host-game"), expected, *host_args], check=True, timeout=60)
        _, _, self.picture = bs.read_ppm(expected)

    # --- the page ---
    def open_chromium(self, x=40, y=30, width=1100, height=780, device_scale=None, preferences=None):
        """A Chromium window with a fresh profile showing the page, drawn at
        `device_scale` (default: the session's scale), its Default profile's
        Preferences file made of `preferences` when given; waits for the
        page's first line and returns its match."""
        profile = os.path.join(self.tmp, "chromium-%d" % time.monotonic_ns())
        os.mkdir(profile)
        if preferences is not None:
            os.mkdir(os.path.join(profile, "Default"))
            with open(os.path.join(profile, "Default", "Preferences"), "w") as f:
                json.dump(preferences, f)
        scale = self.scale / 100 if device_scale is None else device_scale
        return self.open_browser(
            ["chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--password-store=basic",
             "--disable-background-networking", "--disable-component-update", "--user-data-dir=" + profile,
             "--force-device-scale-factor=%g" % scale, "--window-position=%d,%d" % (x, y),
             "--window-size=%d,%d" % (width, height), self.page_address()])

    def open_firefox(self, prefs=(), device_scale=None, default_zoom=None):
        """Firefox ESR with a fresh profile (user.js: no first-run pages, no
        session restore, no default-browser check; the device pixels per CSS
        pixel of the session's scale, or `device_scale`; and `prefs`), with
        `default_zoom` (a factor) as its stored default zoom when given."""
        profile = os.path.join(self.tmp, "firefox-%d" % time.monotonic_ns())
        if default_zoom is not None:
            bs.write_firefox_default_zoom(profile, default_zoom)
        scale = self.scale / 100 if device_scale is None else device_scale
        # The display's scale as device pixels per CSS pixel only, not also as
        # a default zoom from the desktop's font size (Xft.dpi), which Firefox
        # would otherwise apply on top.
        bs.write_firefox_profile(profile, dict({"layout.css.devPixelsPerPx": "%g" % scale,
                                                "browser.display.os-zoom-behavior": 0}, **dict(prefs)))
        return self.open_browser(["firefox-esr", "--no-remote", "--new-instance", "--profile", profile,
                                  self.page_address()])

    def close_browser(self):
        """Ends the browser last opened, with its helpers."""
        if getattr(self, "browser", None):
            self.processes.stop_one(self.browser)
            self.browser = None

    def game_on_screen(self):
        """Where the renderer's picture of the game lies byte for byte on the
        screen: waits until it lies there exactly once."""
        def found():
            _, _, rows = bs.capture_screen(self.env)
            places = bs.find_picture(rows, self.picture)
            return places if len(places) == 1 else None
        return bs.wait_for("the renderer's picture of the game once on the screen", found, EVENT_S, poll=0.5)[0]

    def screenshot(self, what):
        width, _, rows = bs.capture_screen(self.env)
        bs.write_png(os.path.join(OUT, "%s-%s.png" % (self.name, what)), width, rows)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=30, capture_output=True,
                              text=True).stdout

    # --- the program ---
    def orvix(self, *args, timeout=EVENT_S):
        return subprocess.run([ORVIX, *args], env=self.env, capture_output=True, text=True, timeout=timeout)

    def start_orvix(self, *args):
        self.orvix_out = os.path.join(self.tmp, "orvix-%d.out" % time.monotonic_ns())
        with open(self.orvix_out, "w") as out:
            return self.processes.start([ORVIX, *args], env=self.env, stdout=out, stderr=subprocess.STDOUT)

    def orvix_output(self):
        with open(self.orvix_out) as f:
            return f.read()
