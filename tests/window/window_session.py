"""The program's window (`orvix window`) beside the game page, driven only as
a user drives it: its buttons and menus through the accessibility bus
(AT-SPI), the desktop's pointer (xdotool), the page's log for what reached the
game.

WindowSession (desktop-neutral, on top of a PageSession of any desktop):
a private session D-Bus with the accessibility bus on it, the window process,
and the accessibility helpers find(role, name), press(name), text_of(name),
wait_for(check, what, seconds). X11Session puts it on a private X display with
openbox and Chromium (orvix_session.Session); everything X11 lives there: a
Wayland session adds its own class beside it.

The accessibility client runs as a process of its own (atspi_agent.py under
the system Python, which has gi): libatspi keeps the bus it first met for the
life of a process, and every session here has a bus of its own.
"""
import json
import os
import re
import select
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "browser"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import browser_session as bs  # noqa: E402
import orvix_session  # noqa: E402
from orvix_session import (ANCHOR_ON_CANVAS, BUTTON_POINTS, CANVAS_SIZE, ORVIX, PANEL_PLAY_AGAIN,  # noqa: E402,F401
                           PageSession, fields, write_settings)

SYSTEM_PYTHON = os.environ.get("ORVIX_GI_PYTHON", "/usr/bin/python3")
AGENT = os.path.join(HERE, "atspi_agent.py")
BUS_LAUNCHER = os.environ.get("ORVIX_AT_SPI_BUS_LAUNCHER", "/usr/libexec/at-spi-bus-launcher")
OUT = os.path.join(bs.ROOT, "out", "window")
WINDOW_TITLE = "Corvana Orvix 2.3 - Pogo version"
EVENT_S = 30
WINDOW_START_S = 60  # the window process up and its widgets on the accessibility bus
CALL_S = 15  # one request to the accessibility client

# The page's button names as the window says them, by the page's button index.
PRESS_NAMES = {0: "spin", 1: "bet one", 2: "bet max", 4: "play again"}
BUTTON_OF_PRESS = {name: index for index, name in PRESS_NAMES.items()}
# A point on the game's canvas on no button, where the test clicks to know
# the page has logged everything that came before (its log is sent in order).
MARKER_ON_CANVAS = (6, 6)
# Where each click of the program may land on the canvas: the page's button
# points from its lamp, and the lamp panel's play-again button.
CLICK_POINTS = {(ANCHOR_ON_CANVAS[0] + dx, ANCHOR_ON_CANVAS[1] + dy): index for index, (dx, dy) in
                BUTTON_POINTS.items()}
CLICK_POINTS[(ANCHOR_ON_CANVAS[0] + PANEL_PLAY_AGAIN[0], ANCHOR_ON_CANVAS[1] + PANEL_PLAY_AGAIN[1])] = 4


def wait_for(check, what, seconds=EVENT_S, poll=0.05):
    """check()'s first true value, polled until `seconds` pass; fails naming `what`."""
    return bs.wait_for(what, check, seconds, poll)


# --- the page's truth ---

def program_clicks(lines):
    """The page's click lines that are not the test's own marker clicks, as field dicts."""
    found = []
    for line in lines:
        if line.startswith("click "):
            f = fields(line)
            if (int(f["x"]), int(f["y"])) != MARKER_ON_CANVAS:
                found.append(f)
    return found


def off_button(click):
    """Whether a click (its fields) missed the page's point of the button it hit."""
    return CLICK_POINTS.get((int(click["x"]), int(click["y"]))) != int(click["button"])


class GameState:
    """The game as the page's log tells it, after `lines`: the bet digit,
    whether the reels spin, whether play again is offered (a game over not yet
    followed by play again), and so whether the bet buttons are lit."""

    def __init__(self, lines, start_bet=1):
        self.bet, self.spinning, self.play_again = start_bet, False, False
        for line in lines:
            kind = line.split(" ", 1)[0]
            if kind not in ("bet", "spin", "stop", "refused", "gameover", "playagain"):
                continue
            self.bet = int(fields(line)["bet"])
            if kind == "spin":
                self.spinning = True
            elif kind == "stop":
                self.spinning = False
            elif kind == "gameover":
                self.play_again = True
            elif kind == "playagain":
                self.play_again = False

    @property
    def bets_lit(self):
        return not self.spinning and not self.play_again


def expected_press(state, edit_value, bet_max):
    """The press the decision table gives for the game's state and the
    options (EditValue 0: the current bet; 1..5: that bet; BetMax 1: bet max):
    play again when offered; nothing while the bets are not lit; bet max when
    wanted; bet one until the bet is the wanted one (5 wraps to 1), then spin."""
    if state.play_again:
        return "play again"
    if not state.bets_lit:
        return None
    if bet_max:
        return "bet max"
    if edit_value == 0 or state.bet == edit_value:
        return "spin"
    return "bet one"


class LineClock:
    """When each line of the page's log was first seen (time.monotonic()),
    the file polled every 5 ms by a thread of the test: the page logs no
    times of its own, so the gaps between lines are measured on arrival."""

    def __init__(self, path):
        self.path, self.times, self._stop = path, [], threading.Event()
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        done = 0
        while not self._stop.wait(0.005):
            try:
                with open(self.path, "rb") as f:
                    f.seek(done)
                    data = f.read()
            except FileNotFoundError:
                continue
            complete = data[:data.rfind(b"\n") + 1]
            now = time.monotonic()
            self.times.extend([now] * complete.count(b"\n"))
            done += len(complete)

    def stop(self):
        self._stop.set()
        self._thread.join(5)


# --- the accessibility client ---

class AtspiAgent:
    """atspi_agent.py on a session's bus: request(op, **args) -> its value."""

    def __init__(self, processes, env):
        self.process = processes.start([SYSTEM_PYTHON, AGENT], env=env, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=None, text=True, bufsize=1)
        self._read("the accessibility client to start", CALL_S)

    def _read(self, what, seconds):
        ready, _, _ = select.select([self.process.stdout], [], [], seconds)
        line = self.process.stdout.readline() if ready else ""
        if not line:
            raise AssertionError("waited %g s for %s (the client %s)" %
                                 (seconds, what, "ended" if self.process.poll() is not None else "is silent"))
        answer = json.loads(line)
        if not answer["ok"]:
            raise LookupError(answer["error"])
        return answer["value"]

    def request(self, op, **args):
        self.process.stdin.write(json.dumps(dict(args, op=op)) + "\n")
        self.process.stdin.flush()
        return self._read("the answer to %s %r" % (op, args), CALL_S)


def start_session_bus(processes, env):
    """A private session D-Bus with the accessibility bus on it (its launcher
    started at once); returns the session bus's address once org.a11y.Bus answers."""
    daemon = processes.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    ready, _, _ = select.select([daemon.stdout], [], [], EVENT_S)
    address = daemon.stdout.readline().strip() if ready else ""
    if not address.startswith("unix:"):
        raise AssertionError("the session D-Bus gave no address in %d s: %r" % (EVENT_S, address))
    env = dict(env, DBUS_SESSION_BUS_ADDRESS=address)
    processes.start([BUS_LAUNCHER, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)

    def answers():
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=2000",
                                 "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                env=env, capture_output=True, text=True, timeout=10)
        return result.returncode == 0 and "unix:" in result.stdout

    wait_for(answers, "org.a11y.Bus to answer on the session bus", EVENT_S, poll=0.1)
    return address


# --- the window ---

class WindowSession(PageSession):
    """The window beside the game page, on any desktop: start() also starts
    the session D-Bus and the accessibility bus; start_window() starts
    `orvix window` with settings of its own and waits for its widgets."""
    out_dir = OUT
    window = None

    def start(self):
        super().start()
        self.clock = LineClock(self.log)
        self.bus_env = dict(self.env, DBUS_SESSION_BUS_ADDRESS=start_session_bus(self.processes, self.env))
        self.agent = AtspiAgent(self.processes, self.bus_env)

    def window_env(self):
        """The window's environment: on the session's buses, with Qt's
        accessibility on; the news ticker's address on a port that refuses."""
        return dict(self.bus_env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", ORVIX_TICKER_ADDRESS="http://127.0.0.1:9/",
                    **self.desktop_env())

    def start_window(self, **settings):
        """`orvix window` with Tessor.ini of `settings` (on write_settings'
        defaults); returns once its AutoPlay button is on the accessibility bus."""
        self.stop_window()
        write_settings(self.config, **settings)
        self.settings = dict(settings)
        self.window_out = os.path.join(self.tmp, "window-%d.out" % time.monotonic_ns())
        with open(self.window_out, "w") as out:
            self.window = self.processes.start([ORVIX, "window"], env=self.window_env(), stdout=out,
                                               stderr=subprocess.STDOUT)
        self._paths = {}

        def widgets():
            if self.window.poll() is not None:
                raise AssertionError("orvix window ended with %d:\n%s" % (self.window.returncode, self.window_output()))
            try:
                return self.find("push button", "AutoPlay")
            except LookupError:
                return None

        wait_for(widgets, "the window's AutoPlay button on the accessibility bus", WINDOW_START_S, poll=0.2)
        return self.window

    def stop_window(self):
        if self.window is not None:
            self.processes.stop_one(self.window)
            bs.keep_copy(self.window_out, os.path.join(self.out_dir, self.name + "-window.out"))
            self.window = None

    def close(self):
        try:
            self.stop_window()
            if getattr(self, "clock", None):
                self.clock.stop()
        finally:
            super().close()

    def window_output(self):
        with open(self.window_out) as f:
            return f.read()

    # --- the accessibility helpers ---
    def tree(self):
        return self.agent.request("tree", pid=self.window.pid)

    def find(self, role, name, showing=False):
        """The first node of the window's tree of that role (None: any) and
        name (a string, or a compiled pattern); LookupError when none."""
        for node in self.tree():
            if role is not None and node["role"] != role:
                continue
            if hasattr(name, "fullmatch") and not name.fullmatch(node["name"]):
                continue
            if not hasattr(name, "fullmatch") and node["name"] != name:
                continue
            if showing and "showing" not in node["states"]:
                continue
            self._paths[(role, node["name"])] = node["path"]
            return node
        raise LookupError("no %s named %r in the window's tree" % (role or "node", name))

    def node(self, role, name):
        """The node found before at its path (checked to be the same), else found again."""
        path = self._paths.get((role, name))
        if path is not None:
            try:
                return self.agent.request("tree_node", pid=self.window.pid, path=path, role=role, name=name)
            except LookupError:
                pass
        return self.find(role, name)

    def text_of(self, name, role=None):
        """A pane's or the hint display's text: its description (the label's text)."""
        return self.node(role, name)["description"]

    def press(self, name, role="push button", showing=False):
        """Presses a button (or a menu item: role "menu item") by its action."""
        node = self.find(role, name, showing)
        return self.agent.request("act", pid=self.window.pid, path=node["path"], role=role, name=node["name"],
                                  actions=["press", "click", "toggle", "showmenu"])

    def set_value(self, role, name, value):
        node = self.find(role, name)
        return self.agent.request("set_value", pid=self.window.pid, path=node["path"], role=role, name=name,
                                  value=value)

    def wait_for_text(self, name, pattern, seconds=EVENT_S, role=None):
        """The text of `name` once it matches `pattern` (a regex), as a match."""
        last = []

        def matches():
            last[:] = [self.text_of(name, role)]
            return re.fullmatch(pattern, last[0])
        try:
            return wait_for(matches, "the text of %r to match %r" % (name, pattern), seconds)
        except AssertionError as e:
            raise AssertionError("%s; it was %r" % (e, last[0] if last else None)) from None

    # --- the page ---
    def barrier(self):
        """Clicks the canvas off every button and waits for the page to log
        it: every click before it is then in the log. The log's lines so far."""
        before = len(self.lines())
        self.user_click(self.origin[0] + MARKER_ON_CANVAS[0], self.origin[1] + MARKER_ON_CANVAS[1])
        self.wait_for_line(r"click x=%d y=%d button=\S+" % MARKER_ON_CANVAS, EVENT_S, before)
        return self.lines()

    # --- what each desktop gives ---
    def desktop_env(self):
        raise NotImplementedError

    def user_click(self, x, y):
        raise NotImplementedError


class X11Session(WindowSession, orvix_session.Session):
    """On a private X display (Xvfb 1280x1024, openbox): Chromium at a known
    place, the window moved by xdotool, the pointer clicked by xdotool."""
    BROWSER = (0, 0, 900, 720)  # x, y, width, height of Chromium's window

    def desktop_env(self):
        return {"QT_QPA_PLATFORM": "xcb"}

    def open_game(self):
        """Chromium with the page at BROWSER; the canvas's place on the screen."""
        x, y, width, height = self.BROWSER
        self.open_chromium(x=x, y=y, width=width, height=height)
        self.origin = self.game_on_screen()
        return self.origin

    def window_id(self):
        """The X window of the program's main window (its title, its pid)."""
        def found():
            result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.window.pid), "--name",
                                     "^" + re.escape(WINDOW_TITLE) + "$"], env=self.env, capture_output=True,
                                    text=True, timeout=30)
            ids = result.stdout.split()
            return ids[0] if len(ids) == 1 else None
        return wait_for(found, "the window titled %r of pid %d" % (WINDOW_TITLE, self.window.pid), EVENT_S, 0.2)

    def geometry(self, window):
        text = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in text.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def place_window(self, x, y):
        """Moves the program's window so that its inside's top left is near
        (x, y) (the frame adds a few pixels); its rectangle (x, y, w, h) once there."""
        window = self.window_id()
        self.xdotool("windowmove", window, str(x), str(y))

        def moved():
            g = self.geometry(window)
            return g if abs(g[0] - x) <= 40 and abs(g[1] - y) <= 60 else None
        return wait_for(moved, "the window moved near (%d, %d)" % (x, y), EVENT_S, 0.1)

    def place_beside_game(self):
        """Right of the browser's window, clear of it."""
        x, y, width, _ = self.BROWSER
        return self.place_window(x + width + 40, y + 40)

    def user_click(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

    def shot(self, path):
        width, _, rows = bs.capture_screen(self.env)
        bs.write_png(path, width, rows)
