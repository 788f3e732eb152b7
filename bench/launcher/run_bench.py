#!/usr/bin/env python3
"""run_bench.py [BUILD]: the launcher's download and unpack against the Linux tools, one run each.

BUILD is the x86_64 build folder (default build/x86_64). Prints four ratios:
  download   the launcher's downloader vs `curl` on the same loopback server and 512 MB file (target >= 0.95)
  unpack     our extraction under Wine vs `7zz x` of the same 200 MB archive (target >= 0.8)
  memory     peak working set during a 1 GB download minus the idle one (target <= 32 MB)
  refetch    bytes fetched again after interruptions, beyond what was written (target 0)
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
from http.server import ThreadingHTTPServer

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
MB = 1 << 20


def windows(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def make_file(path, size):
    with open(path, "wb") as f:
        for _ in range(size // (16 * MB)):
            f.write(os.urandom(16 * MB))


def serve(folder):
    os.environ["VEMO_TEST_SERVE_DIR"] = folder
    import package_host_handler
    server = ThreadingHTTPServer(("127.0.0.1", 0), package_host_handler.Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return "http://127.0.0.1:%d" % server.server_port


def bench(build, *args):
    runner = [os.path.join(ROOT, "tools", "wine", "run.sh"), os.path.join(build, "wine", "prefix"), "x86_64"]
    out = subprocess.run(runner + [os.path.join(build, "bin", "launcher_bench.exe"), *args],
                         check=True, capture_output=True, text=True).stdout
    return dict(item.split("=") for item in out.split())


def timed(command):
    start = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.monotonic() - start


def download_ratio(build, work, url):
    curl = timed(["curl", "-s", "-o", os.path.join(work, "curl.bin"), url + "/ok/p512.bin"])
    ours = float(bench(build, "download", url + "/ok/p512.bin", windows(os.path.join(work, "ours.bin")))["seconds"])
    return curl / ours


def plugin_path(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("VEMO_7ZIP_PLUGIN:"):
                return windows(line.split("=", 1)[1].strip())
    raise SystemExit("no VEMO_7ZIP_PLUGIN in the build's cache")


def unpack_ratio(build, work):
    tree = os.path.join(work, "tree")
    rng = random.Random(3)
    for i in range(40):
        os.makedirs(os.path.join(tree, "d%d" % (i % 8)), exist_ok=True)
        with open(os.path.join(tree, "d%d" % (i % 8), "f%d.bin" % i), "wb") as f:
            f.write(os.urandom(2 * MB) if i % 2 else bytes(rng.getrandbits(4) for _ in range(64 * 1024)) * 48)
    archive = os.path.join(work, "a200.7z")
    subprocess.run(["7zz", "a", "-bd", "-bso0", "-bsp0", archive, "."], cwd=tree, check=True)
    native = timed(["7zz", "x", "-bd", "-bso0", "-bsp0", "-o" + os.path.join(work, "x7zz"), archive])
    ours = float(bench(build, "unpack", windows(archive), windows(os.path.join(work, "xours")), plugin_path(build))["seconds"])
    return native / ours


def memory_growth(build, work, url):
    result = bench(build, "download", url + "/ok/p1024.bin", windows(os.path.join(work, "big.bin")))
    return (int(result["peak_ws"]) - int(result["idle_ws"])) / MB


def refetched(build, work, url, files):
    size = os.path.getsize(os.path.join(files, "p20.bin"))
    cut = 3 * MB + 17
    bench(build, "download", url + "/cut/%d/p20.bin" % cut, windows(os.path.join(work, "cut.bin")))
    listing = urllib.request.urlopen(url + "/_requests").read().decode().splitlines()
    attempts = [line.split(" ", 1)[1] for line in listing if line.startswith("/cut/")][1:]  # after the size probe
    starts = [int(r[len("bytes="):-1]) if r.startswith("bytes=") else 0 for r in attempts]
    return sum(min(cut, size - start) for start in starts) - size


def main(build):
    work = tempfile.mkdtemp(prefix="vemo_bench_")
    files = os.path.join(work, "served")
    os.makedirs(files)
    try:
        for name, size in (("p512.bin", 512 * MB), ("p1024.bin", 1024 * MB), ("p20.bin", 20 * MB)):
            make_file(os.path.join(files, name), size)
        url = serve(files)
        print("download ratio (ours/curl throughput): %.2f" % download_ratio(build, work, url))
        print("unpack ratio (ours/7zz throughput):    %.2f" % unpack_ratio(build, work))
        print("memory growth during 1 GB download:    %.1f MB" % memory_growth(build, work, url))
        print("bytes fetched again after cuts:        %d" % refetched(build, work, url, files))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "x86_64")))
