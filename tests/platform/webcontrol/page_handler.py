"""Pages for the web control's tests: plain pages, pages with call blocks, errors and a slow page.

Addresses that put a user name before "@" name another loopback address there, "127.0.0.2:PORT\\x",
while the host after it is this server: a control that fetched them would be seen here.
"""
import threading
from http.server import BaseHTTPRequestHandler

# /slow answers only once /fast was asked for, so a test can replace a navigation that is still loading.
fast_asked = threading.Event()

CALLS_PAGE = """<html><head><title>calls</title></head><body>
<script type="text/x-page-calls">
external.g_callCppFunc('{"funcation_name":"min_wnd"}')
pause(50)
external.g_callCppFunc("{\\"funcation_name\\":\\"open_game\\", \\"token\\":\\"t 1\\"}")
this line is malformed
external.g_callCppFunc('\\u6e38\\u620f \u6e38\u620f')
external.record('a', 'b')
</script>
</body></html>
"""

OPEN_PAGE = """<html><body><script type="text/x-page-calls">
window.open('http://127.0.0.1:9/help.html')
window.open('file:///C:/windows/win.ini')
window.open('vemo-custom:run?x=1')
window.open('relative/help.html')
external.record('done')
</script></body></html>
"""

NAVIGATING_PAGE = """<html><body><script type="text/x-page-calls">
external.navigate('/page.html')
external.record('must not run')
</script></body></html>
"""

FRAMED_PAGE = """<html><body><script type="text/x-page-calls">
frame('framed-child.html')
external.record('top')
</script></body></html>
"""

FRAME_CHILD_PAGE = """<html><body><script type="text/x-page-calls">
frame('page.html')
external.record('in frame')
</script></body></html>
"""

# A frame whose address puts a user name before "@", then an ordinary one whose call comes after it.
DISGUISED_FRAME_PAGE = """<html><body><script type="text/x-page-calls">
frame('http://127.0.0.2:%(port)d\\\\x@127.0.0.1:%(port)d/reached.html')
frame('framed-child.html')
</script></body></html>
"""


def reached_page(authorization):
    return """<html><body><script type="text/x-page-calls">
external.record('reached', '%s')
</script></body></html>
""" % (authorization or "no authorization").replace("'", "")


PAGES = {
    "/page.html": "<html><head><title>plain</title></head><body>hello</body></html>",
    "/calls.html": CALLS_PAGE,
    "/open.html": OPEN_PAGE,
    "/navigating.html": NAVIGATING_PAGE,
    "/framed.html": FRAMED_PAGE,
    "/framed-child.html": FRAME_CHILD_PAGE,
}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def _send(self, status, body, headers=()):
        data = body.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass  # the control gave up on this page

    def do_GET(self):
        path = self.path.split("?")[0]
        if path in PAGES:
            return self._send(200, PAGES[path])
        if path == "/redirect":
            return self._send(302, "", [("Location", "/page.html")])
        if path == "/redirect-to-user":
            port = self.server.server_port
            return self._send(302, "", [("Location", "http://127.0.0.2:%d\\x@127.0.0.1:%d/reached.html" % (port, port))])
        if path == "/redirect-to-file":
            return self._send(302, "", [("Location", "file:///C:/windows/win.ini")])
        if path == "/redirect-loop":
            return self._send(302, "", [("Location", "/redirect-loop")])
        if path == "/disguised-frame.html":
            return self._send(200, DISGUISED_FRAME_PAGE % {"port": self.server.server_port})
        if path == "/reached.html":
            return self._send(200, reached_page(self.headers.get("Authorization")))
        if path == "/fast":
            fast_asked.set()
            return self._send(200, "<html>fast</html>")
        if path == "/slow":
            fast_asked.wait(30)
            return self._send(200, "<html>slow</html>")
        return self._send(404, "<html>not here</html>")
