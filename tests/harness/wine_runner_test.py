#!/usr/bin/env python3
"""wine_runner_test.py PROBE RUNNER...: the Wine runner that ctest starts every test program with ends
with its program, as ctest sees it (its output read to the end), and says why a program failed.

PROBE is tests/harness/WineRunnerProbe.cpp's program; RUNNER is the runner's command (run.sh with its
prefix and architecture)."""
import subprocess
import sys
import threading
import time
import unittest

PROBE = None
RUNNER = None
# Far above what a program of a few lines needs on a busy machine, far below the two minutes the left
# process lingers and the for ever of a program waiting in a debugger.
BOUND_S = 60


def run(*arguments):
    """(exit status, output, seconds until the output ended) of the probe under the runner, reading its
    output to the end as ctest does; the status is None when it had not ended within BOUND_S."""
    start = time.monotonic()
    runner = subprocess.Popen(RUNNER + [PROBE] + list(arguments), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    output = []
    reader = threading.Thread(target=lambda: output.append(runner.stdout.read()), daemon=True)
    reader.start()
    reader.join(BOUND_S)
    seconds = time.monotonic() - start
    if reader.is_alive():
        # Ended as ctest ends a test at its time-out: the runner ends its program too.
        runner.terminate()
        try:
            runner.wait(10)
        except subprocess.TimeoutExpired:
            runner.kill()
        return None, "(still open)", seconds
    return runner.wait(), output[0].decode(errors="replace"), seconds


class WineRunnerTest(unittest.TestCase):
    def test_a_crash_ends_the_program_at_once_and_is_named(self):
        status, output, seconds = run("crash")
        self.assertIsNotNone(status, "the crashed program had not ended after %.0f s; it printed:\n%s"
                             % (seconds, output))
        self.assertNotEqual(status, 0, output)
        self.assertIn("about to crash", output)
        self.assertRegex(output, r"run\.sh: .* ended with exit status \d+: Wine failed: Unhandled page fault .* "
                         r"at address", "the runner did not name the crash")

    def test_a_process_left_behind_does_not_hold_the_output(self):
        try:
            status, output, seconds = run("leave")
            self.assertEqual(status, 0, "the output was still open after %.0f s; it printed:\n%s"
                             % (seconds, output))
            self.assertIn("left a process behind", output)
        finally:
            # Waits for the lingering process to start listening before it is released.
            for _ in range(100):
                if subprocess.run(RUNNER + [PROBE, "release"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0:
                    break
                time.sleep(0.1)


if __name__ == "__main__":
    PROBE, RUNNER = sys.argv[1], sys.argv[2:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
