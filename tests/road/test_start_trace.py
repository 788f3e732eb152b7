#!/usr/bin/env python3
"""test_start_trace.py: the road's reading of Wine's record of each process start (start_trace.py), on
lines as this Wine writes them."""
import io
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import start_trace  # noqa: E402

TOKEN = "road-0123456789abcdef"
LOADER = r'Z:\\work\\road-x\\install\\vemoqz_main.exe'
# The launcher starting the hand-back loader, the loader starting the launcher with a token, the
# launcher starting the game (its one argument string holds the token), and a debugger-output line.
LINES = [
    r'0110:trace:process:CreateProcessInternalW app (null) cmdline L"\"%s\" \"{\\\"type\\\":1}\""' % LOADER,
    r'0110:trace:process:NtCreateUserProcess L"\\??\\%s" image L"%s" cmdline L"\"%s\" \"{\\\"type\\\":1}\"" '
    r'parent (nil)' % (LOADER, LOADER, LOADER),
    r'0128:warn:debugstr:OutputDebugStringA "started"',
    r'0110:trace:process:NtCreateUserProcess L"\\??\\%s" pid 0114 tid 0118 handles 0x60/0x64' % LOADER,
    r'0120:trace:process:NtCreateUserProcess L"\\??\\Z:\\l\\vemoqz.exe" image L"Z:\\l\\vemoqz.exe" '
    r'cmdline L"Z:\\l\\vemoqz.exe --source=QZ \"--token=%s q\\\"uo,te\" --qzext=\00e9" parent (nil)' % TOKEN,
    r'0120:trace:process:NtCreateUserProcess L"\\??\\Z:\\l\\vemoqz.exe" pid 012c tid 0130 handles 0x60/0x64',
    r'0130:trace:process:NtCreateUserProcess L"\\??\\Z:\\g\\Game.exe" image L"Z:\\g\\Game.exe" '
    r'cmdline L"Z:\\g\\Game.exe web_socket=ws://127.0.0.1:66/vemo/Palvo,token=%s,source=QZ" parent (nil)' % TOKEN,
    r'0130:trace:process:NtCreateUserProcess L"\\??\\Z:\\g\\Game.exe" pid 0140 tid 0144 handles 0x60/0x64',
    r'0130:trace:process:NtCreateUserProcess L"\\??\\Z:\\g\\Game.exe" image L"Z:\\g\\Game.exe" '
    r'cmdline L"Z:\\g\\Game.exe %s"... parent (nil)' % ("a" * 300),
    r'0130:trace:process:NtCreateUserProcess L"\\??\\Z:\\g\\Game.exe" pid 0150 tid 0154 handles 0x60/0x64',
]


class StartTraceTest(unittest.TestCase):
    def read(self, lines):
        starts = []
        read_end, write_end = os.pipe()
        relay = io.BytesIO()
        with os.fdopen(read_end, "rb") as stream:
            trace = start_trace.StartTrace(stream, lambda *start: starts.append(start), relay)
            os.write(write_end, "".join(line + "\n" for line in lines).encode())
            os.close(write_end)
            trace.drain()  # to the end of the stream: the reader has let go of it
            return starts, relay.getvalue().decode()

    def test_each_start_with_its_program_file_and_masked_arguments(self):
        starts, relayed = self.read(LINES)
        self.assertEqual(starts, [
            (0x114, r"Z:\work\road-x\install\vemoqz_main.exe", ['{"type":1}']),
            (0x12c, r"Z:\l\vemoqz.exe", ["--source=QZ", "--token=(masked)", "--qzext=\u00e9"]),
            (0x140, r"Z:\g\Game.exe", ["web_socket=ws://127.0.0.1:66/vemo/Palvo,token=(masked),source=QZ"]),
            # A command line the trace cut short gives no arguments rather than wrong ones.
            (0x150, r"Z:\g\Game.exe", None),
        ])
        # Only the debugger output goes on: no process-trace line, so no token.
        self.assertEqual(relayed, '0128:warn:debugstr:OutputDebugStringA "started"\n')

    def test_command_lines_split_as_the_programs_split_theirs(self):
        cases = [
            (r'a "b c" d', ["a", "b c", "d"]),
            (r'a \"b', ["a", '"b']),
            (r'a "x\\" y', ["a", "x\\", "y"]),
            (r'a "{\"type\":1}"', ["a", '{"type":1}']),
            (r'a b\\c', ["a", r"b\\c"]),
            (r'a "b""c"', ["a", 'b"c']),
            ('a  \t b', ["a", "b"]),
        ]
        for line, args in cases:
            self.assertEqual(start_trace.split_command_line(line), args, line)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
