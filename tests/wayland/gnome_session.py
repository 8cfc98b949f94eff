"""The game page in a browser on the headless GNOME session that
tools/with-gnome-wayland.sh runs (native Wayland, full screen), its server and
log, and the program `orvix` run against it through the desktop portal, with
the user's part of the portal's dialog played by tools/gnome-portal-user.py.
Every process is ended by its pid on every way out; every wait has a
deadline and names what it waited for."""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "browser"))
import browser_session as bs  # noqa: E402
from orvix_session import ANCHOR_ON_CANVAS, BUTTON_POINTS, EVENT_S, ORVIX, PAGE_DIR, PANEL_PLAY_AGAIN, PageSession  # noqa: E402,F401,E501

USER = os.path.join(bs.ROOT, "tools", "gnome-portal-user.py")
OUT = os.path.join(bs.ROOT, "out", "wayland")
DIALOG_S = 120  # the portal's dialog opening, once the program has asked (a deadline: a loaded machine answers slowly)


def require_session():
    if not os.environ.get("WAYLAND_DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise AssertionError("run inside tools/with-gnome-wayland.sh (tools/run-tests.sh wayland does)")


class PortalRun:
    """`orvix args...` started in the background; the user then answers the
    portal's dialog (`share` or `cancel`); `finish` waits for both."""

    def __init__(self, session, args, answer, timeout):
        self.session, self.timeout = session, timeout
        self.out_path = os.path.join(session.tmp, "orvix-%d.out" % time.monotonic_ns())
        self.err_path = self.out_path + ".err"
        with open(self.out_path, "w") as out, open(self.err_path, "w") as err:
            self.process = session.processes.start([ORVIX, *args], env=session.env, stdout=out, stderr=err)
        self.user_log = os.path.join(session.tmp, "user-%d.log" % time.monotonic_ns())
        with open(self.user_log, "w") as log:
            self.user = session.processes.start([USER, answer, "--deadline", str(DIALOG_S)], env=session.env,
                                                stdout=log, stderr=subprocess.STDOUT)

    def finish(self):
        try:
            user_status = self.user.wait(timeout=DIALOG_S + 30)
            status = self.process.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired as e:
            raise AssertionError("waited %s s for %s\n%s" % (e.timeout, e.cmd, self.describe())) from None
        if user_status != 0:
            raise AssertionError("the user's part of the dialog failed (%d)\n%s" % (user_status, self.describe()))
        return subprocess.CompletedProcess(self.process.args, status, self.read(self.out_path),
                                           self.read(self.err_path))

    @staticmethod
    def read(path):
        with open(path, errors="replace") as f:
            return f.read()

    def describe(self):
        return "orvix said:\n%s%s\nthe user's tool said:\n%s" % (self.read(self.out_path), self.read(self.err_path),
                                                                  self.read(self.user_log))


class GnomeSession(PageSession):
    out_dir = OUT

    def start(self):
        require_session()
        self.prepare((os.path.join(PAGE_DIR, "gamepage.wasm"), ORVIX, USER), "DISPLAY")
        self.serve_page()

    def open_chromium(self):
        return self.open_wayland_chromium()

    def open_firefox(self):
        """Firefox ESR on Wayland, full screen (kiosk), with a fresh profile."""
        profile = os.path.join(self.tmp, "firefox")
        bs.write_firefox_profile(profile, {"browser.display.os-zoom-behavior": 0})
        return self.open_browser(["firefox-esr", "--no-remote", "--new-instance", "--profile", profile, "--kiosk",
                                  self.page_address()], {"MOZ_ENABLE_WAYLAND": "1"})

    def orvix(self, *args, answer="share", timeout=EVENT_S + DIALOG_S):
        return PortalRun(self, args, answer, timeout).finish()

    def start_orvix(self, *args, answer="share", timeout=180):
        return PortalRun(self, args, answer, timeout)

    def user(self, action):
        return subprocess.run([USER, action, "--deadline", str(DIALOG_S)], env=self.env, capture_output=True,
                              text=True, timeout=DIALOG_S + 30)
