"""A private X display with a window manager, the game page's server and a
browser showing the page: each started with a deadline on what it must do,
each ended by its pid on every way out. Also reads the screen (xwd) and writes
PNG files, with the standard library only."""
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SERVE = os.path.join(ROOT, "gamepage", "serve.py")


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def left(self):
        return max(0.0, self.end - time.monotonic())


def wait_for(what, check, seconds, poll=0.05):
    """Calls check() until it gives a true value, which it returns; fails naming `what`."""
    deadline = Deadline(seconds)
    while True:
        value = check()
        if value:
            return value
        if deadline.left() <= 0:
            raise AssertionError("waited %g s for %s" % (seconds, what))
        time.sleep(poll)


def descendants(pid):
    """The pids of the living processes below `pid` (from /proc)."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


class Processes:
    """The processes of one session; stop() ends them, newest first, each by its
    pid, and the processes each had started (a browser's helpers) with it."""

    def __init__(self):
        self.started = []

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, **kwargs)
        self.started.append(process)
        return process

    def stop(self):
        while self.started:
            self.stop_one(self.started[-1])

    def stop_one(self, process):
        """Ends one of the processes, with its helpers, and forgets it."""
        self.started.remove(process)
        helpers = descendants(process.pid)
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        try:
            wait_for("the helpers of %s to end" % process.args[0],
                     lambda: not any(alive(pid) for pid in helpers), 10)
        except AssertionError:
            for pid in helpers:
                if alive(pid):
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
        for stream in (process.stdin, process.stdout, process.stderr):
            if stream:
                stream.close()


def start_display(processes, screen="1280x1024x24"):
    """Xvfb on a display number it chooses itself (-displayfd), so that sessions
    running side by side never meet (-noreset: the resources set on it stay
when its last client leaves); returns ":N"."""
    read_end, write_end = os.pipe()
    try:
        processes.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
                        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        write_end = None
        text = b""
        deadline = Deadline(30)
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], deadline.left())
            if not ready:
                raise AssertionError("waited 30 s for Xvfb to name its display")
            chunk = os.read(read_end, 64)
            if not chunk:
                raise AssertionError("Xvfb ended before naming its display")
            text += chunk
        return ":" + text.decode().strip()
    finally:
        os.close(read_end)
        if write_end is not None:
            os.close(write_end)


def set_display_dpi(env, dpi):
    """Xft.dpi in the display's resource database, where a desktop announces
    its scale (120 dpi: 125 %); set before any browser starts."""
    subprocess.run(["xrdb", "-merge", "-nocpp"], input="Xft.dpi: %d\n" % dpi, env=env, text=True, check=True,
                   timeout=30)
    wait_for("Xft.dpi %d on %s" % (dpi, env["DISPLAY"]),
             lambda: ("Xft.dpi:\t%d" % dpi) in subprocess.run(["xrdb", "-query"], env=env, capture_output=True,
                                                               text=True, timeout=30).stdout, 30)


# A fresh Firefox profile without the first-run tabs, notices and questions,
# and without restoring an earlier session.
FIREFOX_PREFS = """\
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.startup.page", 0);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.sessionstore.max_resumed_crashes", 0);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.policy.firstRunURL", "");
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("extensions.update.enabled", false);
"""


def write_firefox_profile(profile, prefs=()):
    """user.js of a fresh profile: the prefs above, then `prefs` ({name: value})."""
    os.makedirs(profile, exist_ok=True)
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(FIREFOX_PREFS)
        for name, value in dict(prefs).items():
            f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))


def write_firefox_default_zoom(profile, factor):
    """content-prefs.sqlite of a fresh profile with `factor` as its default
    zoom, as Firefox ESR 153 writes it when "Default zoom" is chosen in its
    settings: its own schema (version 6), the setting
    browser.content.full-zoom, a prefs row of no site group, the value a REAL."""
    import sqlite3
    os.makedirs(profile, exist_ok=True)
    db = sqlite3.connect(os.path.join(profile, "content-prefs.sqlite"))
    try:
        db.execute("PRAGMA page_size = 32768")
        db.execute("PRAGMA auto_vacuum = 2")
        db.execute("PRAGMA journal_mode = DELETE")
        db.execute("CREATE TABLE groups (id INTEGER PRIMARY KEY, name TEXT NOT NULL)")
        db.execute("CREATE TABLE settings (id INTEGER PRIMARY KEY, name TEXT NOT NULL)")
        db.execute("CREATE TABLE prefs (id INTEGER PRIMARY KEY, groupID INTEGER REFERENCES groups(id), "
                   "settingID INTEGER NOT NULL REFERENCES settings(id), value BLOB, "
                   "timestamp INTEGER NOT NULL DEFAULT 0)")
        db.execute("CREATE INDEX groups_idx ON groups(name)")
        db.execute("CREATE INDEX settings_idx ON settings(name)")
        db.execute("CREATE INDEX prefs_idx ON prefs(timestamp, groupID, settingID)")
        db.execute("PRAGMA user_version = 6")
        setting = db.execute("INSERT INTO settings (name) VALUES ('browser.content.full-zoom')").lastrowid
        db.execute("INSERT INTO prefs (groupID, settingID, value, timestamp) VALUES (NULL, ?, ?, ?)",
                   (setting, float(factor), time.time()))
        db.commit()
    finally:
        db.close()


def start_window_manager(processes, env):
    openbox = processes.start(["openbox"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def managed():
        if openbox.poll() is not None:
            raise AssertionError("openbox ended with %d on %s" % (openbox.returncode, env["DISPLAY"]))
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True, text=True)
        return "window id" in result.stdout

    wait_for("openbox to manage the display", managed, 30)


def start_server(processes, root, log):
    server = processes.start([sys.executable, SERVE, "--root", root, "--log", log],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([server.stdout], [], [], 30)
    line = server.stdout.readline() if ready else ""
    match = re.fullmatch(r"serving (http://127\.0\.0\.1:\d+/)\n", line)
    if not match:
        raise AssertionError("serve.py's first line: %r" % line)
    return match.group(1)


def log_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


def wait_for_line(path, pattern, seconds, after=0):
    """The first log line at index >= after that matches `pattern` (a regex), as a match."""
    def find():
        for line in log_lines(path)[after:]:
            match = re.fullmatch(pattern, line)
            if match:
                return match
        return None

    return wait_for("a log line matching %r in %s" % (pattern, path), find, seconds)


def capture_screen(env):
    """The whole screen as (width, height, rows of RGB bytes) from xwd."""
    data = subprocess.run(["xwd", "-root", "-silent"], env=env, capture_output=True, check=True, timeout=30).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14:17]
    ncolors = fields[19]
    # Pixels 0x00RRGGBB of 3 or 4 bytes, rows of bytes_per_line bytes (with
    # windows of several visuals on the screen xwd packs 3-byte pixels into
    # rows as long as 4-byte ones would need).
    size = bits_per_pixel // 8
    start = header_size + 12 * ncolors
    if (version, pixmap_format, depth) != (7, 2, 24) or size not in (3, 4) or bytes_per_line < size * width or (
            red_mask, green_mask, blue_mask) != (0xFF0000, 0xFF00, 0xFF) or len(data) < start + bytes_per_line * height:
        raise AssertionError("an xwd picture of a kind not read here: %r" % (fields,))
    # Least significant byte first: B, G, R (, X); else (X,) R, G, B.
    b, g, r = (0, 1, 2) if byte_order == 0 else (size - 1, size - 2, size - 3)
    rows = []
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + size * width]
        rgb = bytearray(3 * width)
        rgb[0::3] = row[r::size]
        rgb[1::3] = row[g::size]
        rgb[2::3] = row[b::size]
        rows.append(bytes(rgb))
    return width, height, rows


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    if not match:
        raise AssertionError("not a binary PPM: " + path)
    width, height = int(match.group(1)), int(match.group(2))
    pixels = data[match.end():]
    return width, height, [pixels[3 * width * y:3 * width * (y + 1)] for y in range(height)]


def find_picture(screen_rows, picture_rows):
    """Every place (x, y) where the picture lies byte for byte in the screen:
    a plain search over all positions, row 0 found with bytes.find first."""
    height = len(picture_rows)
    first = picture_rows[0]
    places = []
    for y in range(len(screen_rows) - height + 1):
        at = screen_rows[y].find(first)
        while at >= 0:
            if at % 3 == 0 and all(screen_rows[y + r][at:at + len(first)] == picture_rows[r] for r in range(1, height)):
                places.append((at // 3, y))
            at = screen_rows[y].find(first, at + 1)
    return places


def write_png(path, width, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + row for row in rows)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def keep_copy(source, target):
    if os.path.exists(source):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copyfile(source, target)


def scratch_folder():
    return tempfile.TemporaryDirectory(prefix="orvix-page-")
