#!/usr/bin/env python3
"""run_bench.py [BUILD] [--rounds N]: the launcher's download and unpack against the Linux tools and
against a plain libcurl program of ours, each figure beside its target.

BUILD is the x86_64 build folder (default build/x86_64). The files are served by Debian's nginx on
127.0.0.1 with sendfile, started here in a folder of its own. Every download starts from an empty
target; one warm-up round is thrown away, then N (default 5) rounds run each side once, interleaved.
Every downloaded file is checked against the served one, size and SHA-256, right after it is timed, and
every extracted folder, both sides', against the archive's listing (each path and size) and the files
that were packed (SHA-256): a file that is not whole and identical ends the benchmark with "BENCHMARK
FAILED" and exit status 1, as a time for work that did not happen is no figure. Prints every round with
the load average beside it, then medians and spreads, and the ratios of the medians:
  download   the launcher's download vs `curl`, 512 MB, on two clocks (target >= 0.95 on each): in the
             program (curl's own time_total against the launcher's own clock around the transfer) and
             as whole processes (curl's against the launcher's program started with Wine, whose start
             and end it includes); the spread of the launcher's times on each clock (target <= 30%);
             and vs `curl_floor` (the same libcurl under the same Wine, nothing tuned), in the program
             (target >= 1.0)
  unpack     our extraction under Wine vs `7zz x` of the same 200 MB archive (target >= 0.8)
  memory     peak working set during a 1 GB download minus the idle one, worst of 3 (target <= 32 MB)
  refetch    bytes fetched again when the transfer is cut repeatedly (the project's cutting test host,
             not nginx, which cannot cut), and whether the file came out whole (target 0)
"""
import filecmp
import hashlib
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

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path[:0] = [os.path.join(ROOT, "bench", "support"), os.path.join(ROOT, "tests", "support")]
import rounds  # noqa: E402
import wine_program  # noqa: E402
from nginx_host import NginxHost  # noqa: E402
from wine_program import windows  # noqa: E402

MB = 1 << 20
# The download's figures: curl and the launcher each on two clocks, the floor on its own.
CURL_OWN = "curl (Linux), its time_total"
CURL_WHOLE = "curl (Linux), whole process"
LAUNCHER_OWN = "launcher (Wine), in program"
LAUNCHER_WHOLE = "launcher (Wine), whole process"
FLOOR = "libcurl floor (Wine)"


def make_file(path, size):
    with open(path, "wb") as f:
        for _ in range(size // (16 * MB)):
            f.write(os.urandom(16 * MB))


class Unverified(Exception):
    """A timed file is not the served one: the time measured nothing the benchmark means."""


def digest(path):
    with open(path, "rb") as f:
        return hashlib.file_digest(f, "sha256").hexdigest()


class Served:
    """The size and digest of each served file, taken once, that every downloaded copy must match."""

    def __init__(self, folder):
        self.folder = folder
        self.known = {}

    def check(self, name, path, who):
        source = os.path.join(self.folder, name)
        if name not in self.known:
            self.known[name] = (os.path.getsize(source), digest(source))
        size, expected = self.known[name]
        if not os.path.exists(path):
            raise Unverified("%s: %s is missing" % (who, path))
        held = os.path.getsize(path)
        if held != size:
            raise Unverified("%s: %s holds %d bytes, not the %d of %s" % (who, path, held, size, name))
        if digest(path) != expected:
            raise Unverified("%s: %s has all %d bytes of %s, but other ones" % (who, path, size, name))


def fresh(path):
    """An empty target: a file or folder left by an earlier run would be resumed or overwritten."""
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.exists(path):
        os.remove(path)
    return path


def timed(command):
    """The seconds from a process's start to its end, and what it printed."""
    start = time.monotonic()
    done = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True)
    return time.monotonic() - start, done.stdout


def listing(archive):
    """{path: size} of every file the archive holds, as its own listing gives them."""
    text = subprocess.run(["7zz", "l", "-slt", "-ba", archive], check=True, capture_output=True, text=True).stdout
    files = {}
    for block in text.split("\n\n"):
        entry = dict(line.split(" = ", 1) for line in block.splitlines() if " = " in line)
        # Attributes "D drwxr-xr-x" for a folder, "A -rw-r--r--" for a file.
        if entry and "D" not in entry.get("Attributes", "").split(" ")[0]:
            files[entry["Path"]] = int(entry["Size"])
    return files


class Packed:
    """The archive's files, each with its size from the archive's listing and its SHA-256 from the file
    that was packed; every extraction must hold exactly these."""

    def __init__(self, archive, tree):
        self.archive = archive
        self.expected = {}
        for path, size in listing(archive).items():
            source = os.path.join(tree, path)
            if os.path.getsize(source) != size:
                raise Unverified("the archive lists %s with %d bytes, not the %d packed" %
                                 (path, size, os.path.getsize(source)))
            self.expected[path] = (size, digest(source))

    def check(self, folder, who):
        found = {os.path.relpath(os.path.join(top, name), folder)
                 for top, _, names in os.walk(folder) for name in names}
        if found != set(self.expected):
            raise Unverified("%s: %s lacks %s and holds %s beyond the archive" %
                             (who, folder, sorted(set(self.expected) - found) or "nothing",
                              sorted(found - set(self.expected)) or "nothing"))
        for path, (size, expected) in sorted(self.expected.items()):
            held = os.path.join(folder, path)
            if os.path.getsize(held) != size:
                raise Unverified("%s: %s holds %d bytes, not the %d listed" % (who, held, os.path.getsize(held), size))
            if digest(held) != expected:
                raise Unverified("%s: %s has all %d bytes, but other ones than were packed" % (who, held, size))


class Bench:
    def __init__(self, build, work, served):
        self.build = build
        self.work = work
        self.served = served

    def program(self, name, *args):
        return wine_program.fields(wine_program.run(self.build, os.path.join(self.build, "bin", name), *args))

    def launcher(self, *args):
        return handled(self.program("launcher_bench.exe", *args), args)

    def launcher_whole(self, *args):
        """The launcher's fields, and the seconds of its whole process started with Wine."""
        output, seconds = wine_program.run_whole(self.build, os.path.join(self.build, "bin", "launcher_bench.exe"),
                                                 *args)
        return handled(wine_program.fields(output), args), seconds

    def output(self, name):
        """An empty target, with the disk's write-back of earlier runs done so that no side pays for another."""
        path = fresh(os.path.join(self.work, name))
        os.sync()
        return path

    def download_sides(self, url):
        name = url.rsplit("/", 1)[1]

        def curl():
            path = self.output("curl.bin")
            whole, total = timed(["curl", "-sS", "--fail", "-o", path, "-w", "%{time_total}", url])
            self.served.check(name, path, "curl (Linux)")
            return {CURL_OWN: float(total), CURL_WHOLE: whole}

        def launcher():
            path = self.output("launcher.bin")
            result, whole = self.launcher_whole("download", url, windows(path))
            self.served.check(name, path, "launcher (Wine)")
            return {LAUNCHER_OWN: float(result["seconds"]), LAUNCHER_WHOLE: whole}

        def floor():
            path = self.output("floor.bin")
            seconds = float(self.program("curl_floor.exe", url, windows(path))["seconds"])
            self.served.check(name, path, "libcurl floor (Wine)")
            return seconds

        return {"curl (Linux)": curl, "launcher (Wine)": launcher, FLOOR: floor}

    def unpack_sides(self, packed):
        plugin = plugin_path(self.build)
        archive = packed.archive

        def native():
            folder = self.output("x7zz")
            seconds, _ = timed(["7zz", "x", "-bd", "-bso0", "-bsp0", "-o" + folder, archive])
            packed.check(folder, "7zz (Linux)")
            return seconds

        def ours():
            folder = self.output("xours")
            seconds = float(self.launcher("unpack", windows(archive), windows(folder), plugin)["seconds"])
            packed.check(folder, "launcher (Wine)")
            return seconds

        return {"7zz (Linux)": native, "launcher (Wine)": ours}

    def memory_growth(self, url):
        worst = 0.0
        for _ in range(3):
            path = self.output("big.bin")
            result = self.launcher("download", url, windows(path))
            self.served.check(url.rsplit("/", 1)[1], path, "launcher (Wine), memory round")
            growth = (int(result["peak_ws"]) - int(result["idle_ws"])) / MB
            print("  1 GB in %.3f s, working set +%.1f MB   (%s)" % (float(result["seconds"]), growth, rounds.load()))
            worst = max(worst, growth)
        return worst

    def refetched(self, files):
        """Bytes fetched beyond the file's size when every answer is cut, and whether the file is whole."""
        os.environ["VEMO_TEST_SERVE_DIR"] = files
        import package_host_handler
        server = QuietServer(("127.0.0.1", 0), package_host_handler.Handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            url = "http://127.0.0.1:%d" % server.server_port
            source = os.path.join(files, "p20.bin")
            size = os.path.getsize(source)
            cut = 3 * MB + 17
            target = self.output("cut.bin")
            self.launcher("download", url + "/cut/%d/p20.bin" % cut, windows(target))
            listing = urllib.request.urlopen(url + "/_requests").read().decode().splitlines()
        finally:
            server.shutdown()
        attempts = [line.split(" ", 1)[1] for line in listing if line.startswith("/cut/")][1:]  # after the probe
        starts = [int(r[len("bytes="):-1]) if r.startswith("bytes=") else 0 for r in attempts]
        return sum(min(cut, size - start) for start in starts) - size, filecmp.cmp(source, target, shallow=False)


def handled(result, args):
    if int(result.get("bytes", 0)) == 0:
        raise RuntimeError("launcher_bench %s handled nothing" % args[0])
    return result


class QuietServer(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # The launcher's size probe reads only the headers and hangs up: a broken pipe is expected.
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def plugin_path(build):
    with open(os.path.join(build, "CMakeCache.txt")) as cache:
        for line in cache:
            if line.startswith("VEMO_7ZIP_PLUGIN:"):
                return windows(line.split("=", 1)[1].strip())
    raise SystemExit("no VEMO_7ZIP_PLUGIN in the build's cache")


def make_archive(work):
    tree = os.path.join(work, "tree")
    rng = random.Random(3)
    for i in range(40):
        os.makedirs(os.path.join(tree, "d%d" % (i % 8)), exist_ok=True)
        with open(os.path.join(tree, "d%d" % (i % 8), "f%d.bin" % i), "wb") as f:
            f.write(os.urandom(2 * MB) if i % 2 else bytes(rng.getrandbits(4) for _ in range(64 * 1024)) * 48)
    archive = os.path.join(work, "a200.7z")
    subprocess.run(["7zz", "a", "-bd", "-bso0", "-bsp0", archive, "."], cwd=tree, check=True)
    return Packed(archive, tree)


def print_round(label, seconds):
    sides = ", ".join("%s %.3f s" % (name, value) for name, value in seconds.items())
    print("  %-8s %s   (%s)" % (label, sides, rounds.load()), flush=True)


def print_sides(results):
    for name, seconds in results.items():
        print("  %-31s %s" % (name, rounds.summary(seconds)))
        print("  %-31s rounds: %s" % ("", rounds.each(seconds)))


def print_download_figures(results):
    """The launcher against curl on each clock, the spread of its times on each, and against the floor."""
    median = {name: rounds.median(seconds) for name, seconds in results.items()}
    print(rounds.figure("download vs curl, in program", median[CURL_OWN] / median[LAUNCHER_OWN], "x", 0.95))
    print(rounds.figure("download vs curl, whole processes", median[CURL_WHOLE] / median[LAUNCHER_WHOLE], "x", 0.95))
    print(rounds.figure("download spread, in program", rounds.spread(results[LAUNCHER_OWN]), "%", 30,
                        at_least=False, digits=0))
    print(rounds.figure("download spread, whole process", rounds.spread(results[LAUNCHER_WHOLE]), "%", 30,
                        at_least=False, digits=0))
    print(rounds.figure("download vs libcurl floor", median[FLOOR] / median[LAUNCHER_OWN], "x", 1.0))


def main():
    build, count = rounds.command_line(__doc__, ROOT)
    work = tempfile.mkdtemp(prefix="vemo_bench_")
    files = os.path.join(work, "served")
    os.makedirs(files)
    try:
        for name, size in (("p512.bin", 512 * MB), ("p1024.bin", 1024 * MB), ("p20.bin", 20 * MB)):
            make_file(os.path.join(files, name), size)
        bench = Bench(build, work, Served(files))
        print("before: " + rounds.load())
        with NginxHost(files, work) as host:
            print("download of 512 MB from nginx on 127.0.0.1, each file checked, one warm-up round, then "
                  "interleaved:", flush=True)
            results = rounds.interleaved(bench.download_sides(host.url + "/p512.bin"), count, report=print_round)
            print_sides(results)
            print_download_figures(results)
            print("working set during three downloads of 1 GB, each file checked:", flush=True)
            growth = bench.memory_growth(host.url + "/p1024.bin")
        print("unpack of a 200 MB 7z archive (40 files), each extraction checked, one warm-up round, then "
              "interleaved:")
        results = rounds.interleaved(bench.unpack_sides(make_archive(work)), count, report=print_round)
        print_sides(results)
        print(rounds.figure("unpack vs 7zz", rounds.median(results["7zz (Linux)"]) /
                            rounds.median(results["launcher (Wine)"]), "x", 0.8))
        print("memory and resumption:")
        print(rounds.figure("working-set growth, 1 GB download", growth, " MB", 32, at_least=False))
        again, whole = bench.refetched(files)
        print(rounds.figure("bytes fetched again after cuts", again, " B", 0, at_least=False, digits=0))
        if not whole:
            raise Unverified("launcher (Wine), cut transfers: the file does not match the served p20.bin")
        print("after: " + rounds.load())
    except Unverified as failure:
        print("BENCHMARK FAILED: %s (%s)" % (failure, rounds.load()), flush=True)
        sys.exit(1)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
