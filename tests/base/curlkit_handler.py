"""Stands in for the servers a libcurl transfer meets.

/small answers 100 bytes with their length; /named-large names 2000 bytes and sends them;
/unnamed-large sends 2000 bytes with no length, ending with the connection; /to-file and /to-ftp
redirect to a local file and to an ftp address; /echo-header answers the request's X-Probe header
line as it arrived (or "none").
"""
from http.server import BaseHTTPRequestHandler


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _send(self, status, body, headers=(), named=True):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        if named:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/small":
            return self._send(200, b"s" * 100)
        if self.path == "/named-large":
            return self._send(200, b"n" * 2000)
        if self.path == "/unnamed-large":
            return self._send(200, b"u" * 2000, named=False)
        if self.path == "/to-file":
            return self._send(302, b"", [("Location", "file:///C:/windows/win.ini")])
        if self.path == "/to-ftp":
            return self._send(302, b"", [("Location", "ftp://127.0.0.1/small")])
        if self.path == "/echo-header":
            value = self.headers.get("X-Probe")
            return self._send(200, b"none" if value is None else ("X-Probe: " + value).encode())
        return self._send(404, b"no such page")
