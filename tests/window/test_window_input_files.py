"""The window with a damaged settings file, and without a sound service: it
starts, works (its Collapse button answers a click), and leaves the file as
it was (starting reads it, never writes it); a request to terminate closes
it with status 0."""
import os
import random
import stat
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import window_extras as wx  # noqa: E402

EVENT_S = 20


def snapshot(path):
    """What is at `path`: its kind, mode and bytes (a directory: its names)."""
    info = os.lstat(path)
    if stat.S_ISDIR(info.st_mode):
        return ("directory", stat.S_IMODE(info.st_mode), sorted(os.listdir(path)), info.st_mtime_ns)
    with open(path, "rb") as f:
        return ("file", stat.S_IMODE(info.st_mode), f.read(), info.st_mtime_ns)


class DamagedSettings(unittest.TestCase):
    def setUp(self):
        self.desktop = wx.Desktop()
        self.addCleanup(self.desktop.close)
        self.desktop.start()
        self.refusing = wx.RefusingPort()
        self.addCleanup(self.refusing.close)
        self.path = os.path.join(self.desktop.env["XDG_CONFIG_HOME"], "orvix", "Tessor.ini")
        os.makedirs(os.path.dirname(self.path))

    def write(self, data):
        with open(self.path, "wb") as f:
            f.write(data)

    def start_and_check(self, extra_env=None, settings="keep"):
        before = snapshot(self.path) if os.path.lexists(self.path) else None
        process = self.desktop.start_window(dict(extra_env or {}, ORVIX_TICKER_ADDRESS=self.refusing.address()),
                                            settings=settings)
        window = self.desktop.wait_for_window(process)
        self.desktop.click_collapse(window)
        self.desktop.click_collapse(window)
        self.assertIsNone(process.poll(), self.desktop.window_output())
        if before is not None:
            self.assertEqual(snapshot(self.path), before, "the settings file changed by starting the window")
        process.terminate()
        code = self.desktop.wait_for_exit(process, EVENT_S, "the window to close on SIGTERM")
        self.assertEqual(code, 0, wx.exit_description(code) + "\n" + self.desktop.window_output())
        if before is not None:
            self.assertEqual(snapshot(self.path), before, "the settings file changed by closing the window")
        return process

    def test_binary_garbage(self):
        self.write(bytes(random.Random(1234).getrandbits(8) for _ in range(64 * 1024)))
        self.start_and_check()

    def test_a_megabyte_of_open_brackets(self):
        self.write(b"[" * (1 << 20))
        self.start_and_check()

    def test_huge_numbers(self):
        self.write(b"[SPEED]\r\nPlaySpeed:=99999999999999999999999999\r\n[GENERAL]\r\nAlwaysOnTop:=0\r\n"
                   b"[AUTO-PLAY]\r\nEditValue:=4294967297\r\nPlayTime:=18446744073709551617\r\n")
        self.start_and_check()

    def test_negative_numbers(self):
        self.write(b"[SPEED]\r\nPlaySpeed:=-3\r\n[GENERAL]\r\nAlwaysOnTop:=0\r\n[AUTO-PLAY]\r\nEditValue:=-1\r\n"
                   b"PlayTime:=-2147483648\r\n[SOUND]\r\nPlaySoundOnStart2:=-1\r\nSoundFile:=-1\r\n")
        self.start_and_check()

    def test_keys_without_their_sections(self):
        self.write(b"PlaySpeed:=11\r\nAlwaysOnTop:=0\r\nEditValue:=7\r\n[]\r\n[SPEED\r\nPlaySpeed:=0\r\n")
        self.start_and_check()

    def test_a_directory_in_place_of_the_file(self):
        os.mkdir(self.path)
        self.start_and_check()

    def test_an_unreadable_file(self):
        if os.geteuid() == 0:
            self.skipTest("running as root, whom a file's mode does not stop from reading it")
        self.write(wx.settings_text(PlaySpeed=3).encode())
        os.chmod(self.path, 0)
        self.addCleanup(os.chmod, self.path, 0o600)
        self.start_and_check()

    def test_no_sound_service_with_the_start_up_sound_on(self):
        self.write(wx.settings_text(PlaySoundOnStart2=1).encode())
        missing = os.path.join(self.desktop.tmp, "no-such-sound-server")
        self.start_and_check({"PULSE_SERVER": "unix:" + missing, "PIPEWIRE_REMOTE": missing})


if __name__ == "__main__":
    unittest.main()
