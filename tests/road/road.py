#!/usr/bin/env python3
"""The road driver: runs the whole road under Wine with every program the real one, against the
stand-ins of what lies outside the system, and returns what each stand-in recorded.

    from road import Build, RoadOptions, road_from_client, road_from_game_centre
    build = Build("build/x86_64", "x86_64")
    result = road_from_client(build, RoadOptions())        # or road_from_game_centre(...)
    for step in result.steps: print(step.program, step.did, step.seconds)

Both roads put "Ostrelin.exe", "Vistrel.dll", "libcef.dll", "vemoqz_main.exe" and "vemoqz.exe" of one
build folder into one fresh install folder, serve the game-centre site (sign-in and pay page), the
game page (https, test CA) and the publisher (PC API and package host, the package holding the stand-in
game "Game.exe") on the loopback ports the build was configured with, and watch every process and
window of the road from inside the Wine session (road_watch.exe).

- road_from_client: "Ostrelin.exe" shows the sign-in page, whose "CefOpenGame" starts the loader in
  direct mode; the loader starts the launcher, which fetches the package (cut on purpose, resumed),
  unpacks it and starts the game; the game asks for the pay window (closed by its caption here) and
  exits; the launcher starts the loader with {"type":1}.
- road_from_game_centre: the game-centre window stand-in's handle goes to the loader as --winid= and
  --gameMgrId= with --typeMode=1 and a token; the loader shows the game page, whose "open_game" starts
  the launcher; then as above, and the game-centre window receives both hand-back notices.

Each returns a RoadResult: the steps (program, what it did, seconds), every process seen with its
arguments (tokens masked) and exit code, the processes left running (ended by the driver), and the
records: publisher log entries, the game's record lines, the game-centre window's record lines, the
paths the site and the game page served. Nothing here fails on a wrong result; callers assert.
"""
import contextlib
import dataclasses
import glob
import http.server
import json
import os
import queue
import re
import secrets
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
STAND_INS = os.path.join(ROOT, "tests", "stand-ins")
for folder in (os.path.join(ROOT, "tests", "support"), os.path.join(STAND_INS, "publisher"),
               os.path.join(STAND_INS, "game-centre-site"), os.path.join(STAND_INS, "game-page")):
    sys.path.insert(0, folder)
import game_page  # noqa: E402
import publisher  # noqa: E402
import test_ca  # noqa: E402
import with_server  # noqa: E402

sys.path.insert(0, HERE)
import start_trace  # noqa: E402

PROGRAMS = ("Ostrelin.exe", "Vistrel.dll", "libcef.dll", "vemoqz_main.exe", "vemoqz.exe")
WATCHED = ("Ostrelin.exe", "vemoqz_main.exe", "vemoqz.exe", "Game.exe", "vemo_game_centre.exe")
PAY_CAPTION = "支付窗口"
# The windows on each road that draw something of their own: (caption, window class, picture's name).
LAUNCHER_WINDOW = ("Vemoland启动器", "BrisquetLauncherQz", "launcher-progress.png")
CLIENT_WINDOWS = [("Vemoland", "MainWndClass", "client-sign-in.png"), LAUNCHER_WINDOW]
GAME_CENTRE_WINDOWS = [("Vemoland", "GameLoaderResClass", "loader-game-page.png"), LAUNCHER_WINDOW]
HAND_BACK = '{"type":1}'
# The launcher asks for the package's size before it fetches it: the first answer's body is never read.
SIZE_PROBES = 1


def made_up_token():
    """A fresh token for one run: nothing else in the world holds it, so a trace of it is ours."""
    return "road-" + secrets.token_hex(12)


@dataclasses.dataclass
class RoadOptions:
    token: str = dataclasses.field(default_factory=made_up_token)
    publisher_scenario: str = "install"   # the publisher's answer to the package request (publisher.py)
    download: str = "cuts=1"              # the download host's faults on purpose (download_faults.py)
    # The game's script (tests/stand-ins/game/GameScript.h), ";" between steps; {pay} is the pay page.
    # The game plays a while before it pays, so that the launcher has found its window, which the pay
    # window is then modal over.
    game_script: str = "wait 1500;pay {pay};exit"
    hang: bool = False                    # the game-centre window handles nothing (from the game centre)
    timeout: float = 120                  # seconds the whole road may take
    display: str = None                   # an X display: run with Wine's X11 driver there
    screenshots: str = None               # a folder for pictures of the road's windows (needs display)
    debug_output: str = None              # a file for the debugger output of every program of the road


@dataclasses.dataclass
class Step:
    program: str
    did: str
    seconds: float


@dataclasses.dataclass
class Process:
    pid: int
    name: str
    args: list
    started: float
    ended: float = None
    code: int = None


@dataclasses.dataclass
class RoadResult:
    steps: list
    socket_taken: bool       # another checkout's program listened on port 66 while the game ran
    processes: list          # every watched process, in the order seen
    unread: list             # (name, pid) of processes that ended before the watch could tell whose they were
    left_running: list       # (name, pid) of processes the driver had to end
    publisher: list          # the publisher's log entries
    game: list               # the game's record lines
    game_centre: list        # the game-centre window's record lines (None on the road from the client)
    game_centre_code: int    # its exit code (None on the road from the client)
    game_centre_window: int  # its handle (None on the road from the client)
    site: list               # paths the game-centre site served
    game_page: list          # the game page's paths, each with its query's keys (values left out)
    install_folder: str
    screenshots: list

    def exit_codes(self):
        """(program, exit code) of every process of the road, the game centre's included; the client's
        engine processes are named with their kind."""
        codes = []
        for p in self.processes:
            kind = next((a.split("=", 1)[1] for a in p.args if a.startswith("--type=")), None)
            codes.append(("%s (%s)" % (p.name, kind) if kind else p.name, p.code))
        return codes

    def started(self, name):
        return [p for p in self.processes if p.name.lower() == name.lower()]


class Build:
    """One build folder: its programs, stand-ins, Wine prefix and the stand-in addresses it was built with."""

    def __init__(self, folder, arch):
        self.folder = os.path.abspath(folder)
        self.arch = arch
        self.prefix = os.path.join(self.folder, "wine", "prefix")
        settings = open(os.path.join(self.folder, "generated", "VemoSettings.h"), encoding="utf-8").read()
        self.site_port = int(self._setting(settings, r'VEMO_LOGIN_PAGE_URL "http://127\.0\.0\.1:(\d+)/'))
        self.publisher_port = int(self._setting(settings, r'VEMO_PC_API_BASE_URL "http://127\.0\.0\.1:(\d+)"'))
        self.game_page_port = int(self._setting(settings, r'VEMO_GAME_PAGE_HOST L"localhost:(\d+)"'))
        self.packages = os.path.join(self.folder, "tests", "stand-ins", "game", "packages")
        self.game_centre = os.path.join(self.folder, "bin", "vemo_game_centre.exe")
        self.watch = os.path.join(self.folder, "bin", "road_watch.exe")

    @staticmethod
    def _setting(text, pattern):
        match = re.search(pattern, text)
        if not match:
            raise RuntimeError("the build's settings do not point at the loopback stand-ins (%s)" % pattern)
        return match.group(1)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Wine:
    """Runs programs in the build's prefix (or its X11 copy on a display) through the project's runner."""

    def __init__(self, build, display):
        self.build, self.display = build, display
        self.prefix = build.prefix if not display else x11_prefix(build.prefix)

    def env(self, extra=None):
        env = dict(os.environ, **(extra or {}))
        if self.display:
            env["DISPLAY"] = self.display
        return env

    def start(self, args, cwd, extra_env=None, talk=False, stderr=subprocess.DEVNULL):
        """Starts a program; with talk, its standard input and output are pipes to this process."""
        runner = [os.path.join(ROOT, "tools", "wine", "run.sh"), self.prefix, self.build.arch]
        streams = subprocess.PIPE if talk else subprocess.DEVNULL
        return subprocess.Popen(runner + list(args), cwd=cwd, env=self.env(extra_env), stdin=streams,
                                stdout=streams, stderr=stderr, text=True, encoding="utf-8")

    def stop_server(self):
        if self.display:
            subprocess.run([os.path.join(ROOT, "tools", "wine", "warm.sh"), self.prefix, self.build.arch, "stop"],
                           env=self.env())


def x11_prefix(prefix):
    """A copy of the prefix that draws through X11 (files shared by hard links, the registry its own),
    made again whenever the prefix was."""
    x11 = prefix + "-x11"
    ready = os.path.join(x11, ".ready")
    if not os.path.exists(ready) or os.path.getmtime(prefix + ".ready") > os.path.getmtime(ready):
        shutil.rmtree(x11, ignore_errors=True)
        if subprocess.call(["cp", "-al", prefix, x11], stderr=subprocess.DEVNULL) != 0:
            shutil.rmtree(x11, ignore_errors=True)
            shutil.copytree(prefix, x11, symlinks=True)
        user = os.path.join(x11, "user.reg")
        text = open(user, encoding="utf-8", errors="surrogateescape").read()
        os.remove(user)  # a hard link to the original: write a file of its own
        with open(user, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text.replace('"Graphics"="null"', '"Graphics"="x11"'))
        open(ready, "w").close()
    return x11


class Servers:
    """The loopback stand-ins: game-centre site, game page (https) and publisher, in this process."""

    def __init__(self, build, options, scratch):
        site_module = _load_site()
        self.site = site_module.Handler
        self.site.state.update(scenario="open-game", token=options.token, requests=[])
        self.page_paths = []
        paths = self.page_paths

        class PageHandler(game_page.Handler):
            def do_GET(self):
                address = re.split(r"\?", self.path, maxsplit=1)
                keys = sorted(re.findall(r"(?:^|&)([^=&]+)=", address[1])) if len(address) > 1 else []
                paths.append((address[0], keys))
                super().do_GET()

        self.publisher_log = os.path.join(scratch, "publisher.log")
        os.environ.update(VEMO_PUBLISHER_FILES=build.packages, VEMO_TEST_SERVE_DIR=build.packages,
                          VEMO_PUBLISHER_LOG=os.path.abspath(self.publisher_log),
                          VEMO_PUBLISHER_SCENARIO=options.publisher_scenario)
        publisher.plan_download_faults(options.download)
        os.environ.setdefault("VEMO_TEST_TLS_DIR", os.path.join(build.folder, "test-tls"))
        tls = test_ca.ensure()
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(tls.server_cert, tls.server_key)
        self.servers = [
            _serve(self.site, build.site_port),
            with_server.serve(PageHandler, context, build.game_page_port),
            _serve(publisher.Handler, build.publisher_port),
        ]
        self.pay_page = "http://127.0.0.1:%d/pay.html" % build.site_port

    def site_paths(self):
        with self.site.lock:
            return list(self.site.state["requests"])

    def publisher_entries(self):
        return publisher.read_log(self.publisher_log) if os.path.exists(self.publisher_log) else []

    def stop(self):
        for server in self.servers:
            server.shutdown()
            server.server_close()


def _load_site():
    import importlib.util
    spec = importlib.util.spec_from_file_location("stand_in_site", os.path.join(STAND_INS, "game-centre-site", "site.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def _serve(handler, port):
    http.server.ThreadingHTTPServer.allow_reuse_address = True
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def game_socket_holders():
    """The Wine prefixes of the programs listening on 127.0.0.1:66. Another checkout's tests may hold
    the machine-wide port while a road runs, even beside this road's launcher: Wine lets two programs
    that ask to reuse an address listen on one port, and connections then go to either."""
    listing = subprocess.run(["ss", "-Hltnp", "sport = :66"], capture_output=True, text=True).stdout
    holders = set()
    for pid in set(re.findall(r"pid=(\d+)", listing)):
        try:
            with open("/proc/%s/environ" % pid, "rb") as f:
                for item in f.read().split(b"\0"):
                    if item.startswith(b"WINEPREFIX="):
                        holders.add(os.path.realpath(item[len(b"WINEPREFIX="):].decode(errors="replace")))
        except OSError:
            continue
    return holders


class ProcessWatch:
    """road_watch.exe's process lines as Process records, with the time each line arrived: the
    processes started from programs in FOLDER (or a folder in it). Other tests of the build run
    programs of the same names in the same Wine session: those are neither seen nor ended."""

    def __init__(self, wine, folder):
        self.processes, self.left, self.unread = [], [], []
        self.started_as = {}  # process id -> masked arguments, from Wine's record of the start (start_trace.py)
        self.folder_key = windows_path(folder).lower() + "\\"
        self.socket_holders = set()  # seen when the game started and when it ended
        self.changed = threading.Condition()
        self.proc = wine.start([wine.build.watch, "processes", windows_path(folder), *WATCHED], folder, talk=True)
        self.ready = threading.Event()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        if not self.ready.wait(60):
            raise RuntimeError("road_watch.exe did not start")

    def _read(self):
        for line in self.proc.stdout:
            now = time.time()
            kind, _, rest = line.rstrip("\n").partition(" ")
            with self.changed:
                if kind == "watching":
                    self.ready.set()
                elif kind == "start":
                    pid, name, args = rest.split(" ", 2)
                    self.processes.append(Process(int(pid), name, json.loads(args), now))
                    self.fill_args()
                    if name.lower() == "game.exe":
                        self.socket_holders |= game_socket_holders()
                elif kind == "exit":
                    pid, name, code = rest.split(" ")
                    if name.lower() == "game.exe":
                        self.socket_holders |= game_socket_holders()
                    for process in self.processes:
                        if process.pid == int(pid) and process.code is None:
                            process.ended, process.code = now, int(code)
                elif kind in ("left", "unread"):
                    pid, name = rest.split(" ", 1)
                    (self.left if kind == "left" else self.unread).append((name, int(pid)))
                self.changed.notify_all()
            if kind == "done":
                break

    def traced(self, pid, image, args):
        """Wine's record of a process start (start_trace.StartTrace): the arguments of a process of the
        folder that ended before the watch could read them."""
        if not image.lower().startswith(self.folder_key):
            return
        with self.changed:
            self.started_as[pid] = args
            self.fill_args()
            self.changed.notify_all()

    def all_reported(self):
        """Whether the watch has reported every start in the folder that Wine recorded."""
        with self.changed:
            return set(self.started_as) <= {p.pid for p in self.processes}

    def fill_args(self):
        with self.changed:
            for process in self.processes:
                if process.args is None and self.started_as.get(process.pid) is not None:
                    process.args = self.started_as[process.pid]

    def wait(self, condition, timeout):
        """Waits until condition(processes) holds; False when the time ran out."""
        with self.changed:
            return self.changed.wait_for(lambda: condition(self.processes), timeout)

    def finish(self):
        """Ends the watch: processes still running are ended and reported."""
        self.proc.stdin.close()
        _end(self.proc, self.reader)


def _end(proc, reader):
    """Waits for a watch's last line and its end. Its output pipe is closed only once read to that line:
    a process of the Wine session may still hold the pipe's other end."""
    reader.join(30)
    proc.wait(30)
    if not reader.is_alive():
        proc.stdout.close()


class WindowWatch:
    """One road_watch.exe looking for a window by caption; takes its picture and closes it when asked."""

    def __init__(self, wine, folder, caption, window_class=None, close=False, picture=None):
        self.found = self.closed = None
        self.picture = picture
        self.close, self.wine = close, wine
        args = [wine.build.watch, "window", caption] + ([window_class] if window_class else [])
        self.proc = wine.start(args, folder, talk=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stdout:
            words = line.split()
            if words and words[0] == "window" and not self.found:
                self.found = time.time()
                self._ask("where" if self.picture else "close" if self.close else None)
            elif words and words[0] == "window":
                take_picture(self.wine.display, [int(w) for w in words[1:5]], self.picture)
                self._ask("close" if self.close else None)
            elif words and words[0] == "closed":
                self.closed = time.time()
            if words and words[0] in ("closed", "ended"):
                break

    def _ask(self, command):
        """One command to the watch; a picture waits a moment first, for the window to paint."""
        if command == "where":
            time.sleep(PAINT_SECONDS)
        if command:
            self.proc.stdin.write(command + "\n")
            self.proc.stdin.flush()

    def finish(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        _end(self.proc, self.reader)


# A window just shown paints a moment later; a picture taken at once would show it blank.
PAINT_SECONDS = 0.3


def take_picture(display, box, path):
    """The window's part of the screen as a PNG; the road does not wait for a picture that fails."""
    left, top, width, height = box
    left, top = max(left, 0), max(top, 0)
    subprocess.run(["import", "-display", display, "-window", "root", "-crop",
                    "%dx%d+%d+%d" % (width, height, left, top), "+repage", path],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)


def clear_user_state(wine):
    """What an earlier start left for the next one: the loader's settings file (it names the game-centre
    window that the hand-back is relayed to) and the uninstall entry (it names the launcher's folder)."""
    for path in glob.glob(os.path.join(wine.prefix, "drive_c", "users", "*", "AppData", "Local", "Corvane",
                                       "setting.xml")):
        os.remove(path)
    key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vemoqz"
    user_reg = os.path.join(wine.prefix, "user.reg")
    if not os.path.exists(user_reg):
        return
    with open(user_reg, encoding="utf-8", errors="replace") as f:
        registered = "CurrentVersion\\\\Uninstall\\\\vemoqz]" in f.read()
    if registered:
        wine.start(["reg", "delete", key, "/f"], wine.prefix).wait(60)


# How long a road waits for another checkout's tests to let go of port 66 (well inside a test's time),
# and how often a road is run when they took the port from it all the same.
PORT_WAIT_SECONDS = 200
ATTEMPTS = 3


def wait_for_game_socket_port(seconds):
    """Waits while another checkout's launcher holds the machine-wide port 66, which the game would
    otherwise reach in place of this road's launcher. Nothing tells when it lets go: it is looked at
    again every half second. False when it stayed taken."""
    deadline = time.time() + seconds
    while True:
        with socket.socket() as probe:
            # Closed connections of an earlier road linger on the port for a minute (TIME_WAIT) and
            # keep no launcher from listening: only a listening socket is a holder.
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                probe.bind(("127.0.0.1", 66))
                probe.listen()
                return True
            except OSError:
                if time.time() > deadline:
                    return False
        time.sleep(0.5)


def run_while_port_taken(run, build, new_options, on_retry=lambda: None):
    """(options, result) of a road run with fresh options until its game met no other checkout's
    launcher on port 66, at most ATTEMPTS times: such a run says nothing about this one. A retried
    run's install folder is removed; the last one's stays with its result."""
    for attempt in range(1, ATTEMPTS + 1):
        options = new_options()
        result = run(build, options)
        if not result.socket_taken or attempt == ATTEMPTS:
            return options, result
        shutil.rmtree(os.path.dirname(result.install_folder), ignore_errors=True)
        on_retry()


class Road:
    """One run of a road: the install folder, the stand-ins and the watches, set up and taken down."""

    def __init__(self, build, options, windows):
        self.build, self.options = build, options
        self.wine = Wine(build, options.display)
        if not wait_for_game_socket_port(PORT_WAIT_SECONDS):
            raise RuntimeError("port 66 stays taken by another program: the road's game cannot reach its launcher")
        # Wine names the programs' files by the real path: the process watch compares with it.
        self.scratch = os.path.realpath(tempfile.mkdtemp(prefix="road-", dir=os.path.join(build.folder, "tests", "road")))
        self.install = os.path.join(self.scratch, "install")
        os.makedirs(self.install)
        for name in PROGRAMS:
            shutil.copy2(os.path.join(build.folder, "bin", name), self.install)
        self.game_record = os.path.join(self.scratch, "game_record.txt")
        self.pictures = []
        clear_user_state(self.wine)
        self.servers = Servers(build, options, self.scratch)
        self.processes = ProcessWatch(self.wine, self.scratch)
        self.traces = []
        self.windows = []
        self.pay = self._window(PAY_CAPTION, "PayWindow", close=True, picture="pay-window.png")
        for caption, window_class, picture in windows if options.screenshots else []:
            self._window(caption, window_class, picture=picture)

    def _window(self, caption, window_class, close=False, picture=None):
        path = None
        if picture and self.options.screenshots:
            os.makedirs(self.options.screenshots, exist_ok=True)
            path = os.path.join(self.options.screenshots, picture)
            self.pictures.append(path)
        watch = WindowWatch(self.wine, self.install, caption, window_class, close, path)
        self.windows.append(watch)
        return watch

    def road_env(self):
        script = self.options.game_script.replace("{pay}", self.servers.pay_page)
        env = {"VEMO_GAME_SCRIPT": script, "VEMO_GAME_RECORD": windows_path(self.game_record),
               "WINEDEBUG": "-all," + start_trace.CHANNEL}
        if self.options.debug_output:
            # Every program started on the road inherits it. Wine prints a narrow debug string on its
            # "debugstr" channel and a wide one on "seh" only.
            env["WINEDEBUG"] += ",warn+debugstr,warn+seh"
        return env

    def start(self, args, talk=False):
        """Starts a program of the road: the programs it starts inherit its environment and its
        standard error, where Wine writes its record of each process start and the debugger output
        when asked to."""
        proc = self.wine.start(args, self.install, self.road_env(), talk, stderr=subprocess.PIPE)
        relay = open(self.options.debug_output, "ab") if self.options.debug_output else None
        self.traces.append(start_trace.StartTrace(proc.stderr, self.processes.traced, relay))
        return proc

    def socket_taken(self):
        return bool(self.processes.socket_holders - {os.path.realpath(self.wine.prefix)})

    def wait_for_hand_back(self):
        """Until the hand-back loader and every other program of the road have ended; False at once
        when every program of the road has ended without it, as Wine's record of the starts shows."""
        def road_of(processes):
            return [p for p in processes if p.name != "vemo_game_centre.exe"]

        def over(processes):
            hand_back = [p for p in processes if p.name == "vemoqz_main.exe" and p.args == [HAND_BACK]]
            return bool(hand_back) and all(p.code is not None for p in road_of(processes))

        def all_ended(processes):
            return bool(road_of(processes)) and all(p.code is not None for p in road_of(processes))

        deadline = time.time() + self.options.timeout
        while self.processes.wait(lambda ps: over(ps) or all_ended(ps), deadline - time.time()):
            if self.processes.wait(over, 0):
                return True
            # A program starts another before it ends, and Wine records that start first: once that
            # record is read up to here, a start the watch has not reported yet is known.
            for trace in self.traces:
                trace.drain()
            seen = len(self.processes.processes)
            # Past the deadline the waits above return at once: a start the watch never reports (one
            # that began and ended between two of its looks) must not keep the road looping.
            if self.processes.all_reported() or time.time() >= deadline:
                return False
            self.processes.wait(lambda ps: len(ps) > seen, deadline - time.time())
        return False

    def finish(self, game_centre=None):
        """Ends the watches and the stand-ins and gathers the road's records."""
        for watch in self.windows:
            watch.finish()
        centre_code = None
        if game_centre:
            game_centre.stdin.close()
            centre_code = game_centre.wait(30)
            game_centre.stdout.close()
        self.processes.finish()
        for trace in self.traces:
            trace.drain()
        self.processes.fill_args()
        result = RoadResult(
            steps=[], socket_taken=self.socket_taken(), processes=list(self.processes.processes),
            unread=self.processes.unread, left_running=self.processes.left,
            publisher=self.servers.publisher_entries(), game=_lines(self.game_record),
            game_centre=None, game_centre_code=centre_code, game_centre_window=None, site=self.servers.site_paths(),
            game_page=list(self.servers.page_paths), install_folder=self.install, screenshots=self.pictures)
        self.servers.stop()
        self.wine.stop_server()
        return result


def _lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().splitlines()


def road_from_client(build, options=None):
    """Road 1: from the web game client's sign-in page to the game and back."""
    options = options or RoadOptions()
    road = Road(build, options, CLIENT_WINDOWS)
    client = road.start(["Ostrelin.exe"])
    road.wait_for_hand_back()
    client.wait(30)
    result = road.finish()
    result.steps = steps_of(result, road)
    return result


def road_from_game_centre(build, options=None):
    """Road 2: from the game centre's window, through the game page, to the game and back."""
    options = options or RoadOptions()
    road = Road(build, options, GAME_CENTRE_WINDOWS)
    record = os.path.join(road.scratch, "game_centre.txt")
    # Started from the road's folder, where the process watch sees it (and no other test's game centre).
    centre_program = shutil.copy2(build.game_centre, road.scratch)
    args = [centre_program, "--record", windows_path(record), "--end-on-input"] + (["--hang"] if options.hang else [])
    centre = road.start(args, talk=True)
    handle = centre.stdout.readline().strip()
    shown = time.time()
    loader = road.start(["vemoqz_main.exe", "--source=QZ", "--winid=" + handle, "--gameMgrId=" + handle,
                         "--typeMode=1", "--token=" + options.token])
    road.wait_for_hand_back()
    loader.wait(30)
    result = road.finish(centre)
    result.game_centre = _lines(record)
    result.game_centre_window = int(handle) if handle.isdigit() else None
    result.steps = [Step("vemo_game_centre.exe", "showed the game-centre window, handle %s" % handle,
                         shown - _first_start(result))] + steps_of(result, road)
    return result


def _first_start(result):
    return min([p.started for p in result.processes] or [time.time()])


def steps_of(result, road):
    """One line a person can follow per step, from the records (a step that did not happen is said so)."""
    steps = []
    by_name = {}
    for process in result.processes:
        by_name.setdefault(process.name, []).append(process)
    loaders = by_name.get("vemoqz_main.exe", [])
    launchers = by_name.get("vemoqz.exe", [])
    games = by_name.get("Game.exe", [])
    client = [p for p in by_name.get("Ostrelin.exe", []) if not any(a.startswith("--type=") for a in p.args)]

    def span(a, b):
        return round(b - a, 2) if a is not None and b is not None else float("nan")

    if client:
        c = client[0]
        steps.append(Step("Ostrelin.exe", "showed the sign-in page; its CefOpenGame started vemoqz_main.exe %s; "
                          "ended with %s" % (" ".join(loaders[0].args) if loaders else "(nothing)", c.code),
                          span(c.started, c.ended)))
    first_loader = next((p for p in loaders if p.args != [HAND_BACK]), None)
    if first_loader:
        page = [path for path, _ in result.game_page]
        mode = "direct mode" if "--tokenLogin=1" in first_loader.args else "web mode, showed %s" % ", ".join(page)
        if result.game_centre is not None:
            mode += "; told the game centre it started (1348: %s)" % (
                "received" if any(line.startswith("post 1348 ") for line in result.game_centre) else "not received")
        steps.append(Step("vemoqz_main.exe", "%s; started vemoqz.exe elevated with %s; ended with %s" % (
            mode, " ".join(launchers[0].args) if launchers else "(nothing)", first_loader.code),
            span(first_loader.started, first_loader.ended)))
    launcher = launchers[0] if launchers else None
    posts = [e for e in result.publisher if e.get("method") == "POST"]
    answers = [e for e in result.publisher if "answered" in e]
    if launcher and posts:
        steps.append(Step("vemoqz.exe", "asked the publisher for the package (signature %s)" % (
            "good" if posts[0].get("signature_ok") else "BAD"), span(launcher.started, posts[0]["time"])))
    if answers:
        parts = [("from byte %s: %d bytes%s" % ((e.get("range") or "bytes=0-")[6:].rstrip("-"), e["sent"],
                                                ", cut by the publisher" if e["cut"] else ""))
                 if e["answered"] in (200, 206) else "answered %s" % e["answered"] for e in answers[SIZE_PROBES:]]
        steps.append(Step("vemoqz.exe", "asked the package's size, downloaded vemo.7z: " + "; ".join(parts),
                          span(posts[0]["time"] if posts else None, answers[-1]["time"])))
    game = games[0] if games else None
    if game:
        steps.append(Step("vemoqz.exe", "unpacked the package and started Game.exe",
                          span(answers[-1]["time"] if answers else None, game.started)))
    if road.pay.found:
        steps.append(Step("Game.exe", "connected to the launcher's WebSocket, played, asked for the pay window",
                          span(game.started if game else None, road.pay.found)))
        steps.append(Step("vemoqz.exe", "showed the pay window on %s; the driver closed it by its caption%s" % (
            "the site's pay page" if "/pay.html" in result.site else "a page the site never served",
            "" if road.pay.closed else " (it did not close)"), span(road.pay.found, road.pay.closed)))
    if game:
        steps.append(Step("Game.exe", "sent game_exit; ended with %s" % game.code,
                          span(road.pay.closed or game.started, game.ended)))
    hand_back = next((p for p in loaders if p.args == [HAND_BACK]), None)
    if launcher:
        steps.append(Step("vemoqz.exe", "handed back: started vemoqz_main.exe %s; ended with %s" % (
            HAND_BACK if hand_back else "(nothing)", launcher.code),
            span(road.pay.closed or (game.started if game else None), launcher.ended)))
    if hand_back:
        relay = "no game-centre window recorded, nothing relayed"
        if result.game_centre is not None:
            notices = [line for line in result.game_centre if line.startswith("copydata ")]
            relay = "the game-centre window holds %d copy-data notices (%s)" % (
                len(notices), ", ".join("data %s, %s bytes" % tuple(n.split()[2:4]) for n in notices))
        steps.append(Step("vemoqz_main.exe", "took the game-exit notice: %s; ended with %s" % (relay, hand_back.code),
                          span(hand_back.started, hand_back.ended)))
    return steps


def print_road(title, result):
    print(title)
    for step in result.steps:
        print("  %-20s %6.2f s  %s" % (step.program, step.seconds, step.did))
    print("  exit codes: " + ", ".join("%s %s" % (name, code) for name, code in result.exit_codes()))
    left = ", ".join("%s (pid %d)" % item for item in result.left_running)
    print("  left running: " + (left + ", ended by the driver" if left else "nothing"))


def main(argv):
    """road.py BUILD_DIR ARCH [--display :N --screenshots DIR]: runs both roads and prints them."""
    import argparse
    parser = argparse.ArgumentParser(description=main.__doc__)
    parser.add_argument("build")
    parser.add_argument("arch")
    parser.add_argument("--display")
    parser.add_argument("--screenshots")
    args = parser.parse_args(argv)
    build = Build(args.build, args.arch)
    # The stand-ins log every request on the standard error: kept in a file, out of the printed steps.
    with open(os.path.join(build.folder, "road-stand-ins.log"), "w") as log, contextlib.redirect_stderr(log):
        return run_both(build, args)


def run_both(build, args):
    failed = False
    for title, run, folder in (("Road 1, from the web game client's sign-in page:", road_from_client, "client"),
                               ("Road 2, from the game centre's window:", road_from_game_centre, "game-centre")):
        shots = os.path.join(args.screenshots, folder) if args.screenshots else None
        _, result = run_while_port_taken(
            run, build, lambda: RoadOptions(display=args.display, screenshots=shots),
            lambda: print("(%s: the game met another checkout's launcher on port 66; the road runs again)"
                          % title.rstrip(":")))
        shutil.rmtree(os.path.dirname(result.install_folder), ignore_errors=True)
        print_road(title, result)
        failed |= result.socket_taken or bool(result.left_running)
        failed |= any(code != 0 for _, code in result.exit_codes())
        failed |= not any(p.args == [HAND_BACK] for p in result.processes)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
