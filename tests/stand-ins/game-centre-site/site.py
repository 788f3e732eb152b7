#!/usr/bin/env python3
"""Loopback stand-in of the game centre's web site, as the web game client sees it.

    site.py [--port N] [--scenario NAME] [--token TOKEN] [--daemon PIDFILE]
    site.py --stop PIDFILE

With --daemon it serves in the background and returns once it listens (for a test fixture that
starts it before the tests and stops it with --stop after them).

Serves on 127.0.0.1 (port 0: any free port, printed on stdout as "port N"):
  /Zarnclient/index-v2.html   the sign-in page; its page-call block (what the page's script would
                              call on `external`) depends on the scenario, below
  /game/web.html              the web game page that the framed game window shows
  /popup.html                 a page that the sign-in page opens as a pop-up
  /pay.html                   the pay page that the launcher's pay window shows when the game asks
  /control/scenario?name=N[&token=T]   picks the scenario (and the token) for later sign-in pages
  /control/requests           the paths requested so far (control requests left out), as JSON
Every request is also logged as one JSON line on stderr. The token is made up by the tests.

Scenarios of the sign-in page:
  stay        no calls: the page just shows
  open-game   requests the client must ignore (not JSON, wrong letter case, no token, a token that is
              no text, an empty token, a token holding a zero character, an unknown name), then
              "CefOpenGame" with the token
  open-game-twice   "CefOpenGame" twice in a row (qzext "first", then "second")
  web-game    "CefOpenWebGame" without a token (ignored), with the token and a game page on another
              host (refused, twice: once as written, once with this host's name before "@"), then
              with the token and the game page
  popup       three pop-ups: a page of the site, a file address and an unknown scheme
"""
import argparse
import json
import os
import signal
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

DEFAULT_TOKEN = "made-up-token"


def call(name, payload):
    """One page-call line: external.NAME('<payload>'), the payload a text or an object sent as JSON."""
    text = payload if isinstance(payload, str) else json.dumps(payload, ensure_ascii=False)
    return "external.%s('%s')" % (name, text.replace("\\", "\\\\").replace("'", "\\'"))


def sign_in_calls(scenario, token, site):
    game_url = site + "/game/web.html"
    if scenario == "stay":
        return []
    if scenario == "open-game":
        # Requests that must do nothing come first; only the last one starts the loader. The pause
        # lets the window show first (it shows 400 ms after the page has loaded).
        return [
            "pause(1500)",
            call("Cef_Function", "CefOpenGame"),
            call("Cef_Function", {"funcation_name": "cefopengame", "token": token}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "qzext": "x"}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": 5, "qzext": "x"}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": "", "qzext": "x"}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": "zero\u0000cut", "qzext": "x"}),
            call("Cef_Function", {"funcation_name": "NoSuchCall", "token": token}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": token, "url": game_url}),
        ]
    if scenario == "open-game-twice":
        return [
            "pause(1500)",
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": token, "qzext": "first"}),
            call("Cef_Function", {"funcation_name": "CefOpenGame", "token": token, "qzext": "second"}),
        ]
    if scenario == "web-game":
        # Game pages elsewhere: on another host, and on that host with this one's name before "@".
        port = site.rsplit(":", 1)[1]
        elsewhere = "http://localhost:%s/game/elsewhere.html" % port
        disguised = "http://127.0.0.1:%s\\x@localhost:%s/game/elsewhere.html" % (port, port)
        return [
            "pause(600)",
            call("Cef_Function", {"funcation_name": "CefOpenWebGame", "url": game_url}),
            call("Cef_Function", {"funcation_name": "CefOpenWebGame", "token": token, "url": elsewhere}),
            call("Cef_Function", {"funcation_name": "CefOpenWebGame", "token": token, "url": disguised}),
            call("Cef_Function", {"funcation_name": "CefOpenWebGame", "token": token, "url": game_url}),
        ]
    if scenario == "popup":
        return [
            "window.open('%s/popup.html')" % site,
            "window.open('file:///C:/windows/win.ini')",
            "window.open('vemo-unknown:run')",
        ]
    raise ValueError(scenario)


SCENARIOS = ("stay", "open-game", "open-game-twice", "web-game", "popup")


def page(title, calls):
    block = ""
    if calls:
        block = '<script type="text/x-page-calls">\n%s\n</script>\n' % "\n".join(calls)
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title></head>\n<body>\n%s</body></html>\n" % (
        title, block)


class Handler(BaseHTTPRequestHandler):
    state = {"scenario": "stay", "token": DEFAULT_TOKEN, "requests": []}
    lock = threading.Lock()

    def log_message(self, fmt, *args):
        pass

    def send_text(self, status, text, content_type="text/html; charset=utf-8"):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path.startswith("/control/"):
            return self.control(url.path, query)
        with self.lock:
            self.state["requests"].append(self.path)
            scenario, token = self.state["scenario"], self.state["token"]
        sys.stderr.write(json.dumps({"path": self.path, "scenario": scenario}) + "\n")
        site = "http://" + self.headers.get("Host", "127.0.0.1")
        if url.path == "/Zarnclient/index-v2.html":
            return self.send_text(200, page("sign-in", sign_in_calls(scenario, token, site)))
        if url.path in ("/game/web.html", "/game/elsewhere.html"):
            return self.send_text(200, page("web game", []))
        if url.path == "/popup.html":
            return self.send_text(200, page("pop-up", []))
        if url.path == "/pay.html":
            return self.send_text(200, page("pay", []))
        self.send_text(404, page("not found", []))

    def control(self, path, query):
        if path == "/control/scenario":
            name = query.get("name", [""])[0]
            if name not in SCENARIOS:
                return self.send_text(400, "unknown scenario\n", "text/plain")
            with self.lock:
                self.state["scenario"] = name
                self.state["token"] = query.get("token", [DEFAULT_TOKEN])[0]
                self.state["requests"] = []
            return self.send_text(200, "ok\n", "text/plain")
        if path == "/control/requests":
            with self.lock:
                return self.send_text(200, json.dumps(self.state["requests"]), "application/json")
        self.send_text(404, "no such control\n", "text/plain")


def stop(pidfile):
    """Ends the server that --daemon started with this pid file, if it still runs."""
    try:
        with open(pidfile) as f:
            pid = int(f.read().strip())
        os.kill(pid, signal.SIGTERM)
    except (OSError, ValueError):
        pass
    try:
        os.remove(pidfile)
    except OSError:
        pass


def daemonize(server, pidfile):
    """Serves in a child process; the parent returns once the pid is written. The socket listens
    before the fork, so the site answers as soon as this returns."""
    pid = os.fork()
    if pid:
        with open(pidfile, "w") as f:
            f.write("%d\n" % pid)
        os._exit(0)
    os.setsid()
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    server.serve_forever()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--scenario", choices=SCENARIOS, default="stay")
    parser.add_argument("--token", default=DEFAULT_TOKEN)
    parser.add_argument("--daemon", metavar="PIDFILE")
    parser.add_argument("--stop", metavar="PIDFILE")
    args = parser.parse_args()
    if args.stop:
        return stop(args.stop)
    Handler.state.update(scenario=args.scenario, token=args.token)
    if args.daemon:
        stop(args.daemon)  # one left over from a run that was not stopped
    ThreadingHTTPServer.allow_reuse_address = True
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("port %d" % server.server_port, flush=True)
    if args.daemon:
        return daemonize(server, args.daemon)
    server.serve_forever()


if __name__ == "__main__":
    main()
