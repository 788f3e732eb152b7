"""Serves the files under VEMO_TEST_SERVE_DIR with byte ranges (200, 206, 416), like a download host."""
import os
import re
from http.server import BaseHTTPRequestHandler


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _path(self):
        root = os.path.realpath(os.environ["VEMO_TEST_SERVE_DIR"])
        path = os.path.realpath(os.path.join(root, self.path.split("?")[0].lstrip("/")))
        return path if path.startswith(root + os.sep) and os.path.isfile(path) else None

    def _send(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_GET(self):
        path = self._path()
        if not path:
            return self._send(404, b"not found")
        data = self._content(path)
        wanted = re.fullmatch(r"bytes=(\d+)-(\d*)", self.headers.get("Range", ""))
        if not wanted:
            return self._send(200, data, [("Accept-Ranges", "bytes")])
        start = int(wanted.group(1))
        end = min(int(wanted.group(2)) if wanted.group(2) else len(data) - 1, len(data) - 1)
        if start >= len(data) or start > end:
            return self._send(416, b"", [("Content-Range", "bytes */%d" % len(data))])
        return self._send(206, data[start:end + 1], [("Content-Range", "bytes %d-%d/%d" % (start, end, len(data)))])

    do_HEAD = do_GET

    def _content(self, path):
        with open(path, "rb") as f:
            return f.read()
