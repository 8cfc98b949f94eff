"""Zooming a browser window of a Session with the keyboard and watching what
the page reports: every press waits for the page's `zoom N` line (its device
pixel ratio x 100), and whether the game is drawn pixel for pixel as the game
host's 100 % picture is read from the screen."""
from orvix_session import EVENT_S, bs

# The browsers as the tests start them: how, and with which zoom steps.
OLD_FIREFOX_ZOOMS = ".3,.5,.67,.8,.9,1,1.1,1.2,1.33,1.5,1.7,2,2.4,3"
BROWSERS = {
    # A window of about the same size in device pixels at every scale, tall
    # enough for the browser's bars and the whole game.
    "chromium": lambda session: session.open_chromium(x=0, y=0, width=1200 * 100 // session.scale,
                                                      height=1000 * 100 // session.scale),
    "firefox": lambda session: session.open_firefox(),
    "firefox-old-steps": lambda session: session.open_firefox({"toolkit.zoomManager.zoomValues": OLD_FIREFOX_ZOOMS}),
}
# A new picture is on the screen a frame or two after the page's zoom line;
# this bounds the wait for it.
REPAINT_S = 10


def press(session, keys):
    """Sends `keys` to the focused browser window and returns the zoom of the
    page's next `zoom N` line."""
    before = len(session.lines())
    session.xdotool("key", "--clearmodifiers", keys)
    return int(session.wait_for_line(r"zoom (\d+)", EVENT_S, before).group(1))


def picture_places(session):
    _, _, rows = bs.capture_screen(session.env)
    return bs.find_picture(rows, session.picture)


def exact_picture(session, zoom):
    """Whether the game lies on the screen byte for byte as at 100 %, once the
    page has repainted at `zoom`: at any other ratio than 100 % the canvas
    cannot be drawn 1:1, so the old picture is waited away; at 100 % the
    picture is waited for, and its absence after REPAINT_S means the page is
    drawn inexactly (a fractional offset, a resampled canvas)."""
    if zoom != 100:
        bs.wait_for("the 100 %% picture to leave the screen at zoom %d" % zoom,
                    lambda: not picture_places(session), REPAINT_S, poll=0.2)
        return None
    try:
        return bs.wait_for("the 100 % picture on the screen", lambda: picture_places(session), REPAINT_S, poll=0.3)[0]
    except AssertionError:
        return None


def ready_fields(match):
    dpr, x, y, width, height, zoom = match.groups()
    return {"dpr": float(dpr), "x": float(x), "y": float(y), "zoom": int(zoom)}


def zoom_steps_down(session, ready, most=7):
    """From the browser's start: Ctrl+plus (110 %), Ctrl+0, then Ctrl+minus
    until the product of scale and zoom is below 1 (at most `most` presses).
    Returns [(presses, zoom, exact place or None)]."""
    zoomed_in = press(session, "ctrl+equal")
    assert zoomed_in > ready["zoom"], (zoomed_in, ready)
    zoom = press(session, "ctrl+0")
    assert zoom == ready["zoom"], (zoom, ready)
    seen = [(0, zoom, exact_picture(session, zoom))]
    for presses in range(1, most + 1):
        zoom = press(session, "ctrl+minus")
        seen.append((presses, zoom, exact_picture(session, zoom)))
        if zoom < 100:
            break
    return seen

