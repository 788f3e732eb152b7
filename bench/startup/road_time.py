"""The road's time with the package already installed: from the sign-in page's "CefOpenGame" (the moment
the client's log gives for the start of the game it asks for) to "Game.exe" running (its first record
line arriving), with every program the real one.

One install folder holds the client, its browser module, the loader and the launcher; the game-centre
site serves the sign-in page with the open-game scenario and the stand-in publisher answers the
package request and serves the package. The first road installs the package and is not counted; on
every later one the launcher finds the game installed and starts it. The stand-in game asks to exit
at once, the launcher hands back to the loader, and the next road starts only when every program of
the install folder has ended.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import threading
import time

import wine_program
from wine_program import windows

ROOT = wine_program.ROOT
SITE = os.path.join(ROOT, "tests", "stand-ins", "game-centre-site", "site.py")
PUBLISHER = os.path.join(ROOT, "tests", "stand-ins", "publisher", "publisher.py")
PROGRAMS = ("Ostrelin.exe", "Vistrel.dll", "libcef.dll", "vemoqz_main.exe", "vemoqz.exe")


# "2026-12-17 14:12:30. 12 [BrowserDlgPageRequests.cpp<47>BrowserDlg::StartGame] : ..."
START_GAME = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\.\s*(\d+) \[[^\]]*BrowserDlg::StartGame\]")


def last_game_start(folder):
    """Wall-clock time of the client's last start of the game, from its log beside it; None when none."""
    last = None
    for path in glob.glob(os.path.join(folder, "Ostrelin.exe_*.log")):
        with open(path, encoding="utf-8", errors="replace") as log:
            for line in log:
                found = START_GAME.match(line)
                if found:
                    last = time.mktime(time.strptime(found.group(1), "%Y-%m-%d %H:%M:%S")) + int(found.group(2)) / 1000
    return last


class SignInWatch:
    """The game-centre site as a child process; notes when it serves the sign-in page."""

    def __init__(self, port, token):
        self.served = threading.Event()
        self.process = subprocess.Popen([sys.executable, SITE, "--port", str(port), "--scenario", "open-game",
                                         "--token", token], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.process.stdout.readline()  # "port N": it listens
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            if "index-v2.html" in line:
                self.served.set()

    def arm(self):
        self.served.clear()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def install(build, folder):
    """The client, its browser module, the loader and the launcher of the build, side by side."""
    for name in PROGRAMS:
        shutil.copy(os.path.join(build, "bin", name), folder)


def running_in(folder):
    """Pids of the Wine processes started from the install folder (Wine shows their Windows paths)."""
    mark = windows(folder).lower()
    listing = subprocess.run(["ps", "-eo", "pid=,args="], capture_output=True, text=True).stdout
    return [int(line.split(None, 1)[0]) for line in listing.splitlines() if mark in line.lower()]


def wait_until(condition, limit, step=0.005):
    deadline = time.monotonic() + limit
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(step)
    return False


class Road:
    def __init__(self, build, work, ports):
        self.build = build
        self.folder = os.path.join(work, "road")
        self.record = os.path.join(work, "game_record.txt")
        os.makedirs(self.folder)
        install(build, self.folder)
        self.site = SignInWatch(ports["site"], "bench-road-token")
        self.publisher = subprocess.Popen(
            [sys.executable, PUBLISHER, "--port", str(ports["publisher"]),
             "--files", os.path.join(build, "tests", "stand-ins", "game", "packages"),
             "--log", os.path.join(work, "publisher.log")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def close(self):
        self.site.stop()
        self.publisher.terminate()
        self.publisher.wait(timeout=10)

    def once(self):
        """Seconds from CefOpenGame to the game's first line; raises when the road does not get there."""
        if os.path.exists(self.record):
            os.remove(self.record)
        self.site.arm()
        began = time.time()
        environment = dict(os.environ, VEMO_GAME_SCRIPT="exit", VEMO_GAME_RECORD=windows(self.record))
        runner = [os.path.join(ROOT, "tools", "wine", "run.sh"), os.path.join(self.build, "wine", "prefix"),
                  wine_program.arch(self.build)]
        client = subprocess.Popen(runner + ["Ostrelin.exe"], cwd=self.folder, env=environment,
                                  stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            if not wait_until(lambda: os.path.exists(self.record), 120):
                raise RuntimeError("the road did not reach Game.exe within 120 s")
            arrived = time.time()
            if not self.site.served.wait(5):
                raise RuntimeError("the site never served the sign-in page")
            asked = last_game_start(self.folder)
            # The log's times are whole milliseconds: one from this road is not older than its start.
            if asked is None or asked < began - 0.001:
                raise RuntimeError("the client's log names no start of the game on this road")
            return arrived - asked
        finally:
            client.wait(timeout=120)
            self._wait_for_the_end()

    def _wait_for_the_end(self):
        if wait_until(lambda: not running_in(self.folder), 120, step=0.2):
            return
        left = running_in(self.folder)
        for pid in left:
            os.kill(pid, 9)
        raise RuntimeError("processes of the road still ran after 120 s and were ended: %s" % left)
