"""Stands in for the web servers the HTTP GET client and the statistics beacon talk to.

/hello answers a page; /missing a 404 with a body; /redirect moves to /hello; /redirect-ftp moves to
an ftp address; /stall keeps the client waiting 10 s, five times its time limit. /hm4.gif takes a beacon,
keeps its query and answers 500, as a broken statistics service would; /beacons lists the queries
kept so far, one a line.
"""
import threading
from http.server import BaseHTTPRequestHandler

_beacons = []
_lock = threading.Lock()
_never = threading.Event()


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _send(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        if path == "/hello":
            return self._send(200, b"hello")
        if path == "/redirect":
            return self._send(302, b"", [("Location", "/hello")])
        if path == "/redirect-ftp":
            return self._send(302, b"", [("Location", "ftp://127.0.0.1/hello")])
        if path == "/stall":
            _never.wait(10)
            return self._send(200, b"too late")
        if path == "/hm4.gif":
            with _lock:
                _beacons.append(query)
            return self._send(500, b"statistics service failed")
        if path == "/beacons":
            with _lock:
                body = "".join(q + "\n" for q in _beacons)
            return self._send(200, body.encode())
        return self._send(404, b"no such page")
