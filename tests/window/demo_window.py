"""make demo-window's players: the program's window plays the game page for a
while, pressed as a user presses it (through the accessibility bus), and
leaves screenshots, the page's log and a summary in a folder.

Usage: python3 tests/window/demo_window.py x11 OUT_DIR [SECONDS]
       tools/with-gnome-wayland.sh python3 tests/window/demo_window.py gnome OUT_DIR [SECONDS]
Each desktop is one function of DESKTOPS; another desktop adds its own.
"""
import os
import re
import shutil
import subprocess
import sys
import time

from window_session import X11Session, fields, off_button, program_clicks, wait_for

OPTIONS = [("seed", "11"), ("reel-ms", "1000"), ("tokens", "200"), ("spins", "12"), ("play-again", "alternate")]
SETTINGS = dict(EditValue=3, BetMax=0, PlaySpeed=2, AlwaysHint=1, AlwaysPlayAgain=1)


def screenshot(session, path):
    """The whole screen by ImageMagick's import, as a user would take it."""
    subprocess.run(["import", "-window", "root", path], env=session.env, check=True, timeout=60)
    print("demo: screenshot %s" % path, flush=True)


def summary(title, lines, seconds):
    spins = [line for line in lines if line.startswith("spin ")]
    clicks = program_clicks(lines)
    bets = sorted({fields(line)["bet"] for line in spins})
    return "\n".join([
        "%s, %s" % (title, time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())),
        "AutoPlay pressed in the window, pressed again after %.0f s (PlaySpeed 2, bet 3 wanted, reels of 1 s)." %
        seconds,
        "Spins: %d (%.1f a minute)" % (len(spins), len(spins) * 60 / seconds),
        "Clicks: %d, off a button: %d" % (len(clicks), sum(1 for c in clicks if off_button(c))),
        "Bet before the spins: %s" % (", ".join(bets) or "no spin"),
        "Games over: %d, played again: %d" % (sum(1 for line in lines if line.startswith("gameover ")),
                                              sum(1 for line in lines if line.startswith("playagain "))),
    ]) + "\n"


def play_x11(out, seconds):
    class Session(X11Session):
        out_dir = out

    with Session("x11", OPTIONS) as session:
        session.open_game()
        session.start_window(**SETTINGS)
        session.place_beside_game()
        session.wait_for_text("Status", re.escape("Monitoring game..."), role="label")
        screenshot(session, os.path.join(out, "1-start.png"))
        start = len(session.barrier())
        session.press("AutoPlay")
        began = time.monotonic()
        session.wait_for_line(r"spin .*", 60, start)
        wait_for(lambda: time.monotonic() - began >= seconds / 2, "half the play", seconds, poll=0.5)
        screenshot(session, os.path.join(out, "2-playing.png"))
        wait_for(lambda: time.monotonic() - began >= seconds, "the whole play", seconds, poll=0.5)
        session.press("AutoPlay")
        elapsed = time.monotonic() - began
        session.wait_for_text("Status", re.escape("Monitoring game..."), role="label")
        lines = session.barrier()[start:]
        screenshot(session, os.path.join(out, "3-end.png"))
        shutil.copyfile(session.log, os.path.join(out, "page.log"))
        text = summary("Corvana Orvix's window in Chromium on X11 (Xvfb, openbox)", lines, elapsed)
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.write(text)
    print(text, end="")
    return 0 if "Spins: 0 " not in text else 1


def portal_screenshot(session, path):
    """The whole screen as the portal shares it: `orvix scan --snapshot`,
    its own sharing accepted by the user in GNOME's dialog."""
    bmp = path[:-4] + ".bmp"
    result = session.orvix("scan", "--cycles", "3", "--interval", "100", "--snapshot", bmp)
    if result.returncode not in (0, 1) or not os.path.exists(bmp):
        raise AssertionError("no snapshot (%d): %s" % (result.returncode, result.stderr))
    subprocess.run(["convert", bmp, path], check=True, timeout=60)
    os.remove(bmp)
    print("demo: screenshot %s (through the portal)" % path, flush=True)


def play_gnome(out, seconds):
    from wayland_window_session import GnomeWindowSession

    class Session(GnomeWindowSession):
        out_dir = out

    with Session("gnome", OPTIONS) as session:
        session.open_chromium()
        session.start_window(**SETTINGS)
        session.share()
        session.wait_for_text("Status", re.escape("Monitoring game..."), 120, role="label")
        portal_screenshot(session, os.path.join(out, "1-start.png"))
        start = len(session.lines())
        session.press("AutoPlay")
        began = time.monotonic()
        session.wait_for_line(r"spin .*", 60, start)
        wait_for(lambda: time.monotonic() - began >= seconds / 2, "half the play", seconds, poll=0.5)
        portal_screenshot(session, os.path.join(out, "2-playing.png"))
        wait_for(lambda: time.monotonic() - began >= seconds, "the whole play", seconds + 60, poll=0.5)
        session.press("AutoPlay")
        elapsed = time.monotonic() - began
        session.wait_for_text("Status", re.escape("Monitoring game..."), role="label")
        lines = session.lines()[start:]
        portal_screenshot(session, os.path.join(out, "3-end.png"))
        shutil.copyfile(session.log, os.path.join(out, "page.log"))
        text = summary("Corvana Orvix's window in Chromium on GNOME Shell 43 (Wayland, through the portal)", lines,
                       elapsed)
    with open(os.path.join(out, "summary.txt"), "w") as f:
        f.write(text)
    print(text, end="")
    return 0 if "Spins: 0 " not in text else 1


DESKTOPS = {"x11": play_x11, "gnome": play_gnome}

if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in DESKTOPS:
        sys.exit("usage: demo_window.py {%s} OUT_DIR [SECONDS]" % ",".join(DESKTOPS))
    os.makedirs(sys.argv[2], exist_ok=True)
    sys.exit(DESKTOPS[sys.argv[1]](os.path.abspath(sys.argv[2]), float(sys.argv[3]) if len(sys.argv) > 3 else 60))
