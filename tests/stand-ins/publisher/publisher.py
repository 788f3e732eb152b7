#!/usr/bin/env python3
"""Loopback stand-in of the publisher's PC API and its download host.

Serve it with tests/support/with_server.py (its `Handler`) or run it alone:
    publisher.py [--port N] [--files DIR] [--scenario NAME] [--download PLAN] [--log FILE]

POST .../api/Package/getPalvoPackage checks the form ("game_id" = "44", "time", "sign" = MD5 of
everything before "&sign=", "&" and the key) and answers what the scenario asks for. The scenario is
the default one (VEMO_PUBLISHER_SCENARIO, else "install") or is named in the path, so that a test can
put it into the launcher's base address: http://host:port/scenario/<name>/api/Package/getPalvoPackage.
GET /files/<name> serves the files under VEMO_PUBLISHER_FILES with Content-Length and byte ranges,
making the faults that VEMO_PUBLISHER_DOWNLOAD (or plan_download_faults) plans: download_faults.py.
Every request is logged as one JSON line on stderr and, when VEMO_PUBLISHER_LOG names a file, there;
a file request's line comes once it is answered: "range" (the Range asked for, or null), "answered"
(the status), "sent" (body bytes written) and "cut" (true when the body was cut short on purpose).

Environment: VEMO_PUBLISHER_KEY (signing key, default the tests' key), VEMO_PUBLISHER_VERSION (the
"version_name" answered, default "1.0.0.1"), VEMO_PUBLISHER_FILES, VEMO_PUBLISHER_DOWNLOAD, VEMO_PUBLISHER_LOG.
"""
import argparse
import hashlib
import json
import os
import re
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import file_handler  # noqa: E402
from download_faults import BODY, ERROR, DownloadFaults  # noqa: E402

TEST_KEY = "vemoland-stand-in-signing-key-32"
PACKAGE_PATH = "/api/Package/getPalvoPackage"
_log_lock = threading.Lock()
_faults = []
_faults_lock = threading.Lock()
# The download host's files are served by the shared range-capable handler, from this folder.
os.environ.setdefault("VEMO_TEST_SERVE_DIR", os.environ.get("VEMO_PUBLISHER_FILES", os.getcwd()))


def sign(signed_text, key):
    return hashlib.md5((signed_text + "&" + key).encode()).hexdigest()


def check_form(body, key):
    """The problems of a package request's body; empty when it is well formed and signed."""
    problems = []
    head, sep, signature = body.rpartition("&sign=")
    if not sep:
        return ["no sign"]
    fields = dict(urllib.parse.parse_qsl(head, keep_blank_values=True))
    if fields.get("game_id") != "44":
        problems.append("game_id is %r" % fields.get("game_id"))
    if not re.fullmatch(r"\d{11,13}", fields.get("time", "")):
        problems.append("time is %r" % fields.get("time"))
    if not head.startswith("game_id=44&time="):
        problems.append("fields out of order")
    if signature != sign(head, key):
        problems.append("bad signature")
    return problems


def package_answer(scenario, base):
    """(status, content type, body) that the scenario answers to a well-signed request."""
    version = os.environ.get("VEMO_PUBLISHER_VERSION", "1.0.0.1")
    data = {"package_link": base + "/files/vemo.7z", "update_package_link": base + "/files/vemo_update.7z",
            "version": "1", "version_name": version, "is_allow_update": "0"}
    answers = {
        "install": (200, {"code": 0, "msg": "ok", "data": data}),
        "update": (200, {"code": 0, "msg": "ok", "data": dict(data, is_allow_update=1)}),
        "nothing-new": (200, {"code": 0, "msg": "ok", "data": data}),
        "failure": (200, {"code": 1001, "msg": "package unavailable"}),
        "string-code": (200, {"code": "0", "data": data}),
        "no-code": (200, {"data": data}),
        "status-500": (500, {"code": 0, "msg": "ok", "data": data}),
    }
    if scenario == "html":
        return 200, "text/html", b"<html><body><h1>Service unavailable</h1></body></html>"
    if scenario == "error-500":
        return 500, "text/html", b"<html><body><h1>500 Internal Server Error</h1></body></html>"
    status, answer = answers.get(scenario, (404, {"code": 404, "msg": "unknown scenario " + scenario}))
    return status, "application/json", json.dumps(answer).encode()


def download_faults():
    """The download faults planned in VEMO_PUBLISHER_DOWNLOAD, made at the first file request."""
    with _faults_lock:
        if not _faults:
            _faults.append(DownloadFaults(os.environ.get("VEMO_PUBLISHER_DOWNLOAD", "")))
        return _faults[0]


def plan_download_faults(plan):
    """Makes later file requests follow PLAN, counting from nought again (for a caller that serves
    several runs from one process)."""
    with _faults_lock:
        _faults[:] = [DownloadFaults(plan)]


def _first_byte(status, headers):
    """(first byte, whole length) of a file answer's body, from its Content-Range when partial."""
    for name, value in headers:
        if status == 206 and name == "Content-Range":
            first, whole = re.fullmatch(r"bytes (\d+)-\d+/(\d+)", value).group(1, 2)
            return int(first), int(whole)
    return 0, None


class Handler(file_handler.Handler):
    def _log(self, **entry):
        line = json.dumps(dict(time=time.time(), method=self.command, path=self.path, **entry))
        with _log_lock:
            print(line, file=sys.stderr, flush=True)
            log = os.environ.get("VEMO_PUBLISHER_LOG")
            if log:
                with open(log, "a") as f:
                    f.write(line + "\n")

    def _reply(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0))).decode("latin-1")
        match = re.fullmatch(r"(?:/scenario/([\w-]+))?" + re.escape(PACKAGE_PATH), self.path)
        if not match:
            self._log(body=body, answer=404)
            return self._reply(404, "text/plain", b"not found")
        problems = check_form(body, os.environ.get("VEMO_PUBLISHER_KEY", TEST_KEY))
        content_type = self.headers.get("Content-Type", "")
        if content_type != "application/x-www-form-urlencoded":
            problems.append("content type %r" % content_type)
        self._log(body=body, signature_ok="bad signature" not in problems, problems=problems)
        if problems:
            answer = json.dumps({"code": 403, "msg": "; ".join(problems)}).encode()
            return self._reply(403, "application/json", answer)
        scenario = match.group(1) or os.environ.get("VEMO_PUBLISHER_SCENARIO", "install")
        base = "%s://%s" % ("https" if hasattr(self.connection, "getpeercert") else "http", self.headers["Host"])
        self._reply(*package_answer(scenario, base))

    def do_GET(self):
        self._answered, self._sent, self._cut, self._kind = 404, 0, False, None
        requested = self.path
        if not self.path.startswith("/files/"):
            self._send(404, b"not found")
        else:
            self._kind = download_faults().next_request(self.path)
            if self._kind == ERROR:
                self._send(503, b"<html><body><h1>503 Service Unavailable</h1></body></html>")
            else:
                self.path = self.path[len("/files"):]
                super().do_GET()
        self.path = requested
        self._log(range=self.headers.get("Range"), answered=self._answered, sent=self._sent, cut=self._cut)

    def _send(self, status, body, headers=()):
        """Answers like the file handler, cutting a file's body where the download faults say; the
        length announced stays the whole body's."""
        self._answered = status
        announced = len(body)
        if status in (200, 206) and self._kind == BODY:
            first, whole = _first_byte(status, headers)
            body = body[: download_faults().body_end(first, whole or announced) - first]
            self._cut = len(body) < announced
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(announced))
        self.end_headers()
        if self.command == "HEAD":
            return
        try:
            self.wfile.write(body)
            self.wfile.flush()
            self._sent = len(body)
        except ConnectionError:
            pass  # a size probe reads the headers only and may hang up before the body

    do_HEAD = do_GET

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=8480)
    parser.add_argument("--files")
    parser.add_argument("--scenario")
    parser.add_argument("--download", help="download faults, e.g. cuts=3,errors=1")
    parser.add_argument("--log")
    args = parser.parse_args()
    for name, value in (("FILES", args.files), ("SCENARIO", args.scenario), ("LOG", args.log),
                        ("DOWNLOAD", args.download)):
        if value:
            os.environ["VEMO_PUBLISHER_" + name] = os.path.abspath(value) if name in ("FILES", "LOG") else value
    if args.files:
        os.environ["VEMO_TEST_SERVE_DIR"] = os.path.abspath(args.files)
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("stand-in publisher on http://127.0.0.1:%d" % args.port, file=sys.stderr, flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
