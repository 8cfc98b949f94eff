#!/usr/bin/env python3
"""make bench, the X11 part: the game page in Chromium on a private display,
and build/native/orvix-x11-capture-bench measuring against it."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))
from orvix_session import NATIVE_DIR, Session  # noqa: E402

with Session("bench", [("seed", "7"), ("tokens", "1234")]) as session:
    session.open_chromium(x=0, y=0, width=1280, height=1000)
    session.game_on_screen()
    sys.exit(subprocess.run([os.path.join(NATIVE_DIR, "orvix-x11-capture-bench")], env=session.env).returncode)
