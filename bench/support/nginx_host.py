"""A static file host for the benchmarks: Debian's nginx on 127.0.0.1 with sendfile, run as a child of
the benchmark with its configuration, logs, pid file and temporary folders all inside one folder of
the benchmark's own, so nothing under the system's nginx paths is read or written.

    with NginxHost(files_folder, work_folder) as host:
        host.url  # "http://127.0.0.1:PORT", serving files_folder at its root
"""
import grp
import os
import pwd
import shutil
import socket
import subprocess
import time

CONFIG = """\
daemon off;
master_process on;
worker_processes 1;
user {user} {group};
pid {prefix}/nginx.pid;
error_log {prefix}/error.log warn;
events {{ worker_connections 64; }}
http {{
    access_log off;
    sendfile on;
    tcp_nopush on;
    keepalive_timeout 5;
    default_type application/octet-stream;
    types {{ }}
    client_body_temp_path {prefix}/client_body;
    proxy_temp_path {prefix}/proxy;
    fastcgi_temp_path {prefix}/fastcgi;
    uwsgi_temp_path {prefix}/uwsgi;
    scgi_temp_path {prefix}/scgi;
    server {{
        listen 127.0.0.1:{port};
        root {root};
    }}
}}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def answers(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=0.2):
            return True
    except OSError:
        return False


class NginxHost:
    def __init__(self, root, work):
        self.root = os.path.abspath(root)
        self.prefix = os.path.join(os.path.abspath(work), "nginx")
        self.process = None
        self.url = None

    def __enter__(self):
        binary = shutil.which("nginx") or "/usr/sbin/nginx"
        if not os.path.exists(binary):
            raise SystemExit("nginx is missing: run tools/packages.sh as root")
        os.makedirs(self.prefix, exist_ok=True)
        # A port taken between the probe and nginx's bind makes nginx end at once: take another.
        for _ in range(5):
            port = free_port()
            self.process = subprocess.Popen(
                [binary, "-p", self.prefix, "-e", os.path.join(self.prefix, "error.log"), "-c", self._config(port)],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if self._wait_ready(port):
                self.url = "http://127.0.0.1:%d" % port
                return self
        raise SystemExit("nginx did not start; see %s/error.log" % self.prefix)

    def __exit__(self, *exc):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)

    def _config(self, port):
        # The workers read the served files as the user who made them, not as nginx's usual account.
        user = pwd.getpwuid(os.getuid()).pw_name
        group = grp.getgrgid(os.getgid()).gr_name
        path = os.path.join(self.prefix, "nginx.conf")
        with open(path, "w") as f:
            f.write(CONFIG.format(user=user, group=group, prefix=self.prefix, port=port, root=self.root))
        return path

    def _wait_ready(self, port):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            if answers(port):
                return True
            time.sleep(0.05)
        self.process.terminate()
        return False
