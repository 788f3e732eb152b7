#!/usr/bin/env python3
"""with_server.py HANDLER_SCRIPT -- COMMAND...: runs COMMAND while HANDLER_SCRIPT's handler is served.

The handler (the script's `Handler`, a BaseHTTPRequestHandler) is served on 127.0.0.1 over plain HTTP
and over HTTPS with a certificate from a test CA. COMMAND learns where from the environment:
VEMO_TEST_HTTP_URL, VEMO_TEST_HTTPS_URL (host name "localhost", which the certificate names),
VEMO_TEST_CA_FILE (the test CA) and VEMO_TEST_WRONG_CA_FILE (a CA that signed nothing served here),
both as Windows paths for programs running under Wine. The exit code is COMMAND's.
VEMO_TEST_HTTPS_PORT and VEMO_TEST_HTTP_PORT, when set, are the HTTPS and the plain port to serve on
(for a program built to find its server there); otherwise both ports are free ones.
"""
import importlib.util
import os
import ssl
import subprocess
import sys
import threading
from http.server import ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_ca  # noqa: E402


def load_handler(path):
    spec = importlib.util.spec_from_file_location("handler_script", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.Handler


def serve(handler, tls_context=None, port=0):
    server = ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    if tls_context:
        server.socket = tls_context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        sys.exit(__doc__)
    handler = load_handler(argv[0])
    tls = test_ca.ensure()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(tls.server_cert, tls.server_key)
    plain = serve(handler, port=int(os.environ.get("VEMO_TEST_HTTP_PORT", "0")))
    secure = serve(handler, context, int(os.environ.get("VEMO_TEST_HTTPS_PORT", "0")))
    env = dict(os.environ)
    env["VEMO_TEST_HTTP_URL"] = "http://127.0.0.1:%d" % plain.server_port
    env["VEMO_TEST_HTTPS_URL"] = "https://localhost:%d" % secure.server_port
    env["VEMO_TEST_CA_FILE"] = windows_path(tls.ca_cert)
    env["VEMO_TEST_WRONG_CA_FILE"] = windows_path(tls.wrong_ca_cert)
    try:
        return subprocess.call(argv[2:], env=env)
    finally:
        plain.shutdown()
        secure.shutdown()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
