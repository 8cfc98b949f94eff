#!/usr/bin/env python3
"""Serves the game page from ROOT on 127.0.0.1 and appends the lines the page
POSTs to /log to FILE, one line per request, flushed at once.

Usage: python3 gamepage/serve.py --root DIR --log FILE [--port N]
Prints "serving http://127.0.0.1:PORT/" once listening; ends on SIGTERM or SIGINT.
"""
import argparse
import http.server
import os
import re
import signal
import sys
import threading

PAGE_TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
}
# A page file is a plain name in ROOT itself: no folders, no dot files, no escapes.
PAGE_NAME = re.compile(r"[A-Za-z0-9_-][A-Za-z0-9_.-]*")
MAX_LINE_BYTES = 4096


def line_refusal(body):
    """Why a posted log line is refused, or None when it is fine."""
    if not body:
        return "empty line"
    try:
        text = body.decode("utf-8")
    except UnicodeDecodeError:
        return "not UTF-8"
    if any(ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0 for c in text):
        return "control character"
    return None


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "GamePage"

    def log_message(self, *args):
        pass  # stdout carries only the first line

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        name = "index.html" if path == "/" else path[1:]
        file = os.path.join(self.server.root, name)
        if (not path.startswith("/") or not PAGE_NAME.fullmatch(name)
                or os.path.splitext(name)[1] not in PAGE_TYPES or not os.path.isfile(file)):
            self.send_error(404)
            return
        with open(file, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", PAGE_TYPES[os.path.splitext(name)[1]])
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        if self.path != "/log":
            self.send_error(404)
            return
        if self.headers.get("Content-Type", "").split(";")[0].strip().lower() != "text/plain":
            self.send_error(415)
            return
        try:
            length = int(self.headers.get("Content-Length", ""))
        except ValueError:
            self.send_error(411)
            return
        if length < 0 or length > MAX_LINE_BYTES:
            self.send_error(413)
            return
        body = self.rfile.read(length)
        refusal = line_refusal(body) if len(body) == length else "short body"
        if refusal:
            self.send_error(400, refusal)
            return
        self.server.append(body)
        self.send_response(204)
        self.end_headers()


class PageServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, root, log):
        super().__init__(("127.0.0.1", port), PageHandler)
        self.root = root
        self._log = log
        self._lock = threading.Lock()

    def append(self, line):
        with self._lock:
            self._log.write(line + b"\n")
            self._log.flush()


def main():
    parser = argparse.ArgumentParser(description="Serves the game page and collects its log.")
    parser.add_argument("--root", required=True, help="the folder of the page's files")
    parser.add_argument("--log", required=True, help="the file the log lines are appended to")
    parser.add_argument("--port", type=int, default=0, help="0 or absent: any free port")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        parser.error("no such folder: " + args.root)

    def stop(signum, frame):
        raise SystemExit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        log = open(args.log, "ab")
    except OSError as error:
        print("serve.py: " + str(error), file=sys.stderr)
        return 1
    with log:
        try:
            server = PageServer(args.port, os.path.abspath(args.root), log)
        except (OSError, OverflowError) as error:
            print("serve.py: " + str(error), file=sys.stderr)
            return 1
        with server:
            print("serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
            try:
                server.serve_forever()
            except SystemExit:
                pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
