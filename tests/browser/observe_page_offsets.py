"""Observes, in the real browsers, how the game's canvas is drawn when the
page puts it at a fractional CSS position (the page's own shift= and
translate= options): the place the page reports, what `orvix scan` makes of
it, and where the game host's picture lies on the screen from the unmoved
page's place: byte for byte ("whole"), only without its outer row and column
("inside"), or nowhere. Prints the table and writes it to
out/browser/observed-page-offsets.txt.

    python3 tests/browser/observe_page_offsets.py [browser ...] [--scales 100,125]
"""
import argparse
import os
import sys

from orvix_session import OUT, Session, bs
from page_offsets import MOVES, inside, open_moved

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]
SCAN = ("--cycles", "90", "--interval", "150")


def where(session):
    """(kind, place of the picture's corner) on the screen now."""
    _, _, rows = bs.capture_screen(session.env)
    places = bs.find_picture(rows, session.picture)
    if places:
        return "whole", places[0]
    inner = bs.find_picture(rows, inside(session.picture))
    if inner:
        return "inside", (inner[0][0] - 1, inner[0][1] - 1)
    return "nowhere", None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("browsers", nargs="*", default=["chromium", "firefox"])
    parser.add_argument("--scales", default="100,125")
    args = parser.parse_args()
    lines = []
    for browser in args.browsers:
        for scale in map(int, args.scales.split(",")):
            with Session("observe-offsets-%s-%d" % (browser, scale), OPTIONS, scale=scale) as session:
                home = None
                for move in MOVES:
                    ready = open_moved(session, browser, move)
                    report = session.scan(*SCAN, timeout=90)
                    kind, place = bs.wait_for("a picture of the game", lambda: (lambda w: w if w[1] else None)(
                        where(session)), 10, poll=0.5) if report.get("located") else where(session)
                    if move is None:
                        home = place
                    moved = (place[0] - home[0], place[1] - home[1]) if place and home else None
                    line = "%-9s %3d %% %-20s ready x=%-6g y=%-6g  scan: located=%s state=%s  drawn %s moved %s" % (
                        browser, scale, "%s=%s" % move if move else "-", ready["x"], ready["y"],
                        report.get("located"), (report.get("state"), report.get("bet"), report.get("tokens")),
                        kind, moved)
                    print(line, flush=True)
                    lines.append(line)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "observed-page-offsets.txt"), "a") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
