"""The window's news ticker against a web server of this test on this
machine (ORVIX_TICKER_ADDRESS): two due items for everyone ("ALL") show in
the red ticker over its placeholder, white on red; with the server's port
refusing connections no ticker shows, and the window works on."""
import datetime
import functools
import http.server
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_extras as wx  # noqa: E402
from window_extras import bs  # noqa: E402

EVENT_S = 30
RED, WHITE = b"\xff\x00\x00", b"\xff\xff\xff"


def ticker_time(moment):
    """A time as the news file writes it: MM/DD/YYYY h:mm AM/PM."""
    hour = moment.hour % 12 or 12
    return "%02d/%02d/%04d %d:%02d %s" % (moment.month, moment.day, moment.year, hour, moment.minute,
                                          "AM" if moment.hour < 12 else "PM")


def news_file(texts, duration=600):
    now = datetime.datetime.now()
    start, end = ticker_time(now - datetime.timedelta(days=1)), ticker_time(now + datetime.timedelta(days=1))
    return "".join("%s\r\n%s\r\n%d\r\nALL\r\n%s\r\n" % (start, end, duration, text) for text in texts)


class NewsServer:
    """http.server over a scratch folder holding tickertext/ticker.txt, on a
    free loopback port, in a thread of this test."""

    def __init__(self, folder, text):
        os.makedirs(os.path.join(folder, "tickertext"))
        with open(os.path.join(folder, "tickertext", "ticker.txt"), "w", newline="") as f:
            f.write(text)
        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.requests = Quiet.requests = []
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def address(self):
        return "http://127.0.0.1:%d/tickertext/ticker.txt" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(timeout=EVENT_S)


class Quiet(http.server.SimpleHTTPRequestHandler):
    requests = []

    def log_message(self, format, *args):
        Quiet.requests.append(self.path)


def placeholder_colours(desktop, window):
    """The ticker placeholder's pixels (the client area's bottom right, 71x14) by colour."""
    width, height, rows = wx.capture_window(desktop.env, window)
    left, top, right, bottom = wx.ticker_rect(*wx.SKIN_SIZE)
    oy = height - wx.SKIN_SIZE[1]
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            colour = wx.pixel(rows, x, oy + y)
            counts[colour] = counts.get(colour, 0) + 1
    return counts, (width, rows)


class Ticker(unittest.TestCase):
    def setUp(self):
        self.desktop = wx.Desktop(accessibility=True)
        self.addCleanup(self.desktop.close)
        self.desktop.start()

    def test_due_items_show_white_on_red_over_the_placeholder(self):
        server = NewsServer(os.path.join(self.desktop.tmp, "www"),
                            news_file(["Corvana news: the jackpot weekend starts now", "Second item for all"]))
        self.addCleanup(server.close)
        process = self.desktop.start_window({"ORVIX_TICKER_ADDRESS": server.address()})
        window = self.desktop.wait_for_window(process)
        area = 71 * 14

        def shown():
            counts, picture = placeholder_colours(self.desktop, window)
            return picture if counts.get(RED, 0) > area // 2 and counts.get(WHITE, 0) > 10 else None
        try:
            picture = bs.wait_for("the ticker, white on red over its placeholder", shown, EVENT_S, poll=0.2)
        finally:
            counts, (width, rows) = placeholder_colours(self.desktop, window)
            wx.write_png("ticker-shown", width, rows)
        self.assertIn("/tickertext/ticker.txt", server.requests)
        self.assertTrue(picture)
        # A screen reader reads both items from the ticker, named "News".
        news = bs.wait_for("the ticker's accessible text with both items",
                           lambda: (lambda n: n if n and "Second item for all" in n["description"] else None)(
                               self.desktop.accessible(process, None, "News")), EVENT_S, poll=0.2)
        self.assertIn("the jackpot weekend starts now", news["description"])

    def test_without_the_server_no_ticker_shows_and_the_window_works(self):
        refusing = wx.RefusingPort()
        self.addCleanup(refusing.close)
        process = self.desktop.start_window({"ORVIX_TICKER_ADDRESS": refusing.address()})
        window = self.desktop.wait_for_window(process)
        # The Status pane says what the window does, as without a ticker.
        bs.wait_for("text in the Status pane", lambda: (self.desktop.accessible(process, None, "Status") or {}).get(
            "description"), EVENT_S, poll=0.2)
        # The window answers its Collapse button, there and back.
        self.desktop.click_collapse(window)
        self.desktop.click_collapse(window)
        # No red anywhere over the placeholder, looked at for two seconds.
        deadline = bs.Deadline(2.0)
        while deadline.left() > 0:
            counts, (width, rows) = placeholder_colours(self.desktop, window)
            if counts.get(RED):
                wx.write_png("ticker-without-server", width, rows)
            self.assertEqual(counts.get(RED, 0), 0, "a ticker showed with its server refusing connections")
            time.sleep(0.2)
        self.assertIsNone(process.poll(), self.desktop.window_output())
        self.assertIsNone(self.desktop.accessible(process, None, "News"), "a ticker in the accessible tree")


if __name__ == "__main__":
    unittest.main()
