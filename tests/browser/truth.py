"""The page's truth: the game's own layout, written out here, and the
renderer's picture of the game for a page address."""
import os
import subprocess
import tempfile

from session import ROOT, read_bmp

ORVIX = os.path.join(ROOT, "dist-linux", "orvix")
RENDER_PAGE = os.path.join(ROOT, "build", "native", "render-page")

# The lamp (the anchor) in the game's picture, and each button's click point
# from the lamp: 0 spin, 1 bet one, 2 bet max, 4 the in-game play-again button.
ANCHOR_IN_CANVAS = (332, 84)
BUTTON_POINTS = {0: (-8, 291), 1: (-107, 275), 2: (-104, 305), 4: (-217, 200)}
# The play-again button on the dark panel beside the lamp.
PANEL_PLAY_AGAIN = (90, 0)

_pictures = {}


def picture(query):
    """The renderer's picture of the game at the start of a page address's
    game, as the game host's content area draws it."""
    if query not in _pictures:
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "game.bmp")
            subprocess.run([RENDER_PAGE, out, query.lstrip("?")], check=True, timeout=60)
            _pictures[query] = read_bmp(out)
    return _pictures[query]
