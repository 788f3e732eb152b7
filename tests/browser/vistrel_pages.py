"""Pages for the browser module's tests. Each page's call block is what its script would do. Pages
that stand for another site are asked for under the host name "localhost" instead of 127.0.0.1;
/headers.html reports the module's request headers as they arrived on the wire."""
from http.server import BaseHTTPRequestHandler
from urllib.parse import parse_qs, urlsplit

MODULE_HEADERS = ["Access-Control-Allow-Origin", "cefVersion", "version", "guid", "zcid", "channel", "product"]


def calls_page(*lines):
    block = "\n".join(lines)
    return ("<html><body><script type=\"text/x-page-calls\">\n%s\n</script></body></html>" % block).encode()


def quoted(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


def header_report(h):
    return ["external.Cef_Function(%s)" % quoted(name + "=" + "|".join(h.headers.get_all(name) or []))
            for name in MODULE_HEADERS]


def popup_lines(h, query):
    oauth = query.get("oauth", [""])[0]
    # The sign-in address with backslashes for slashes and another host after "@": libcurl fetches
    # that host, so it is no sign-in page.
    disguised = oauth.replace("/", "\\").replace("https:\\\\", "https://", 1) + "@localhost:%d/" % h.server.server_port
    return ["window.open(%s)" % quoted(oauth + "?client=7"),
            "window.open(%s)" % quoted("https://other.invalid/?next=" + oauth),
            "window.open('https://other.invalid/\\u9875\\u9762')",
            "window.open(%s)" % quoted(disguised),
            "window.open(%s)" % quoted(oauth + "X"),
            "external.Cef_Function('popups asked')"]


def other_host(h, path):
    return "http://localhost:%d%s" % (h.server.server_port, path)


# A page calls `report` for the test host's page calls (CallJSFunction); each page makes it.
REPORT = "window.report = external.Cef_Function"

PAGES = {
    "/plain.html": lambda h, q: calls_page(REPORT),
    "/keys.html": lambda h, q: calls_page(REPORT, "external.Cef_Function(Object.keys(external).join(','))",
                                          "frame('/keys-child.html')"),
    "/keys-child.html": lambda h, q: calls_page("external.CefOderRequest(Object.keys(window.external).join(','))"),
    "/arguments.html": lambda h, q: calls_page(
        REPORT,
        "external.Cef_Function('{\"funcation_name\":\"CefOpenGame\",\"token\":\"t\"}')",
        "external.Cef_Function(42)",
        "external.Cef_Function()",
        "external.Cef_Function('first', 'second')",
        "external.Cef_Function(1.5)",
        "external.Cef_Function(7)",
        "external.Cef_Function(true)",
        "external.Cef_Function(null)",
        "external.Cef_Function('caf\\u00e9 \\u6e38\\u620f')",
        "external.CefOderRequest('order')",
        "external.Cef_Function('last')"),
    "/sender.html": lambda h, q: calls_page(REPORT, "external.Cef_Function('main')",
                                            "frame(%s)" % quoted(other_host(h, "/sender-other.html"))),
    "/sender-other.html": lambda h, q: calls_page(
        "external.Cef_Function('from another site')", "external.CefOderRequest('from another site')",
        "frame(%s)" % quoted("http://127.0.0.1:%d/sender-back.html" % h.server.server_port)),
    "/sender-back.html": lambda h, q: calls_page("external.Cef_Function('back on the allowed host')"),
    # The allowed host's address before "@" is a user name: the page would come from localhost.
    "/disguised-frame.html": lambda h, q: calls_page(
        REPORT, "frame(%s)" % quoted("http://127.0.0.1:%d\\x@localhost:%d/sender-other.html"
                                     % (h.server.server_port, h.server.server_port)),
        "frame('/sender-back.html')"),
    "/sender-repeats.html": lambda h, q: calls_page(
        REPORT, "frame(%s)" % quoted(other_host(h, "/repeats-other.html"))),
    "/repeats-other.html": lambda h, q: calls_page(
        *(["external.Cef_Function('again')"] * 5),
        "frame(%s)" % quoted("http://127.0.0.1:%d/sender-back.html" % h.server.server_port)),
    # Shown as the browser's own page on a host that is not allowed (localhost).
    "/own-host.html": lambda h, q: calls_page(
        "external.Cef_Function('{\"funcation_name\":\"CefOpenGame\",\"token\":\"t\"}')",
        "external.Cef_Function(%s)" % quoted('{"funcation_name":"CefOpenWebGame","token":"t","url":"%s"}'
                                             % other_host(h, "/plain.html")),
        "external.CefOderRequest('order')",
        "external.Cef_Function('not JSON')",
        "external.Cef_Function('{\"funcation_name\":\"CefMouseMove\"}')"),
    "/popups.html": lambda h, q: calls_page(REPORT, *popup_lines(h, q)),
    "/headers.html": lambda h, q: calls_page(REPORT, *header_report(h)),
    "/frames.html": lambda h, q: calls_page(REPORT, "frame('/frames-child.html')"),
    "/frames-child.html": lambda h, q: calls_page("external.Cef_Function('child loaded')"),
    "/slow.html": lambda h, q: calls_page(REPORT, "external.Cef_Function('pausing')", "pause(60000)",
                                          "external.Cef_Function('never')"),
}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = urlsplit(self.path)
        page = PAGES.get(parts.path)
        body = page(self, parse_qs(parts.query)) if page else b"not found"
        self.send_response(200 if page else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
