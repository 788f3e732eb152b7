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
Every line holds "arrival", the request's place in the order requests came in: a short answer may
be logged before a longer one that came first, so readers order the lines by it (read_log).
GET /files/slow/<name> and /files/held/<name> serve the same file, after its size probe, in fifty
pieces a few hundredths of a second apart, or only its first half and then nothing while the
connection stays open (logged at once with "holding": true). The scenarios "install-slow" and
"install-held" answer "install" with those addresses. The scenario "drip" answers "install" one
byte every half second (faster than any stall limit notices, slower than a real answer ever comes),
until the client hangs up; "hang-up" closes the connection without an answer; "failure-chinese" answers
a failure whose "msg" is Chinese text in UTF-8. GET /pay/<anything> answers a small HTML page (the game's pay page).
Control, for a program that cannot set the environment of the running publisher:
GET /control/scenario?name=NAME makes NAME the default scenario, forgets the requests so far and
counts the download faults from nought again; GET /control/requests answers the requests since then,
as a JSON list of their log entries.

Environment: VEMO_PUBLISHER_KEY (signing key, default the tests' key), VEMO_PUBLISHER_VERSION (the
"version_name" answered, default "1.0.0.1"), VEMO_PUBLISHER_FILES, VEMO_PUBLISHER_DOWNLOAD, VEMO_PUBLISHER_LOG.
"""
import argparse
import hashlib
import json
import os
import re
import select
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import file_handler  # noqa: E402
from download_faults import BODY, ERROR, PROBE, DownloadFaults  # noqa: E402

TEST_KEY = "vemoland-stand-in-signing-key-32"
PACKAGE_PATH = "/api/Package/getPalvoPackage"
_log_lock = threading.Lock()
_faults = []
_faults_lock = threading.Lock()
_state = {"scenario": None, "requests": [], "arrivals": 0}  # set and read under _log_lock
SLOW_PIECES = 50
SLOW_PAUSE_S = 0.04
HELD_LIMIT_S = 120
DRIP_PAUSE_S = 0.5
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
        "install-slow": (200, {"code": 0, "msg": "ok", "data": dict(data, package_link=base + "/files/slow/vemo.7z")}),
        "install-held": (200, {"code": 0, "msg": "ok", "data": dict(data, package_link=base + "/files/held/vemo.7z")}),
        "update": (200, {"code": 0, "msg": "ok", "data": dict(data, is_allow_update=1)}),
        "nothing-new": (200, {"code": 0, "msg": "ok", "data": data}),
        "failure": (200, {"code": 1001, "msg": "package unavailable"}),
        "string-code": (200, {"code": "0", "data": data}),
        "no-code": (200, {"data": data}),
        "status-500": (500, {"code": 0, "msg": "ok", "data": data}),
    }
    if scenario == "failure-chinese":
        # The publisher's own text in UTF-8 as it stands, not escaped.
        answer = {"code": 1001, "msg": "\u6e38\u620f\u7ef4\u62a4\u4e2d\uff0c\u8bf7\u7a0d\u540e\u518d\u8bd5"}
        return 200, "application/json; charset=utf-8", json.dumps(answer, ensure_ascii=False).encode()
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


def read_log(path):
    """The entries of a log file, in the order their requests came in."""
    with open(path, encoding="utf-8") as f:
        return _in_arrival_order(json.loads(line) for line in f if line.strip())


def _in_arrival_order(entries):
    return sorted(entries, key=lambda entry: entry["arrival"])


class Handler(file_handler.Handler):
    def parse_request(self):
        with _log_lock:
            _state["arrivals"] += 1
            self._arrival = _state["arrivals"]
        return super().parse_request()

    def _log(self, **entry):
        entry = dict(time=time.time(), method=self.command, path=self.path, arrival=self._arrival, **entry)
        line = json.dumps(entry)
        with _log_lock:
            _state["requests"].append(entry)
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

    def _reply_dripping(self, status, content_type, body):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        try:
            for i in range(len(body)):
                time.sleep(DRIP_PAUSE_S)
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
        except ConnectionError:
            pass  # the client gave up
        self.close_connection = True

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
        with _log_lock:
            chosen = _state["scenario"]
        scenario = match.group(1) or chosen or os.environ.get("VEMO_PUBLISHER_SCENARIO", "install")
        base = "%s://%s" % ("https" if hasattr(self.connection, "getpeercert") else "http", self.headers["Host"])
        if scenario == "drip":
            return self._reply_dripping(*package_answer("install", base))
        if scenario == "hang-up":
            self.close_connection = True
            return  # no answer at all

        self._reply(*package_answer(scenario, base))

    def do_GET(self):
        if self.path.startswith("/control/"):
            return self._control()
        self._answered, self._sent, self._cut, self._kind, self._pace = 404, 0, False, None, None
        requested = self.path
        if self.path.startswith("/pay/"):
            self._send(200, b"<html><head><title>pay</title></head><body>pay page</body></html>",
                       [("Content-Type", "text/html")])
        elif not self.path.startswith("/files/"):
            self._send(404, b"not found")
        else:
            for pace in ("slow", "held"):
                if self.path.startswith("/files/%s/" % pace):
                    self._pace = pace
                    self.path = "/files" + self.path[len("/files/") + len(pace):]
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
            if self._pace and self._kind != PROBE:
                return self._send_paced(body)
            self.wfile.write(body)
            self.wfile.flush()
            self._sent = len(body)
        except ConnectionError:
            pass  # a size probe reads the headers only and may hang up before the body

    do_HEAD = do_GET

    def _send_paced(self, body):
        if self._pace == "slow":
            piece = max(1, -(-len(body) // SLOW_PIECES))
            for start in range(0, len(body), piece):
                if start:
                    time.sleep(SLOW_PAUSE_S)
                self.wfile.write(body[start:start + piece])
                self.wfile.flush()
                self._sent += len(body[start:start + piece])
            return
        self.wfile.write(body[: len(body) // 2])
        self.wfile.flush()
        self._sent = len(body) // 2
        self._log(range=self.headers.get("Range"), holding=True)
        self._hold()

    def _hold(self):
        """Waits, sending nothing, until the client has gone or the limit has passed."""
        deadline = time.time() + HELD_LIMIT_S
        while time.time() < deadline:
            readable, _, _ = select.select([self.connection], [], [], 0.5)
            if readable and not self.connection.recv(4096, socket.MSG_PEEK):
                break
        self.close_connection = True

    def _control(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path == "/control/scenario":
            name = urllib.parse.parse_qs(url.query).get("name", [""])[0]
            with _log_lock:
                _state.update(scenario=name or None, requests=[])
            plan_download_faults(os.environ.get("VEMO_PUBLISHER_DOWNLOAD", ""))
            return self._reply(200, "text/plain", b"ok\n")
        if url.path == "/control/requests":
            with _log_lock:
                listing = json.dumps(_in_arrival_order(_state["requests"])).encode()
            return self._reply(200, "application/json", listing)
        self._reply(404, "text/plain", b"no such control\n")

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
