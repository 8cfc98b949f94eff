"""What a browser test needs around it: a private X display with or without a
window manager, the game page's server and its log, a browser with a fresh
profile, screen captures and the user's hand (XTest through xdotool).

Everything started here is ended again by its process id on every way out
(the ExitStack of a Session). Every wait polls for the condition it needs and
gives up at a deadline with a message that names what it waited for.
"""
import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PAGE_DIR = os.path.join(ROOT, "dist-linux", "page")
SERVER = os.path.join(ROOT, "gamepage", "serve.py")
ORVIX = os.path.join(ROOT, "dist-linux", "orvix")
OUT = os.path.join(ROOT, "out", "browser")

# Browsers start slowly and unevenly on a loaded machine: generous deadlines,
# and a wait that succeeds returns as soon as its condition holds.
START_S = 90
WAIT_S = 30


def wait_until(condition, timeout, what):
    """Polls condition() until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("gave up after %g s waiting for %s" % (timeout, what))
        time.sleep(0.05)


def free_display():
    for n in range(300, 500):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            return n
    raise RuntimeError("no free X display number")


class Processes:
    """Child processes, each in a session of its own, ended by pid (with
    whatever they started) when the owner closes."""

    def __init__(self):
        self._children = []

    def start(self, args, env=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw):
        proc = subprocess.Popen(args, env=env, stdout=stdout, stderr=stderr, stdin=subprocess.DEVNULL,
                                start_new_session=True, **kw)
        self._children.append(proc)
        return proc

    @staticmethod
    def end(proc, timeout=10):
        if proc.poll() is None:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(timeout)
            except subprocess.TimeoutExpired:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()
        # Helpers the child left behind in its group (a browser's zygotes).
        with contextlib.suppress(ProcessLookupError, PermissionError):
            os.killpg(proc.pid, signal.SIGKILL)

    def close(self):
        for proc in reversed(self._children):
            self.end(proc)
        self._children.clear()


class PageLog:
    """The page's log file as the server writes it, one event a line."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    def wait_for(self, pattern, timeout=WAIT_S, after=0, what=None):
        """Waits for a line matching the regular expression among the lines
        from index `after` on; returns (index, match)."""
        rx = re.compile(pattern)

        def found():
            for i, line in enumerate(self.lines()[after:], after):
                m = rx.search(line)
                if m:
                    return i, m
            return None

        return wait_until(found, timeout, what or "a page log line matching %r" % pattern)


def fields(line):
    """key=value pairs of a log line."""
    return dict(m.groups() for m in re.finditer(r"(\w+)=(\S+)", line))


class Screen:
    """A picture of the screen: rows of RGB bytes."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def pixel(self, x, y):
        r = self.rows[y]
        return tuple(r[3 * x:3 * x + 3])

    def find(self, picture):
        """Every top-left corner where `picture` (a Screen) lies exactly."""
        first = picture.rows[0]
        hits = []
        for y in range(self.height - picture.height + 1):
            row = self.rows[y]
            start = 0
            while True:
                i = row.find(first, start)
                if i < 0:
                    break
                start = i + 1
                if i % 3:
                    continue
                x = i // 3
                if x + picture.width > self.width:
                    continue
                if all(self.rows[y + k][3 * x:3 * (x + picture.width)] == picture.rows[k]
                       for k in range(1, picture.height)):
                    hits.append((x, y))
        return hits

    def save_ppm(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height))
            for r in self.rows:
                f.write(r)


def read_bmp(path):
    """A 24-bit bottom-up .bmp file as a Screen."""
    with open(path, "rb") as f:
        data = f.read()
    offset = int.from_bytes(data[10:14], "little")
    width = int.from_bytes(data[18:22], "little", signed=True)
    height = int.from_bytes(data[22:26], "little", signed=True)
    bpp = int.from_bytes(data[28:30], "little")
    if bpp != 24:
        raise ValueError("%s: %d bits per pixel, 24 expected" % (path, bpp))
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src = y if height < 0 else abs(height) - 1 - y
        bgr = data[offset + src * stride: offset + src * stride + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(bytes(rgb))
    return Screen(width, abs(height), rows)


def parse_xwd(data):
    """An xwd dump (ZPixmap, 24 or 32 bits a pixel, TrueColor) as a Screen."""
    be = lambda i: int.from_bytes(data[4 * i:4 * i + 4], "big")
    header_size, fmt, depth = be(0), be(2), be(3)
    width, height = be(4), be(5)
    byte_order, bpp, bytes_per_line = be(7), be(11), be(12)
    ncolors = be(19)
    masks = be(15), be(16), be(17)
    if fmt != 2 or bpp not in (24, 32):
        raise ValueError("xwd: format %d with %d bits a pixel is not read here" % (fmt, bpp))
    pixels = data[header_size + 12 * ncolors:]
    step = bpp // 8
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line: y * bytes_per_line + width * step]
        out = bytearray(width * 3)
        order = "little" if byte_order == 0 else "big"
        if step == 4 and order == "little" and masks == (0xFF0000, 0xFF00, 0xFF):
            out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(bytes(out))
            continue
        for x in range(width):
            v = int.from_bytes(line[x * step:(x + 1) * step], order)
            out[3 * x] = (v & masks[0]) >> shifts[0]
            out[3 * x + 1] = (v & masks[1]) >> shifts[1]
            out[3 * x + 2] = (v & masks[2]) >> shifts[2]
        rows.append(bytes(out))
    del depth
    return Screen(width, height, rows)


class Session:
    """One private X display (Xvfb, with openbox unless wm=False), the page's
    server and log, and the browsers started on it."""

    def __init__(self, name, wm=True, screen="1280x1024x24", dpi=None):
        self.name = name
        self.wm = wm
        self.screen = screen
        self.dpi = dpi
        self.procs = Processes()
        self.tmp = None
        self.display = None
        self.url = None
        self.log = None

    # --- life ---
    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self.procs.close()
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)
            self.tmp = None

    def env(self, **extra):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def _start(self):
        self.tmp = tempfile.mkdtemp(prefix="orvix-browser-")
        n = free_display()
        self.display = ":%d" % n
        self.procs.start(["Xvfb", self.display, "-screen", "0", self.screen, "-nolisten", "tcp"])
        wait_until(lambda: self.run(["xdpyinfo"], check=False).returncode == 0, WAIT_S,
                   "the X display %s to answer" % self.display)
        if self.dpi:
            subprocess.run(["xrdb", "-merge"], input=b"Xft.dpi: %d\n" % self.dpi, env=self.env(), check=True)
        if self.wm:
            self.procs.start(["openbox", "--sm-disable"], env=self.env())
            wait_until(lambda: b"_NET_SUPPORTING_WM_CHECK(WINDOW)" in
                       self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False).stdout,
                       WAIT_S, "the window manager to run")
        self.log = PageLog(os.path.join(self.tmp, "page.log"))
        server = self.procs.start([shutil.which("python3") or "python3", SERVER, "--root", PAGE_DIR,
                                   "--log", self.log.path, "--port", "0"], stdout=subprocess.PIPE)
        first = server.stdout.readline().decode().strip()
        m = re.match(r"serving (http://127\.0\.0\.1:\d+/)$", first)
        if not m:
            raise AssertionError("the page server said %r instead of where it serves" % first)
        self.url = m.group(1)

    def run(self, args, check=True, timeout=WAIT_S, **kw):
        return subprocess.run(args, env=self.env(), capture_output=True, check=check, timeout=timeout, **kw)

    # --- the browser ---
    def chromium(self, query="", x=40, y=30, width=1100, height=760, extra=()):
        profile = tempfile.mkdtemp(prefix="chromium-", dir=self.tmp)
        before = len(self.log.lines())
        proc = self.procs.start(["chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                                 "--disable-background-networking", "--disable-component-update",
                                 "--disable-features=Translate,MediaRouter", "--password-store=basic",
                                 "--user-data-dir=" + profile, "--window-position=%d,%d" % (x, y),
                                 "--window-size=%d,%d" % (width, height), *extra, self.url + query],
                                env=self.env())
        index, _ = self.log.wait_for(r"^ready ", START_S, after=before, what="the page's first log line (ready)")
        return proc, fields(self.log.lines()[index])

    def window_of(self, name_part):
        """The X window id of the top-level window whose title contains name_part."""
        out = wait_until(lambda: self.run(["xdotool", "search", "--onlyvisible", "--name", name_part],
                                          check=False).stdout.split(), WAIT_S,
                         "a visible window titled like %r" % name_part)
        return int(out[0])

    # --- the screen and the user's hand ---
    def capture(self):
        return parse_xwd(self.run(["xwd", "-root", "-silent"]).stdout)

    def key(self, *keys):
        self.run(["xdotool", "key", "--clearmodifiers", *keys])

    def click(self, x, y):
        self.run(["xdotool", "mousemove", str(x), str(y), "click", "1"])

    # --- the program ---
    def orvix(self, *args, config_home=None, timeout=WAIT_S, check=False):
        env = self.env(XDG_CONFIG_HOME=config_home or os.path.join(self.tmp, "config"))
        return subprocess.run([ORVIX, *args], env=env, capture_output=True, timeout=timeout, check=check)

    def scan(self, *args):
        result = self.orvix("scan", *args)
        try:
            return json.loads(result.stdout.decode())
        except ValueError as e:
            raise AssertionError("orvix scan gave no JSON (exit %d): %s %s" %
                                 (result.returncode, result.stdout[:400], result.stderr[:400])) from e
