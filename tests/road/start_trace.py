"""Wine's own record of every process start on the road: the road's programs run with Wine's process
trace on, and each program writes a trace line with the new process's program file and command line,
and then one with its process id, before it goes on. The record cannot miss a process however short
its life, where the process watch, looking from outside, may find one already ended: this Wine does
not give the command line of an ended process.

The trace lines carry the player's token: they are read from a pipe, masked at once and never written
anywhere; every other line of the programs' standard error goes on to the debugger-output file."""
import os
import re
import select
import threading

# Added to the programs' WINEDEBUG.
CHANNEL = "trace+process"
_TRACE = re.compile(r'^[0-9a-f]{4}:trace:process:')
_CREATE = re.compile(r'^([0-9a-f]{4}):trace:process:NtCreateUserProcess L"(?:[^"\\]|\\.)*" (.*)$')
_STARTED = re.compile(r'^image L"((?:[^"\\]|\\.)*)" cmdline L"((?:[^"\\]|\\.)*)"( parent|\.\.\.)')
_PID = re.compile(r'^pid ([0-9a-f]+) tid ')


def wine_text(escaped):
    """The text of a string as Wine's trace writes it (backslash escapes, \\XXXX for a wide character)."""
    text, at = [], 0
    while at < len(escaped):
        c = escaped[at]
        if c != "\\":
            text.append(c)
            at += 1
            continue
        following = escaped[at + 1:at + 2]
        if re.match(r"[0-9a-f]{4}", escaped[at + 1:at + 5]):
            text.append(chr(int(escaped[at + 1:at + 5], 16)))
            at += 5
            continue
        text.append({"n": "\n", "r": "\r", "t": "\t"}.get(following, following))
        at += 2
    return "".join(text)


def split_command_line(line):
    """The arguments of a Windows command line, as the programs split theirs (the program name first)."""
    args, current, quoted, in_arg, at = [], [], False, False, 0
    while at < len(line):
        c = line[at]
        if c in " \t" and not quoted:
            if in_arg:
                args.append("".join(current))
                current, in_arg = [], False
            at += 1
            continue
        in_arg = True
        if c == "\\":
            run = len(line[at:]) - len(line[at:].lstrip("\\"))
            if line[at + run:at + run + 1] == '"':
                current.append("\\" * (run // 2))
                if run % 2:
                    current.append('"')
                    at += run + 1
                else:
                    at += run
            else:
                current.append("\\" * run)
                at += run
            continue
        if c == '"':
            if quoted and line[at + 1:at + 2] == '"':
                current.append('"')
                at += 2
                continue
            quoted = not quoted
            at += 1
            continue
        current.append(c)
        at += 1
    if in_arg:
        args.append("".join(current))
    return args


def masked(argument):
    """A "--token=" argument loses its whole value; elsewhere each "token=" value up to the next comma does."""
    if argument.startswith("--token="):
        return "--token=(masked)"
    return re.sub(r"token=[^,]*", "token=(masked)", argument)


class StartTrace:
    """Reads one program's standard error (and so that of every program it starts): process starts
    go to starts(pid, image, args) with args masked (None when the trace cut the command line short);
    every other line goes on to `relay` (a file, or None)."""

    def __init__(self, stream, starts, relay=None):
        self.fd, self.starts, self.relay = stream.fileno(), starts, relay
        self.stream = stream
        self.lock = threading.Lock()
        self.pending = {}  # thread id -> (image, args) of the start whose process id is to come
        self.rest = b""
        self.ended = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        while not self.ended:
            select.select([self.fd], [], [])
            with self.lock:
                self._read_ready()

    def _read_ready(self):
        """Reads what is there (drain may have taken it first); the caller holds the lock."""
        while not self.ended and select.select([self.fd], [], [], 0)[0]:
            data = os.read(self.fd, 65536)
            if not data:
                self.ended = True
            self._take(data)

    def _take(self, data):
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        for raw in lines:
            line = raw.decode("utf-8", errors="replace")
            if not _TRACE.match(line):
                if self.relay:
                    self.relay.write(raw + b"\n")
                continue
            trace = _CREATE.match(line)
            if not trace:
                continue
            thread, tail = trace.groups()
            started, pid = _STARTED.match(tail), _PID.match(tail)
            if started:
                whole = started.group(3) == " parent"
                args = [masked(a) for a in split_command_line(wine_text(started.group(2)))[1:]] if whole else None
                self.pending[thread] = (wine_text(started.group(1)), args)
            elif pid and thread in self.pending:
                image, args = self.pending.pop(thread)
                self.starts(int(pid.group(1), 16), image, args)

    def drain(self):
        """Takes in all that is written so far: once the road's programs have ended, all they wrote."""
        with self.lock:
            self._read_ready()
            if self.relay:
                self.relay.flush()
