"""How the window ends when it is not closed by its user: a request to
terminate (SIGTERM) or an interrupt (SIGINT, Ctrl+C in its terminal) closes
it with status 0; a display that goes away ends it promptly, by an exit of its
own rather than a crash, and nothing of it is left running."""
import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_extras as wx  # noqa: E402
from window_extras import bs  # noqa: E402

EVENT_S = 20


class Endings(unittest.TestCase):
    def setUp(self):
        self.desktop = wx.Desktop()
        self.addCleanup(self.desktop.close)
        self.desktop.start()
        self.refusing = wx.RefusingPort()
        self.addCleanup(self.refusing.close)
        self.process = self.desktop.start_window({"ORVIX_TICKER_ADDRESS": self.refusing.address()})
        self.window = self.desktop.wait_for_window(self.process)
        self.helpers = bs.descendants(self.process.pid)

    def assert_nothing_left(self):
        bs.wait_for("the window's own processes %s to end with it" % self.helpers,
                    lambda: not any(bs.alive(pid) for pid in self.helpers), EVENT_S)

    def signalled(self, number):
        os.kill(self.process.pid, number)
        code = self.desktop.wait_for_exit(self.process, EVENT_S, "the window to close on %s" % number.name)
        self.assertEqual(code, 0, wx.exit_description(code) + "\n" + self.desktop.window_output())
        self.assert_nothing_left()

    def test_sigterm_closes_the_window(self):
        self.signalled(signal.SIGTERM)

    def test_sigint_closes_the_window(self):
        self.signalled(signal.SIGINT)

    def test_the_display_going_away_ends_the_program(self):
        xvfb = self.desktop.processes.started[0]
        self.assertEqual(os.path.basename(xvfb.args[0]), "Xvfb")
        self.desktop.processes.stop_one(xvfb)
        code = self.desktop.wait_for_exit(self.process, EVENT_S, "the program to end once its display is gone")
        self.assertGreaterEqual(code, 0, "the program crashed: %s\n%s" % (wx.exit_description(code),
                                                                         self.desktop.window_output()))
        self.assertNotEqual(code, 0, "the program said it ended well without its display")
        self.assertNotIn("core dumped", self.desktop.window_output())
        self.assert_nothing_left()


if __name__ == "__main__":
    unittest.main()
