"""The Linux window's pixels: at 100 % the same as the Windows window's, as
Orvix.exe draws them under Wine on the same display, area by area (the skin,
the four buttons in their normal faces, the hint display; the text panes and
the ticker's place left out), and the same as the art files of res/; at 200 %
every pixel of the art a 2x2 block of its colour; at 150 % every pixel one of
the art's own, never a blend.
The figures (differing pixels per area) go to out/window/pixels.txt, the
captures to out/window/*.png."""
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_extras as wx  # noqa: E402
from window_extras import bs  # noqa: E402

DIST = os.environ.get("ORVIX_DIST_DIR", os.path.join(wx.ROOT, "dist"))
FIGURES = os.path.join(wx.OUT, "pixels.txt")
SKIN = wx.art(156)
FACES = {name: wx.art(face) for name, (_, _, face) in wx.BUTTONS.items()}


def figure(line):
    os.makedirs(wx.OUT, exist_ok=True)
    with open(FIGURES, "a") as f:
        f.write(line + "\n")
    print(line)


def inside(x, y, rect):
    left, top, right, bottom = rect
    return left <= x < right and top <= y < bottom


def button_rect(name):
    left, top, _ = wx.BUTTONS[name]
    return (left, top, left + wx.BUTTON_SIZE[0], top + wx.BUTTON_SIZE[1])


HINT_RECT = (wx.HINT_DISPLAY[0], wx.HINT_DISPLAY[1], wx.HINT_DISPLAY[0] + wx.HINT_DISPLAY[2],
             wx.HINT_DISPLAY[1] + wx.HINT_DISPLAY[3])
# Left out of every comparison: the text panes and the ticker's place.
LEFT_OUT = wx.pane_rects(*wx.SKIN_SIZE) + [wx.ticker_rect(*wx.SKIN_SIZE)]
# The areas compared, each a rectangle of the client area less the parts of
# the areas before it and what is left out.
AREAS = [("Show Hint", button_rect("Show Hint")), ("Play Hint", button_rect("Play Hint")),
         ("AutoPlay", button_rect("AutoPlay")), ("Collapse", button_rect("Collapse")),
         ("hint display", HINT_RECT), ("skin", (0, 0) + wx.SKIN_SIZE)]


def area_points(index):
    """The client pixels of AREAS[index]."""
    _, rect = AREAS[index]
    earlier = [r for _, r in AREAS[:index]]
    return [(x, y) for y in range(rect[1], rect[3]) for x in range(rect[0], rect[2])
            if not any(inside(x, y, r) for r in earlier + LEFT_OUT)]


POINTS = {name: area_points(i) for i, (name, _) in enumerate(AREAS)}


def expected_pixel(x, y):
    """The client pixel (x, y) at 100 % from the art: a button's normal face
    at its top left with the skin beyond, the skin elsewhere (the hint
    display shows the skin under it while no game is read)."""
    for name, (left, top, _) in wx.BUTTONS.items():
        if 0 <= x - left < wx.FACE_SIZE[0] and 0 <= y - top < wx.FACE_SIZE[1]:
            return wx.pixel(FACES[name][2], x - left, y - top)
    return wx.pixel(SKIN[2], x, y)


def locate_skin(rows, scale=1):
    """Every place where the skin's first eleven rows (above the hint display)
    lie in `rows`, each pixel a scale x scale block."""
    top = [bytes(b"".join(row[3 * x:3 * x + 3] * scale for x in range(wx.SKIN_SIZE[0]))) for row in SKIN[2][:11]]
    picture = [row for row in top for _ in range(scale)]
    return bs.find_picture(rows, picture)


def differing(rows, origin, points, want, scale=1):
    """How many of the client `points` differ from want(x, y) in the capture,
    each a scale x scale block at `origin`."""
    ox, oy = origin
    count = 0
    for x, y in points:
        colour = want(x, y)
        for dy in range(scale):
            row = rows[oy + scale * y + dy]
            for dx in range(scale):
                at = 3 * (ox + scale * x + dx)
                if row[at:at + 3] != colour:
                    count += 1
                    break
            else:
                continue
            break
    return count


def blended_pixels(rows, origin, width, height, scale, left_out):
    """Of the device pixels width x height from `origin`, those (outside the
    client rectangles `left_out`, widened by a pixel) that equal no skin pixel
    within one pixel of where they map to: (how many, how many looked at)."""
    ox, oy = origin
    blended = checked = 0
    for y in range(height):
        row = rows[oy + y]
        sy = int(y / scale)
        for x in range(width):
            sx = int(x / scale)
            if any(r[0] - 1 <= sx < r[2] + 1 and r[1] - 1 <= sy < r[3] + 1 for r in left_out):
                continue
            checked += 1
            colour = row[3 * (ox + x):3 * (ox + x) + 3]
            if not any(wx.pixel(SKIN[2], nx, ny) == colour
                       for ny in range(max(0, sy - 1), min(wx.SKIN_SIZE[1], sy + 2))
                       for nx in range(max(0, sx - 1), min(wx.SKIN_SIZE[0], sx + 2))):
                blended += 1
    return blended, checked


class Capture:
    """A window's pixels and where its skin's top-left corner lies in them."""

    def __init__(self, width, height, rows, origin):
        self.width, self.height, self.rows, self.origin = width, height, rows, origin

    def at(self, x, y):
        return wx.pixel(self.rows, self.origin[0] + x, self.origin[1] + y)


def capture_when_drawn(desktop, window, what, scale=1):
    """The window once its skin lies in it once and each button shows its
    normal face (its first painting done)."""
    def drawn():
        width, height, rows = wx.capture_window(desktop.env, window)
        places = locate_skin(rows, scale)
        if len(places) != 1:
            return None
        capture = Capture(width, height, rows, places[0])
        if scale == 1 and any(differing(rows, capture.origin, [(left + x, top + 1) for x in range(wx.FACE_SIZE[0])],
                                        expected_pixel) for left, top, _ in wx.BUTTONS.values()):
            return None
        return capture
    return bs.wait_for("the skin and the buttons' faces in the %s" % what, drawn, wx.START_S, poll=0.25)


def save(capture, name):
    wx.write_png(name, capture.width, capture.rows)


class WindowsProgram:
    """dist/Orvix.exe copied to a scratch folder with its Tessor.ini, run
    under Wine in a prefix of its own on the desktop's display."""

    def __init__(self, desktop, settings_text, ticker_address):
        self.desktop = desktop
        folder = os.path.join(desktop.tmp, "Corvana Orvix")
        for name in ("Orvix.exe", "Kestrel.dll", "Tessor.wav"):
            source = os.path.join(DIST, name)
            if not os.path.exists(source):
                raise AssertionError("missing %s: run make win first" % source)
        shutil.copytree(DIST, folder)
        with open(os.path.join(folder, "Tessor.ini"), "w", newline="\r\n") as f:
            f.write(settings_text)
        self.folder = folder
        prefix = os.path.join(desktop.tmp, "wine")
        os.mkdir(prefix)
        self.env = dict(desktop.env, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        ORVIX_TICKER_ADDRESS=ticker_address)
        # A Wine server of this session's own, in the foreground so that it is ended by its id.
        self.server = desktop.processes.start(["wineserver", "-f", "-p"], env=self.env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
        subprocess.run(["wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=wx.WINE_BOOT_S, check=True)
        self.process = desktop.processes.start(["wine", os.path.join(folder, "Orvix.exe")], cwd=folder, env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def window(self):
        def shown():
            if self.process.poll() is not None:
                raise AssertionError("Orvix.exe ended (%s) before showing its window" %
                                     wx.exit_description(self.process.returncode))
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Corvana Orvix"],
                                   env=self.env, capture_output=True, text=True, timeout=30).stdout.split()
            for window in found:
                _, _, width, height = wx.window_geometry(self.env, int(window))
                if width >= wx.SKIN_SIZE[0] and height >= wx.SKIN_SIZE[1]:
                    return int(window)
            return None
        return bs.wait_for("the main window of Orvix.exe under Wine", shown, wx.START_S, poll=0.25)

    def close(self):
        """The program, then the Wine server and the processes it served."""
        self.desktop.processes.stop_one(self.process)
        subprocess.run(["wineserver", "-k"], env=self.env, timeout=60, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        self.desktop.processes.stop_one(self.server)
        wx.end_adopted(keep=[p.pid for p in self.desktop.processes.started])


class AtOneHundredPercent(unittest.TestCase):
    """Both windows on one display, one after the other; compared area by area."""

    @classmethod
    def setUpClass(cls):
        wx.adopt_orphans()
        if os.path.exists(FIGURES):
            os.remove(FIGURES)
        cls.refusing = wx.RefusingPort()
        cls.desktop = wx.Desktop()
        try:
            cls.desktop.start()
            windows = WindowsProgram(cls.desktop, wx.settings_text(), cls.refusing.address())
            try:
                cls.windows = capture_when_drawn(cls.desktop, windows.window(), "Windows window under Wine")
            finally:
                windows.close()
            save(cls.windows, "windows-100")
            process = cls.desktop.start_window({"ORVIX_TICKER_ADDRESS": cls.refusing.address()})
            cls.window_id = cls.desktop.wait_for_window(process)
            cls.linux = capture_when_drawn(cls.desktop, cls.window_id, "Linux window")
            save(cls.linux, "linux-100")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        wx.end_adopted()
        cls.refusing.close()

    def compare(self, name):
        points = POINTS[name]
        between = differing(self.linux.rows, self.linux.origin, points, self.windows.at)
        linux = differing(self.linux.rows, self.linux.origin, points, expected_pixel)
        windows = differing(self.windows.rows, self.windows.origin, points, expected_pixel)
        figure("100 %%: %-12s %6d pixels: Linux vs Windows %d differ; Linux vs art %d; Windows vs art %d" %
               (name, len(points), between, linux, windows))
        self.assertEqual((between, linux, windows), (0, 0, 0), "differing pixels in the %s" % name)

    def test_the_skin_is_at_the_client_areas_bottom_left(self):
        # The Linux window's client area: the menu bar, then the skin to the window's bottom.
        self.assertEqual(self.linux.origin, (0, self.linux.height - wx.SKIN_SIZE[1]))
        self.assertEqual(self.linux.width, wx.SKIN_SIZE[0])

    def test_skin(self):
        self.compare("skin")

    def test_hint_display(self):
        self.compare("hint display")

    def test_show_hint(self):
        self.compare("Show Hint")

    def test_play_hint(self):
        self.compare("Play Hint")

    def test_autoplay(self):
        self.compare("AutoPlay")

    def test_collapse(self):
        self.compare("Collapse")


class Scaled:
    """The Linux window alone at a scale, set by `extra_env` or the display's Xft.dpi."""
    scale = 2
    extra_env = {}
    dpi = None

    @classmethod
    def setUpClass(cls):
        cls.refusing = wx.RefusingPort()
        cls.desktop = wx.Desktop(dpi=cls.dpi)
        try:
            cls.desktop.start()
            process = cls.desktop.start_window(dict(cls.extra_env, ORVIX_TICKER_ADDRESS=cls.refusing.address()))
            window = cls.desktop.wait_for_window(process)
            size = (round(wx.SKIN_SIZE[0] * cls.scale), round(wx.SKIN_SIZE[1] * cls.scale))

            def drawn():
                width, height, rows = wx.capture_window(cls.desktop.env, window)
                if width < size[0] or height < size[1]:
                    return None
                origin = cls.locate(rows, width, height)
                # The skin's top-left pixel, as a sign that the first painting is done.
                if origin is None or wx.pixel(rows, *origin) != wx.pixel(SKIN[2], 0, 0):
                    return None
                return Capture(width, height, rows, origin)
            cls.capture = bs.wait_for("the window drawn at %g times" % cls.scale, drawn, wx.START_S, poll=0.25)
            save(cls.capture, "linux-%d" % round(cls.scale * 100) + cls.name_tail)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()
        cls.refusing.close()

    @classmethod
    def locate(cls, rows, width, height):
        """The skin's top-left corner: the menu bar above it, the window's bottom its bottom."""
        return (0, height - round(wx.SKIN_SIZE[1] * cls.scale))


class Doubled(Scaled):
    name_tail = ""

    def test_window_is_twice_the_skin(self):
        self.assertEqual(self.capture.width, 2 * wx.SKIN_SIZE[0])

    def test_every_pixel_is_a_two_by_two_block_of_the_arts(self):
        counts = {}
        for name, points in POINTS.items():
            counts[name] = differing(self.capture.rows, self.capture.origin, points, expected_pixel, scale=2)
            figure("200 %%%s: %-12s %6d pixels, %d not a 2x2 block of the art's colour" %
                   (self.name_tail, name, len(points), counts[name]))
        self.assertEqual(counts, {name: 0 for name in POINTS})


class DoubledByQtScaleFactor(Doubled, unittest.TestCase):
    extra_env = {"QT_SCALE_FACTOR": "2"}


class DoubledByXftDpi(Doubled, unittest.TestCase):
    """Xft.dpi 192 on the display, as a desktop set to 200 % announces it."""
    dpi = 192
    name_tail = " (Xft.dpi 192)"


class OneAndAHalf(Scaled, unittest.TestCase):
    scale = 1.5
    extra_env = {"QT_SCALE_FACTOR": "1.5"}
    name_tail = ""

    @classmethod
    def locate(cls, rows, width, height):
        """At 150 % the menu bar ends, and the skin starts, within a device
        pixel or two of 1.5 times its rows: the first row from which on the
        skin's top rows lie in the capture, each pixel one of the skin's own
        near where it maps to."""
        expected = height - round(wx.SKIN_SIZE[1] * cls.scale)
        for oy in range(max(0, expected - 3), expected + 3):
            if oy + 12 <= height and blended_pixels(rows, (0, oy), width, 12, cls.scale, []) == (0, width * 12):
                return (0, oy)
        return None

    def test_every_skin_pixel_is_one_of_the_skins_own_near_it(self):
        """Each device pixel of the skin and the hint display (the buttons,
        panes and ticker's place left out, with a pixel of margin) equals a
        skin pixel within one pixel of where it maps to: nothing blended."""
        others = [button_rect(name) for name in wx.BUTTONS] + LEFT_OUT
        ox, oy = self.capture.origin
        blended, checked = blended_pixels(self.capture.rows, self.capture.origin,
                                          min(self.capture.width - ox, int(wx.SKIN_SIZE[0] * self.scale)),
                                          min(self.capture.height - oy, int(wx.SKIN_SIZE[1] * self.scale)),
                                          self.scale, others)
        figure("150 %%: skin and hint display %d device pixels, %d not a skin pixel near their place" %
               (checked, blended))
        self.assertEqual(blended, 0)


if __name__ == "__main__":
    unittest.main()
