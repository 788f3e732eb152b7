"""Pages for the engine tests. Each page's call block is what its script would do; /echo-headers
writes the request header the test's request handler added into a call, so the test sees what
went out on the wire. /redirect-to-user redirects to an address that puts a user name before "@"
("127.0.0.2:PORT\\x"; the host after it is this server again)."""
from http.server import BaseHTTPRequestHandler


def calls_page(*lines):
    block = "\n".join(lines)
    return ("<html><body><script type=\"text/x-page-calls\">\n%s\n</script></body></html>" % block).encode()


def quoted(text):
    return "'" + text.replace("\\", "\\\\").replace("'", "\\'") + "'"


PAGES = {
    "/calls.html": lambda h: calls_page("external.Report('first')",
                                        "external.Report('second \"quoted\" \\u4f60\\u597d')"),
    "/echo-headers": lambda h: calls_page("external.Report(%s)" % quoted(h.headers.get("X-Engine-Test", "<none>")),
                                          "external.Report(%s)" % quoted(str(len(h.headers.get_all("version") or [])))),
    "/popup.html": lambda h: calls_page("window.open('/opened.html')"),
    "/popup-written.html": lambda h: calls_page(
        "window.open('HTTP://127.0.0.1:%d/dir/../opened.html')" % h.server.server_port),
    "/echo-host": lambda h: calls_page("external.Report(%s)" % quoted(h.headers.get("Host", "<none>"))),
    "/opened.html": lambda h: calls_page("external.Report('opened')"),
    "/frames.html": lambda h: calls_page("frame('/child.html')"),
    "/child.html": lambda h: calls_page("external.Report('child')"),
    "/plain.html": lambda h: b"<html><body>no calls</body></html>",
    "/typed.html": lambda h: calls_page("window.report = external.Report",
                                        "report('global', 7, 1.5, true, null, Object.keys(window.external).join('+'))"),
    "/slow.html": lambda h: calls_page("external.Report('pausing')", "pause(60000)", "external.Report('never')"),
}


REDIRECTS = {
    "/redirect-to-calls": lambda h: "/calls.html",
    "/redirect-to-user": lambda h: "http://127.0.0.2:%d\\x@127.0.0.1:%d/calls.html" % (h.server.server_port,
                                                                                   h.server.server_port),
}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        redirect = REDIRECTS.get(self.path)
        if redirect:
            self.send_response(302)
            self.send_header("Location", redirect(self))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        page = PAGES.get(self.path.split("?")[0])
        body = page(self) if page else b"not found"
        self.send_response(200 if page else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
