"""Stands in for a download host: /file is 2000 bytes sent in four parts; /redirect moves to /file;
/cut names 2000 bytes, sends 1000 and hangs up; /missing is a 404 page."""
import time
from http.server import BaseHTTPRequestHandler

FILE = bytes(range(250)) * 8


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _head(self, status, length, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(length))
        self.end_headers()

    def do_GET(self):
        if self.path == "/file":
            self._head(200, len(FILE))
            for at in range(0, len(FILE), 500):
                self.wfile.write(FILE[at:at + 500])
                self.wfile.flush()
                time.sleep(0.1)
        elif self.path == "/redirect":
            self._head(302, 0, [("Location", "/file")])
        elif self.path == "/cut":
            self._head(200, len(FILE))
            self.wfile.write(FILE[:1000])
            self.wfile.flush()
            self.close_connection = True
        else:
            self._head(404, 12)
            self.wfile.write(b"no such file")
