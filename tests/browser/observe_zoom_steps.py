"""Observes, in the real browsers, what Ctrl+0 and each Ctrl+minus after it
do to the game page on a scaled display: the page's device pixel ratio and
whether the game is drawn pixel for pixel as at 100 %. Prints the table and
writes it to out/browser/observed-zoom-steps.txt.

    python3 tests/browser/observe_zoom_steps.py [browser ...] [--scales 125,150]
"""
import argparse
import os
import sys
import time

from orvix_session import OUT, Session
from zoom_observation import BROWSERS, ready_fields, zoom_steps_down

OPTIONS = [("seed", "7"), ("reel-ms", "600"), ("tokens", "60")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("browsers", nargs="*", default=list(BROWSERS))
    parser.add_argument("--scales", default="100,125,150,200,175")
    args = parser.parse_args()
    lines = []
    for browser in args.browsers:
        for scale in map(int, args.scales.split(",")):
            started = time.monotonic()
            with Session("observe-%s-%d" % (browser, scale), OPTIONS, scale=scale) as session:
                ready = ready_fields(BROWSERS[browser](session))
                steps = zoom_steps_down(session, ready)
            cells = " ".join("%d:%d%s" % (p, z, "=" if place else "") for p, z, place in steps)
            exact = [p for p, z, place in steps if place]
            line = "%-18s %3d %%  ready dpr=%-6g x=%-8g y=%-8g  presses:zoom %s  exact after %s  (%.0f s)" % (
                browser, scale, ready["dpr"], ready["x"], ready["y"], cells, exact or "none",
                time.monotonic() - started)
            print(line, flush=True)
            lines.append(line)
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "observed-zoom-steps.txt"), "a") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
