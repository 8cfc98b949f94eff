"""The game page's server: serves the page's files and nothing else, binds
the loopback address only, appends posted log lines and refuses bad ones, says
where it listens in its first line and ends cleanly on SIGTERM and SIGINT."""
import http.client
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "gamepage", "serve.py")
DEADLINE_S = 20


class Server:
    """serve.py on a scratch folder; ended by its pid on every way out."""

    def __init__(self, root, log, *extra):
        self.process = subprocess.Popen([sys.executable, SERVE, "--root", root, "--log", log, *extra],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # readline blocks until the first line or the end of the output.
        self.first_line = self.process.stdout.readline()
        match = re.fullmatch(r"serving http://127\.0\.0\.1:(\d+)/\n", self.first_line)
        self.port = int(match.group(1)) if match else None

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=DEADLINE_S)
        try:
            connection.request(method, path, body=body, headers=headers or {})
            response = connection.getresponse()
            return response.status, response.getheader("Content-Type"), response.read()
        finally:
            connection.close()

    def post(self, body, content_type="text/plain;charset=UTF-8", path="/log"):
        return self.request("POST", path, body, {"Content-Type": content_type})[0]

    def stop(self, signum=signal.SIGTERM):
        """Ends the server (once) and returns its exit code; keeps what it wrote to stderr."""
        if self.process.returncode is not None:
            return self.process.returncode
        if self.process.poll() is None:
            self.process.send_signal(signum)
        try:
            _, self.stderr_text = self.process.communicate(timeout=DEADLINE_S)
            return self.process.returncode
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise AssertionError("serve.py did not end within %d s of signal %d" % (DEADLINE_S, signum))


class ServeTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="orvix-serve-")
        self.addCleanup(self.scratch.cleanup)
        self.root = os.path.join(self.scratch.name, "page")
        os.mkdir(self.root)
        self.files = {
            "index.html": b"<!DOCTYPE html><title>Corvana - Slots - Games</title>",
            "page.js": b"'use strict';",
            "style.css": b"body { margin: 0 }",
            "gamepage.wasm": b"\0asm\1\0\0\0",
        }
        for name, data in self.files.items():
            with open(os.path.join(self.root, name), "wb") as f:
                f.write(data)
        os.mkdir(os.path.join(self.root, "sub"))
        with open(os.path.join(self.root, "sub", "inner.js"), "wb") as f:
            f.write(b"inner")
        with open(os.path.join(self.root, ".hidden.js"), "wb") as f:
            f.write(b"hidden")
        with open(os.path.join(self.root, "notes.txt"), "wb") as f:
            f.write(b"not a page file")
        with open(os.path.join(self.scratch.name, "secret.html"), "wb") as f:
            f.write(b"outside the root")
        self.log = os.path.join(self.scratch.name, "page.log")
        self.server = self.start()

    def start(self, *extra):
        server = Server(self.root, self.log, *extra)
        self.addCleanup(server.stop)
        self.assertIsNotNone(server.port, "first line: %r" % server.first_line)
        return server

    def log_lines(self):
        with open(self.log, "rb") as f:
            return f.read().split(b"\n")[:-1]

    def test_first_line_names_the_loopback_address_and_the_port(self):
        self.assertRegex(self.server.first_line, r"^serving http://127\.0\.0\.1:[1-9]\d*/\n$")

    def test_a_given_port_is_used(self):
        probe = self.start()
        port = probe.port
        self.assertEqual(probe.stop(), 0)
        server = self.start("--port", str(port))
        self.assertEqual(server.first_line, "serving http://127.0.0.1:%d/\n" % port)

    def test_listens_on_the_loopback_address_only(self):
        # /proc/net/tcp lists listening sockets (state 0A) as hex address:port.
        listening = set()
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            if not os.path.exists(table):
                continue
            with open(table) as f:
                for row in f.readlines()[1:]:
                    local, state = row.split()[1], row.split()[3]
                    address, port = local.split(":")
                    if state == "0A" and int(port, 16) == self.server.port:
                        listening.add(address)
        self.assertEqual(listening, {"0100007F"})  # 127.0.0.1, little-endian

    def test_serves_the_page_files_with_their_types(self):
        cases = [
            ("/", "index.html", "text/html; charset=utf-8"),
            ("/index.html", "index.html", "text/html; charset=utf-8"),
            ("/?seed=7&reel-ms=1500&play-again=panel", "index.html", "text/html; charset=utf-8"),
            ("/page.js", "page.js", "text/javascript; charset=utf-8"),
            ("/style.css", "style.css", "text/css; charset=utf-8"),
            ("/gamepage.wasm", "gamepage.wasm", "application/wasm"),
        ]
        for path, name, content_type in cases:
            with self.subTest(path=path):
                status, got_type, body = self.server.request("GET", path)
                self.assertEqual((status, got_type, body), (200, content_type, self.files[name]))

    def test_refuses_traversal_and_anything_but_the_page_files(self):
        paths = ["/../secret.html", "/%2e%2e/secret.html", "/..%2fsecret.html", "//etc/passwd", "/sub/inner.js",
                 "/sub", "/.hidden.js", "/notes.txt", "/missing.js", "/index.html/", "/%69ndex.html", "*",
                 "http://example.com/index.html"]
        for path in paths:
            with self.subTest(path=path):
                status, _, body = self.server.request("GET", path)
                self.assertEqual(status, 404)
                self.assertNotIn(b"outside the root", body)

    def test_appends_each_posted_line_in_order_and_flushes_it_at_once(self):
        lines = [b"ready dpr=1 x=40 y=104 width=572 height=420 zoom=100", b"click x=324 y=375 button=0",
                 "spin bet=1 tokens=99 \u00e9".encode()]
        for line in lines:
            self.assertEqual(self.server.post(line), 204)
        self.assertEqual(self.log_lines(), lines)  # read while the server still runs

    def test_appends_to_an_existing_log(self):
        self.assertEqual(self.server.post(b"first"), 204)
        self.server.stop()
        again = self.start()
        self.assertEqual(again.post(b"second"), 204)
        self.assertEqual(self.log_lines(), [b"first", b"second"])

    def test_refuses_bad_log_lines_and_writes_nothing(self):
        cases = [
            (b"", "text/plain", "/log", 400),
            (b"two\nlines", "text/plain", "/log", 400),
            (b"line\n", "text/plain", "/log", 400),
            (b"carriage\rreturn", "text/plain", "/log", 400),
            (b"tab\there", "text/plain", "/log", 400),
            (b"nul\0", "text/plain", "/log", 400),
            (b"escape \x1b[2J", "text/plain", "/log", 400),
            (b"delete \x7f", "text/plain", "/log", 400),
            ("c1 \u0085".encode(), "text/plain", "/log", 400),
            (b"\xff\xfe not UTF-8", "text/plain", "/log", 400),
            (b"x" * 4097, "text/plain", "/log", 413),
            (b"json", "application/json", "/log", 415),
            (b"elsewhere", "text/plain", "/index.html", 404),
            (b"elsewhere", "text/plain", "/log/", 404),
        ]
        for body, content_type, path, status in cases:
            with self.subTest(body=body[:20], content_type=content_type, path=path):
                self.assertEqual(self.server.post(body, content_type, path), status)
        self.assertEqual(self.server.post(b"x" * 4096), 204, "the longest line allowed")
        self.assertEqual(self.log_lines(), [b"x" * 4096])

    def test_ends_cleanly_on_sigterm_and_sigint(self):
        for signum in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signum):
                server = self.start()
                self.assertEqual(server.post(b"before the end"), 204)
                self.assertEqual(server.stop(signum), 0)
                self.assertEqual(server.stderr_text, "", "no traceback, no complaint")
                self.assertEqual(self.log_lines()[-1], b"before the end")

    def test_bad_arguments_end_with_a_message(self):
        cases = [
            ["--root", os.path.join(self.scratch.name, "missing"), "--log", self.log],
            ["--root", self.root, "--log", os.path.join(self.scratch.name, "missing", "page.log")],
            ["--root", self.root, "--log", self.log, "--port", "70000"],
            ["--root", self.root],
        ]
        for args in cases:
            with self.subTest(args=args):
                result = subprocess.run([sys.executable, SERVE, *args], capture_output=True, text=True,
                                        timeout=DEADLINE_S)
                self.assertNotEqual(result.returncode, 0)
                self.assertEqual(result.stdout, "")
                self.assertNotIn("Traceback", result.stderr)
                self.assertNotEqual(result.stderr.strip(), "")


if __name__ == "__main__":
    unittest.main()
