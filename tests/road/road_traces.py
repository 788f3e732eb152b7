"""Where a run of the road could leave the player's token, searched with token_trace.py.

Every file the run wrote beside its programs (their logs, the install folder, the stand-ins' records:
the publisher's log and the game-centre window's record), the debugger output of every program, every
file of the Wine prefix that changed during the run, and the paths the site and the game page served.
Only the game's own argument record may hold the token: the launcher hands it to the game there.

    watch = TraceWatch(options)      # before the run: its debugger output goes to a file of the watch
    result = road.road_from_client(build, options)
    problems = watch.problems(build, result)   # empty when the token left no trace
    watch.close()
"""
import os
import tempfile
import time

import token_trace

# Lines that the loader and the launcher always write to the debugger output on the road: without
# them the output was not captured, and its search would prove nothing.
EXPECTED_DEBUG_LINES = {"vemoqz_main.exe": b"IsGameExit:", "vemoqz.exe": b"OnGetGameSuccCallback~~~"}


class TraceWatch:
    def __init__(self, options):
        handle, self.debug_output = tempfile.mkstemp(prefix="road-debug-", suffix=".txt")
        os.close(handle)
        options.debug_output = self.debug_output
        self.token = options.token
        self.began = time.time()

    def close(self):
        os.remove(self.debug_output)

    def hits(self, build, result):
        """Every token_trace.Hit of the token that the run of RESULT left."""
        scratch = os.path.dirname(result.install_folder)
        game_arguments = os.path.join(scratch, "game_record.txt")
        hits = token_trace.find_traces(self.token, [scratch, self.debug_output], exclude=[game_arguments])
        hits += token_trace.find_traces(self.token, [build.prefix], since=self.began)
        forms = token_trace.forms(self.token)
        for record, lines in (("paths the site served", result.site), ("paths the game page served", result.game_page)):
            hits += [token_trace.Hit(record, form, at)
                     for form, at in token_trace.search_bytes(repr(lines).encode(), forms)]
        return hits

    def problems(self, build, result):
        """What is wrong, one text each: debugger output not captured, every trace of the token."""
        with open(self.debug_output, "rb") as f:
            output = f.read()
        problems = ["the debugger output holds no line of %s (%r)" % (program, line)
                    for program, line in EXPECTED_DEBUG_LINES.items() if line not in output]
        return problems + ["the token is in %s: %s at %d" % hit for hit in self.hits(build, result)]
