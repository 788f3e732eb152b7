#!/usr/bin/env python3
"""run_startup.py [BUILD] [--rounds N]: each program's start-up to its first window and its working set
at rest, under Wine in BUILD (default build/x86_64), and the road from the sign-in page's "CefOpenGame"
to a running "Game.exe" against the sum of those start-ups (target <= 1.5x).

The programs run from one scratch install folder, as a player has them, with the loopback stand-ins
they ask for: the game-centre site's sign-in page for the client, the idle game page for the loader
(when the build's game page is on this machine). One warm-up round is thrown away, then N (default 5)
interleaved rounds; medians are printed with their spread.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path[:0] = [HERE, os.path.join(ROOT, "bench", "support"), os.path.join(ROOT, "tests", "support")]
import rounds  # noqa: E402
import wine_program  # noqa: E402
import road_time  # noqa: E402
from road_time import Road  # noqa: E402
from wine_program import windows  # noqa: E402

SITE = os.path.join(ROOT, "tests", "stand-ins", "game-centre-site", "site.py")

# program, arguments of a bare start (the loader as the game centre starts it, showing its game page)
PROGRAMS = (
    ("Ostrelin.exe", ()),
    ("vemoqz_main.exe", ("--source=QZ", "--token=bench-token", "--qzext=eA==")),
    ("vemoqz.exe", ()),
    ("Game.exe", ()),
)


def setting(build, name):
    with open(os.path.join(build, "generated", "VemoSettings.h"), encoding="utf-8") as header:
        for line in header:
            found = re.match(r'#define %s L?"(.*)"' % name, line)
            if found:
                return found.group(1)
    return ""


def install(build, folder):
    """The four programs side by side, as the road has them."""
    # The stand-in publisher serves the stand-in game's package, which only this target makes.
    subprocess.run(["cmake", "--build", build, "--target", "stand_in_game_package"], check=True,
                   stdout=subprocess.DEVNULL)
    road_time.install(build, folder)
    shutil.copy(os.path.join(build, "tests", "stand-ins", "game", "bin", "Game.exe"), folder)


class StandIns:
    """The sign-in page on the build's page port; the idle game page when the build's page host is local."""

    def __init__(self, build):
        self.build = build
        self.servers = []
        self.processes = []
        self.page_note = ""

    def __enter__(self):
        login = re.match(r"http://127\.0\.0\.1:(\d+)/", setting(self.build, "VEMO_LOGIN_PAGE_URL"))
        if login:
            self.processes.append(subprocess.Popen([sys.executable, SITE, "--port", login.group(1)],
                                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL))
            self.processes[-1].stdout.readline()  # "port N": it listens
        page = re.match(r"localhost:(\d+)$", setting(self.build, "VEMO_GAME_PAGE_HOST"))
        if page:
            self._serve_game_page(int(page.group(1)))
        else:
            self.page_note = ("the build's game page is not on this machine: the loader's window shows only while "
                              "it sets up, and it is measured at rest without its page")
        return self

    def _serve_game_page(self, port):
        import ssl
        import test_ca
        import with_server
        os.environ.setdefault("VEMO_TEST_TLS_DIR", os.path.join(self.build, "test-tls"))
        tls = test_ca.ensure()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(tls.server_cert, tls.server_key)
        handler = with_server.load_handler(os.path.join(HERE, "idle_game_page.py"))
        self.servers.append(with_server.serve(handler, context, port))

    def __exit__(self, *exc):
        for server in self.servers:
            server.shutdown()
        for process in self.processes:
            process.terminate()
            process.wait(timeout=10)


def probe(build, program, args):
    """One start: {"window_seconds", "first_seconds", "working_set", "state", "window_class"} (see
    StartupProbe.cpp). A start that fails is said and made once more: one failure must not lose the rest."""
    probe_program = os.path.join(build, "bin", "startup_probe.exe")
    try:
        return wine_program.fields(wine_program.run(build, probe_program, windows(program), *args))
    except RuntimeError as failure:
        print("  (started once more after: %s)" % str(failure).splitlines()[-1])
        return wine_program.fields(wine_program.run(build, probe_program, windows(program), *args))


STATES = {"rest": "at rest", "ended": "ended by itself first", "busy": "still changing after 20 s"}


def start_ups(build, folder, count):
    """Seconds to the first window of each program; its working sets; what each run saw."""
    memory = {name: [] for name, _ in PROGRAMS}
    seen = {name: set() for name, _ in PROGRAMS}

    def side(name, args):
        def run():
            result = probe(build, os.path.join(folder, name), args)
            memory[name].append(int(result["working_set"]))
            seen[name].add("window %s, %s" % (result["window_class"], STATES[result["state"]]))
            window, first = float(result["window_seconds"]), float(result["first_seconds"])
            if window - first > 0.01:
                seen[name].add("a window showed and hid while it set up")
            return window
        return run

    times = rounds.interleaved({name: side(name, args) for name, args in PROGRAMS}, count)
    for name, _ in PROGRAMS:
        del memory[name][0]  # the warm-up's
    return times, memory, seen


def road_ports(build):
    site = re.match(r"http://127\.0\.0\.1:(\d+)/", setting(build, "VEMO_LOGIN_PAGE_URL"))
    publisher = re.match(r"http://127\.0\.0\.1:(\d+)$", setting(build, "VEMO_PC_API_BASE_URL"))
    if not site or not publisher:
        return None
    return {"site": int(site.group(1)), "publisher": int(publisher.group(1))}


def road_times(build, work, count):
    """Seconds of each counted road; the first one installs the package and is thrown away."""
    road = Road(build, work, road_ports(build))
    try:
        return [road.once() for _ in range(count + 1)][1:]
    finally:
        road.close()


def main():
    build, count = rounds.command_line(__doc__, ROOT)
    folder = tempfile.mkdtemp(prefix="vemo_startup_")
    try:
        install(build, folder)
        print("before: " + rounds.load())
        with StandIns(build) as stand_ins:
            times, memory, seen = start_ups(build, folder, count)
        print("start-up to the window that stays; working set once at rest (medians):")
        for name, _ in PROGRAMS:
            print("  %-16s %s   %6.1f MB   (%s)" % (name, rounds.summary(times[name]),
                                                    rounds.median(memory[name]) / (1 << 20), "; ".join(sorted(seen[name]))))
        if stand_ins.page_note:
            print("  (" + stand_ins.page_note + ")")
        bare = sum(rounds.median(times[name]) for name, _ in PROGRAMS)
        print("  %-16s %.3f s" % ("sum", bare))
        if road_ports(build):
            road = road_times(build, folder, count)
            print("the road, package installed: sign-in page's CefOpenGame to Game.exe running:")
            print("  %-16s %s" % ("road", rounds.summary(road)))
            print(rounds.figure("road vs sum of bare start-ups", rounds.median(road) / bare, "x", 1.5, at_least=False))
        else:
            print("the road: the build's sign-in page and PC API are not on 127.0.0.1, so it is not timed")
        print("after: " + rounds.load())
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
