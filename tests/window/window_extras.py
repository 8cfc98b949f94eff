"""What the window's extra tests share: the art files of res/ read as
pictures, captures of a window's pixels, settings files, a TCP port that
refuses connections, and the window process watched until it ends."""
import os
import signal
import socket
import struct
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_session as bs  # noqa: E402
import window_session  # noqa: E402

ROOT = bs.ROOT
RES = os.path.join(ROOT, "res")
ORVIX = os.environ.get("ORVIX_BINARY", os.path.join(ROOT, "dist-linux", "orvix"))
OUT = os.path.join(ROOT, "out", "window")

# The client area and its parts, in pixels at 96 dpi (the Windows window's).
SKIN_SIZE = (227, 328)
FACE_SIZE = (88, 26)
BUTTON_SIZE = (104, 32)
# name: (left, top, the bitmap of the normal face)
BUTTONS = {"Show Hint": (17, 237, 147), "Play Hint": (17, 271, 144), "AutoPlay": (121, 237, 150),
           "Collapse": (121, 271, 138)}
HINT_DISPLAY = (11, 11, 206, 177)  # left, top, width, height
COLLAPSE_STEP = 232  # how far the client area shrinks when collapsed


def pane_rects(width, height):
    """The five text panes (left, top, right, bottom) of a client area."""
    w, h = width, height
    return [(9, h - 19, w - 75, h - 2), (w - 59, h - 19, w, h - 4), (w - 218, h - 138, w - 116, h - 123),
            (w - 115, h - 137, w - 5, h - 124), (w - 218, h - 125, w - 5, h - 110)]


def ticker_rect(width, height):
    return (width - 75, height - 17, width - 75 + 71, height - 17 + 14)


def read_bmp(path):
    """A 24-bit uncompressed BMP as (width, height, rows of RGB bytes), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset, = struct.unpack("<I", data[10:14])
    _, width, height, _, bits, compression = struct.unpack("<IiiHHI", data[14:34])
    if data[:2] != b"BM" or bits != 24 or compression != 0:
        raise AssertionError("not a 24-bit uncompressed bitmap: " + path)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + stride * y
        bgr = data[start:start + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return abs(width), abs(height), rows


def art(number):
    return read_bmp(os.path.join(RES, "%d.bmp" % number))


def pixel(rows, x, y):
    return rows[y][3 * x:3 * x + 3]


def crop(rows, left, top, width, height):
    return [row[3 * left:3 * (left + width)] for row in rows[top:top + height]]


def window_geometry(env, window):
    """(x, y, width, height) of an X window on the screen, from xwininfo."""
    text = subprocess.run(["xwininfo", "-id", str(window)], env=env, capture_output=True, text=True, timeout=30,
                          check=True).stdout
    values = {}
    for line in text.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
            int(values["Height"]))


def capture_window(env, window):
    """The window's pixels as they are on the screen: (width, height, rows of RGB)."""
    x, y, width, height = window_geometry(env, window)
    _, _, rows = bs.capture_screen(env)
    return width, height, crop(rows, x, y, width, height)


def visible_windows(env, pid):
    """The ids of the viewable X windows of process `pid` (its _NET_WM_PID)."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env, capture_output=True,
                            text=True, timeout=30)
    return [int(w) for w in result.stdout.split()]


def window_state(env, window):
    """_NET_WM_STATE and WM_STATE of a window, as xprop prints them."""
    return subprocess.run(["xprop", "-id", str(window), "_NET_WM_STATE", "WM_STATE"], env=env, capture_output=True,
                          text=True, timeout=30).stdout


def write_settings(config_home, **values):
    """Tessor.ini in $XDG_CONFIG_HOME/orvix, every key as the options dialog
    writes it: no sound, not on top, unless `values` says otherwise."""
    path = os.path.join(config_home, "orvix", "Tessor.ini")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\r\n") as f:
        f.write(settings_text(**values))
    return path


def settings_text(**values):
    options = {"PlaySpeed": 7, "AlwaysHint": 1, "MinimizeToTray": 0, "AlwaysOnTop": 0, "AlwaysPlayAgain": 1,
               "PlayTime": 6, "EditValue": 0, "BetMax": 1, "PlaySoundOnStart2": 0}
    options.update(values)
    sections = [("SPEED", ["PlaySpeed"]), ("GENERAL", ["AlwaysHint", "MinimizeToTray", "AlwaysOnTop"]),
                ("AUTO-PLAY", ["AlwaysPlayAgain", "PlayTime", "EditValue", "BetMax"]),
                ("SOUND", ["PlaySoundOnStart2"])]
    lines = []
    for section, keys in sections:
        lines.append("[%s]" % section)
        lines.extend("%s:=%d" % (k, options[k]) for k in keys)
    return "\n".join(lines) + "\n"


class RefusingPort:
    """A loopback port that is bound and never listens, so every connection
    to it is refused at once, and nobody else can take it while it is held."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.socket.bind(("127.0.0.1", 0))
        self.port = self.socket.getsockname()[1]

    def address(self, path="/tickertext/ticker.txt"):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def close(self):
        self.socket.close()


def exit_description(code):
    if code is None:
        return "still running"
    if code < 0:
        return "ended by signal %s" % signal.Signals(-code).name
    return "exit status %d" % code


def write_png(name, width, rows):
    bs.write_png(os.path.join(OUT, name + ".png"), width, rows)


def adopt_orphans():
    """Makes this process the one that adopts the orphans of the processes it
    starts (the Wine server and Wine's own services, the bus's services), so
    that they too can be ended by their ids."""
    import ctypes
    if ctypes.CDLL(None).prctl(36, 1, 0, 0, 0) != 0:  # PR_SET_CHILD_SUBREAPER
        raise AssertionError("cannot adopt the processes started here (prctl)")


def end_adopted(keep=(), seconds=15):
    """Ends the processes this one adopted (its children that it did not start
    itself, the `keep` ones, and theirs): each by its id, asked first
    (SIGTERM), then forced (SIGKILL) after a deadline."""
    kept = set(keep)
    for pid in list(kept):
        kept.update(bs.descendants(pid))
    left = [pid for pid in bs.descendants(os.getpid()) if pid not in kept and bs.alive(pid)]
    for pid in left:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    try:
        bs.wait_for("the adopted processes %s to end" % left, lambda: not any(bs.alive(p) for p in left), seconds)
    except AssertionError:
        for pid in left:
            if bs.alive(pid):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
    # Reap the adopted ones that ended, so that no zombie of ours is left.
    for pid in left:
        try:
            os.waitpid(pid, os.WNOHANG)
        except ChildProcessError:
            pass


START_S = 60  # the window's start, the Wine prefix's set-up aside
WINE_BOOT_S = 240


class Desktop:
    """One private X display (Xvfb 1280x1024x24) with openbox, and a session
    bus of its own; `env` is the environment for programs on it. Everything
    started here is ended by its id in close(), on every way out."""

    def __init__(self, window_manager=True, dpi=None, accessibility=False):
        self.window_manager = window_manager
        self.dpi = dpi
        self.accessibility = accessibility  # Qt's accessibility on, and a client of the accessibility bus
        self.agent = None
        self.processes = bs.Processes()
        self.scratch = None

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        if not os.path.exists(ORVIX):
            raise AssertionError("missing %s: run make native first" % ORVIX)
        self.scratch = bs.scratch_folder()
        self.tmp = self.scratch.name
        runtime = os.path.join(self.tmp, "runtime")
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_", "DBUS_", "XDG_", "WINE", "PULSE_", "AT_SPI"))}
        env.update(XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.tmp, "config"),
                   XDG_SESSION_TYPE="x11", QT_QPA_PLATFORM="xcb")
        self.env = env
        env["DISPLAY"] = bs.start_display(self.processes)
        if self.dpi:
            bs.set_display_dpi(env, self.dpi)
        if self.window_manager:
            bs.start_window_manager(self.processes, env)
        # The session bus with the accessibility bus on it, as the window tests have it.
        env["DBUS_SESSION_BUS_ADDRESS"] = window_session.start_session_bus(self.processes, env)
        if self.accessibility:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            self.agent = window_session.AtspiAgent(self.processes, env)
        # The pointer away from every window, so that no button shows its hover face.
        subprocess.run(["xdotool", "mousemove", "1279", "1023"], env=env, check=True, timeout=30)

    def start_bus(self):
        bus = self.processes.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=self.env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        import select
        ready, _, _ = select.select([bus.stdout], [], [], 30)
        address = bus.stdout.readline().strip() if ready else ""
        if not address:
            raise AssertionError("waited 30 s for the session bus to give its address")
        return address

    def close(self):
        self.processes.stop()
        if self.scratch:
            self.scratch.cleanup()
            self.scratch = None

    # --- the Linux window ---
    def start_window(self, extra_env=None, settings=None, args=("window",)):
        """`orvix window` with its own settings (write_settings' defaults
        unless `settings` is "keep"), its output in a file; the process."""
        if settings != "keep":
            write_settings(self.env["XDG_CONFIG_HOME"], **(settings or {}))
        self.window_out = os.path.join(self.tmp, "window-%d.out" % len(self.processes.started))
        with open(self.window_out, "w") as out:
            return self.processes.start([ORVIX, *args], env=dict(self.env, **(extra_env or {})), stdout=out,
                                        stderr=subprocess.STDOUT)

    def window_output(self):
        with open(self.window_out, errors="replace") as f:
            return f.read()

    def wait_for_window(self, process, seconds=START_S):
        """The one viewable top-level window of `process` (a window of the
        size of a main window, not a tool tip or menu); fails if it ends."""
        def shown():
            if process.poll() is not None:
                raise AssertionError("the window process ended (%s) before showing its window:\n%s" %
                                     (exit_description(process.returncode), self.window_output()))
            for window in visible_windows(self.env, process.pid):
                _, _, width, height = window_geometry(self.env, window)
                if width >= SKIN_SIZE[0] and height >= SKIN_SIZE[1]:
                    return window
            return None
        return bs.wait_for("the main window of pid %d to show" % process.pid, shown, seconds, poll=0.1)

    def wait_for_exit(self, process, seconds, what):
        try:
            return process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError("waited %g s for %s; output:\n%s" % (seconds, what, self.window_output()))

    def click_collapse(self, window, seconds=20):
        """Clicks the Collapse button (Expand, when collapsed) with the pointer,
        and waits for the window to take its other height."""
        x, y, _, height = window_geometry(self.env, window)
        collapsed = height < SKIN_SIZE[1]
        skin_height = SKIN_SIZE[1] - COLLAPSE_STEP if collapsed else SKIN_SIZE[1]
        left, top, _ = BUTTONS["Collapse"]
        top -= COLLAPSE_STEP if collapsed else 0
        subprocess.run(["xdotool", "mousemove", str(x + left + 44), str(y + height - skin_height + top + 13),
                        "click", "1", "mousemove", "1279", "1023"], env=self.env, check=True, timeout=30)
        want = height + (COLLAPSE_STEP if collapsed else -COLLAPSE_STEP)
        bs.wait_for("the window's height to go from %d to %d after a click on %s" %
                    (height, want, "Expand" if collapsed else "Collapse"),
                    lambda: window_geometry(self.env, window)[3] == want, seconds)

    def accessible(self, process, role, name):
        """The first node of that role and name in the window's accessible
        tree (a dict: name, role, description, states), or None."""
        try:
            nodes = self.agent.request("tree", pid=process.pid)
        except LookupError:  # not on the accessibility bus (yet)
            return None
        for node in nodes:
            if (role is None or node["role"] == role) and node["name"] == name:
                return node
        return None
