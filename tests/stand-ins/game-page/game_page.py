#!/usr/bin/env python3
"""The game centre's game page, as the classic game loader asks for it: /client/index/vemo.

The page carries a block of page calls (see platform/pagescript) that makes its requests
through external.g_callCppFunc. Which requests depends on the query's "qzext" value:

  (any other)    "open_game" without a token of its own: the loader's token is used
  page-token     "open_game" with a token and extra data of its own
  close          "close_wnd"
  zero-token     "open_game" with a token holding a zero character, then "close_wnd"
  foreign-frame  a frame of another host (127.0.0.1 in place of localhost) asks for "open_game"
                 with its own token, then the page asks for "close_wnd"
  window-open    window.open to an http and a file: address, then "close_wnd"
  idle           no request at all: the loader's window stays open with the page shown

It runs as the handler of tests/support/with_server.py (its `Handler`); a loader built for tests
finds it on the build's fixed HTTPS port (VEMO_TEST_HTTPS_PORT).
"""
import json
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlsplit

PAGE_TOKEN = 'page token "quoted"'
PAGE_QZEXT = "page+ext/=="
FOREIGN_TOKEN = "foreign token"


def request(name, **members):
    text = json.dumps(dict(funcation_name=name, **members), separators=(",", ":"))
    return "external.g_callCppFunc('%s')" % text.replace("\\", "\\\\").replace("'", "\\'")


def page(*calls):
    return ('<html><head><title>Vemoland</title></head><body>\n<script type="text/x-page-calls">\n'
            + "\n".join(calls) + "\n</script>\n</body></html>\n")


def game_page(variant, host):
    if variant == "page-token":
        return page(request("open_game", token=PAGE_TOKEN, qzext=PAGE_QZEXT))
    if variant == "close":
        return page(request("close_wnd"))
    if variant == "zero-token":
        return page(request("open_game", token="zero\u0000--winid=1", qzext="x"), request("close_wnd"))
    if variant == "foreign-frame":
        foreign = "https://" + host.replace("localhost", "127.0.0.1") + "/client/foreign"
        # The pause lets the frame make its request before the page closes the loader.
        return page("frame('%s')" % foreign, "pause(1500)", request("close_wnd"))
    if variant == "idle":
        return page()
    if variant == "window-open":
        return page("window.open('http://127.0.0.1:9/help.html')", "window.open('file:///C:/windows/win.ini')",
                    request("close_wnd"))
    return page(request("open_game"))


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        address = urlsplit(self.path)
        host = self.headers.get("Host", "localhost")
        if address.path == "/client/index/vemo":
            variant = parse_qs(address.query).get("qzext", [""])[0]
            body = game_page(variant, host)
        elif address.path == "/client/foreign":
            body = page(request("open_game", token=FOREIGN_TOKEN))
        else:
            self.send_error(404)
            return
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
