"""The game page with its canvas moved by fractional CSS pixels (the page's
own shift= and translate= options), each in a browser window of its own."""
from zoom_observation import BROWSERS, ready_fields

# (page option, value): through the layout (position: relative) and through
# a CSS transform, by half and by quarter pixels; None is the page unmoved.
MOVES = (None, ("shift", "0.5,0.5"), ("shift", "0.25,0.75"), ("translate", "0.5,0.5"), ("translate", "0.25,0.75"))


def inside(picture):
    """The picture without its outer row and column on each side, where a
    browser may blend a moved canvas with the page."""
    return [row[3:-3] for row in picture[1:-1]]


def open_moved(session, browser, move):
    """Ends the session's browser, if one is open, and opens `browser` on the
    page with `move`; returns the fields of the page's ready line."""
    session.close_browser()
    session.page_options = [move] if move else []
    return ready_fields(BROWSERS[browser](session))
