"""A test certificate authority and a server certificate for localhost and 127.0.0.1, made once with
the openssl command and kept in VEMO_TEST_TLS_DIR (default: a folder under the system's temp folder)."""
import collections
import fcntl
import os
import subprocess
import tempfile

Tls = collections.namedtuple("Tls", "ca_cert server_cert server_key wrong_ca_cert")


def _openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _make_ca(folder, name):
    key, cert = os.path.join(folder, name + ".key"), os.path.join(folder, name + ".pem")
    _openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "3650", "-subj", "/CN=" + name,
             "-keyout", key, "-out", cert,
             "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, cert


def _make(folder):
    ca_key, ca_cert = _make_ca(folder, "vemoland-test-ca")
    _make_ca(folder, "vemoland-wrong-ca")
    key, csr = os.path.join(folder, "server.key"), os.path.join(folder, "server.csr")
    ext = os.path.join(folder, "server.ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\n")
    _openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout", key, "-out", csr)
    _openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial", "-days", "3650",
             "-extfile", ext, "-out", os.path.join(folder, "server.pem"))


def ensure():
    folder = os.environ.get("VEMO_TEST_TLS_DIR") or os.path.join(tempfile.gettempdir(), "vemoland-test-tls")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, ".lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(os.path.join(folder, "ready")):
            _make(folder)
            open(os.path.join(folder, "ready"), "w").close()
    return Tls(*(os.path.join(folder, n) for n in
                 ("vemoland-test-ca.pem", "server.pem", "server.key", "vemoland-wrong-ca.pem")))
