"""A download host that misbehaves on request, over the files of file_handler.py (VEMO_TEST_SERVE_DIR).

The first part of the path picks the behaviour, the rest names the file:
  /ok/NAME          as file_handler.py: 200, 206 for a range, 416 past the end
  /cut/N/NAME       as /ok, but each answer's body stops after N bytes and the connection is closed
  /norange/NAME     always 200 with the whole file, whatever range was asked for
  /error/NAME       as /ok without a range; a request with a range gets a 500 HTML page
  /chunked/NAME     200 with the whole file in chunked encoding, no length
  /outage/N/NAME    as /ok, but requests 2 to N+1 of that path (those after the size probe) get a 503
                    HTML page: the host is away for N attempts and then back
  /hold/N/NAME      as /ok, but request 2 of that path (the first after the size probe) sends the first
                    N bytes of its body and then holds the connection until the client goes away
  /shrink/N/NAME    as /ok for the first request of that path (the size probe); from the second on the
                    file is served as if it held only its first N bytes: the package was replaced
GET /_requests lists the requests served so far, one "PATH RANGE" line each ("-" without a range)."""
import os
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import file_handler  # noqa: E402

_seen = []
_seen_lock = threading.Lock()
_requests_per_path = {}  # path -> requests served, under _seen_lock


class Handler(file_handler.Handler):
    protocol_version = "HTTP/1.1"
    _limit = 0
    _shrink = 0
    _hold = 0

    def _route(self):
        parts = self.path.lstrip("/").split("/")
        if parts[0] in ("cut", "outage", "shrink", "hold"):
            return parts[0], int(parts[1]), "/" + "/".join(parts[2:])
        return parts[0], 0, "/" + "/".join(parts[1:])

    def _send_body(self, body):
        if self._hold:
            self.wfile.write(body[: self._hold])
            self.close_connection = True
            self.connection.settimeout(120)
            try:
                self.connection.recv(1)  # returns, or fails, once the client has gone
            except OSError:
                pass
            return
        self.wfile.write(body[: self._limit] if self._limit else body)
        if self._limit:
            self.close_connection = True

    def do_GET(self):
        if self.path == "/_requests":
            with _seen_lock:
                listing = "".join("%s %s\n" % seen for seen in _seen).encode()
            return self._send(200, listing)
        with _seen_lock:
            _seen.append((self.path, self.headers.get("Range", "-")))
            count = _requests_per_path[self.path] = _requests_per_path.get(self.path, 0) + 1
        kind, self._limit, self.path = self._route()
        if kind == "outage":
            outage, self._limit = self._limit, 0
            if 2 <= count <= outage + 1:
                return self._send(503, b"<html><body>503 Service Unavailable</body></html>")
        if kind == "hold":
            self._limit, self._hold = 0, self._limit if count == 2 else 0
        if kind == "shrink":
            self._limit, self._shrink = 0, self._limit if count > 1 else 0
        if kind == "norange":
            del self.headers["Range"]
        if kind == "error" and self.headers.get("Range"):
            return self._send(500, b"<html><body>500 Internal Server Error</body></html>")
        if kind == "chunked":
            return self._send_chunked()
        return super().do_GET()

    def _content(self, path):
        data = super()._content(path)
        return data[: self._shrink] if self._shrink else data

    def _send(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self._send_body(body)

    def _send_chunked(self):
        path = self._path()
        with open(path, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for start in range(0, len(data), 4096):
            piece = data[start:start + 4096]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")
