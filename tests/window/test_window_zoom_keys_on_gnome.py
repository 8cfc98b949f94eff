"""The window (`orvix window`) on GNOME's Wayland with its monitor at 200 %:
Chromium full screen draws the page at two device pixels per CSS pixel, and
the game is not where its pictures are. The desktop does not tell which
window has the keyboard, so the window sends no zoom keys: it shows the user
which keys to press in its status pane. The test, as the user, presses them
in the browser (with a keyboard of the desktop's own, tools/gnome-user-keys.py),
and the window then finds the game and presses its buttons where they are.

  tools/with-gnome-wayland.sh --monitor 1600x1200 python3 tests/window/test_window_zoom_keys_on_gnome.py -v

The expected values are the page's (its ready line, its `zoom N` lines, its
click lines) and Chromium's zoom steps, written out below."""
import json
import os
import re
import subprocess
import unittest

from wayland_window_session import FIND_S, MONITORING, OUT, SEARCHING, GnomeWindowSession, bs, report
from window_session import BUTTON_OF_PRESS, off_button, program_clicks

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
MONITOR_TOOL = os.path.join(bs.ROOT, "tools", "gnome-monitor-scale.py")
# Chromium's zoom steps below 100 % are 90, 80, 75, 67 and 50 %; at 200 % the
# page logs twice each; one CSS pixel is one pixel of the screen at 50 %.
ZOOM_STEPS = (180, 160, 150, 133, 100)
ZOOM_KEYS = "Ctrl+0, then Ctrl+minus %d times" % len(ZOOM_STEPS)


class ZoomKeysShownInTheWindow(unittest.TestCase):

    def test_the_window_shows_the_zoom_keys_and_finds_the_game_once_pressed(self):
        result = subprocess.run([MONITOR_TOOL, "set", "2"], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, "the monitor at 200 %% (run with --monitor 1600x1200): %s%s" %
                         (result.stdout, result.stderr))
        self.assertEqual([m["scale"] for m in json.loads(result.stdout)["logicalMonitors"]], [2.0])
        with GnomeWindowSession("window-gnome-zoom-keys", OPTIONS) as s:
            # The window first, then the browser, which takes the keyboard.
            s.start_window(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)
            s.share()
            s.wait_for_text("Status", "|".join(map(re.escape, SEARCHING)) + "|Press .*", FIND_S, role="label")
            ready = s.open_chromium()
            self.assertEqual((float(ready.group(1)), int(ready.group(6))), (2.0, 200), ready.group(0))
            before = len(s.lines())
            told = s.wait_for_text("Status", r"Press (.+) in the browser that shows the game .*", FIND_S,
                                   role="label")
            report(self.id(), "the status pane said: %r" % told.group(0))
            self.assertEqual(told.group(1), ZOOM_KEYS)
            self.assertEqual(s.node("label", "Status")["description"], told.group(0))
            # Nothing reached the page: no zoom changed, no click.
            self.assertEqual([l for l in s.lines()[before:] if l.startswith(("zoom ", "click "))], [])
            s.press_keys("Ctrl+0", None)
            for expected in ZOOM_STEPS:
                self.assertEqual(s.press_keys("Ctrl+minus", r"zoom (\d+)"), str(expected))
            s.wait_for_text("Status", re.escape(MONITORING), FIND_S, role="label")
            # Bet 3 wanted on bet 1: Play Hint presses bet one, on its point.
            start = len(s.lines())
            s.press("Play Hint")
            s.wait_for_line(r"bet bet=2 .*", 60, start)
            clicks = program_clicks(s.lines()[start:])
            self.assertEqual([int(c["button"]) for c in clicks], [BUTTON_OF_PRESS["bet one"]], clicks)
            self.assertEqual([c for c in clicks if off_button(c)], [])


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    unittest.main()
