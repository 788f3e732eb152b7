#!/usr/bin/env python3
"""test_road_faults.py BUILD_DIR ARCH [TEST...]: the road under Wine when something goes wrong on the
way (road.py drives it), one named case per fault. Each case checks what the stand-ins recorded and
every program's exit code, that nothing was left running, and that the token left no trace anywhere:
the files the run wrote (logs, records, the install folder and the Wine prefix) and the debugger
output of every program."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
import road_traces  # noqa: E402

BUILD = None
# A token that a command line or an argument string could split: a blank, a double quote, a comma and
# the text of a further option.
HARD_TAIL = ' q"uo,te --winid=1'


def package_size():
    return os.path.getsize(os.path.join(BUILD.packages, "vemo.7z"))


class RoadFaultTest(unittest.TestCase):
    def run_road(self, which, **options):
        """Runs a road and checks what every case shares: nothing left running, one hand-back, and
        no trace of the token."""
        def watched_options():
            self.options = road.RoadOptions(**options)
            self.traces = road_traces.TraceWatch(self.options)
            self.addCleanup(self.traces.close)
            return self.options

        _, result = road.run_while_port_taken(which, BUILD, watched_options)
        self.addCleanup(shutil.rmtree, os.path.dirname(result.install_folder), True)
        self.assertFalse(result.socket_taken, "another checkout's program held port 66 in %d runs" % road.ATTEMPTS)
        self.assertEqual(result.left_running, [])
        self.assertTrue(result.started("vemoqz.exe"), "the launcher never started")
        hand_backs = [p for p in result.started("vemoqz_main.exe") if p.args == [road.HAND_BACK]]
        self.assertEqual(len(hand_backs), 1, "the launcher did not hand back exactly once; processes seen: %s; "
                         "ended before the watch read them: %s" % (result.processes, result.unread))
        self.assertEqual(self.traces.problems(BUILD, result), [])
        return result

    def assert_exit_codes(self, result, game=0):
        for name, code in result.exit_codes():
            self.assertEqual(code, game if name == "Game.exe" else 0, "%s ended with %s" % (name, code))

    def transfers(self, result):
        """The package's answers after its size probe."""
        answers = [e for e in result.publisher if e.get("path") == "/files/vemo.7z" and "answered" in e]
        self.assertEqual((answers[0]["range"], answers[0]["cut"]), (None, False), "no size probe first")
        return answers[1:]

    def assert_fetched_once(self, transfers):
        """Every attempt asks from the byte where the bytes on disk end: none is fetched twice."""
        on_disk = 0
        for answer in transfers:
            self.assertEqual(answer["range"], "bytes=%d-" % on_disk if on_disk else None, transfers)
            if answer["answered"] in (200, 206):
                on_disk += answer["sent"]
        self.assertEqual(on_disk, package_size())

    # The token reaches the loader and the launcher as one value and adds no option; the game's
    # argument string cannot carry it, so its place there stays empty.
    def check_hard_token(self, result, loader_args, launcher_args):
        self.assert_exit_codes(result)
        self.assertEqual([p.args for p in result.started("vemoqz_main.exe")], [loader_args, [road.HAND_BACK]],
                         "the road's loaders; processes that ended before the watch read them: %s" % result.unread)
        self.assertEqual([p.args for p in result.started("vemoqz.exe")], [launcher_args])
        self.assertIn(",token=,source=QZ,", result.game[0])
        self.assertIn('sent {"cmd":"game_exit"}', result.game)

    def test_hard_token_from_client(self):
        result = self.run_road(road.road_from_client, token=road.made_up_token() + HARD_TAIL)
        loader_args = result.started("vemoqz_main.exe")[0].args
        self.assertEqual(loader_args[:3], ["--source=QZ", "--tokenLogin=1", "--token=(masked)"])
        self.assertEqual([a.split("=")[0] for a in loader_args[3:]], ["--qzext"])
        self.check_hard_token(result, loader_args, loader_args)

    def test_hard_token_from_game_centre(self):
        result = self.run_road(road.road_from_game_centre, token=road.made_up_token() + HARD_TAIL)
        window = result.game_centre_window
        self.check_hard_token(
            result,
            ["--source=QZ", "--winid=%d" % window, "--gameMgrId=%d" % window, "--typeMode=1", "--token=(masked)"],
            ["--source=QZ", "--token=(masked)", "--winid=%d" % window, "--typeMode=1"])

    def test_package_cut_several_times(self):
        result = self.run_road(road.road_from_client, download="cuts=3")
        self.assert_exit_codes(result)
        transfers = self.transfers(result)
        self.assertEqual([(e["answered"], e["cut"]) for e in transfers],
                         [(200, True), (206, True), (206, True), (206, False)])
        self.assert_fetched_once(transfers)
        self.assertIn('sent {"cmd":"game_exit"}', result.game)

    def test_publisher_answers_an_error_first(self):
        result = self.run_road(road.road_from_client, download="errors=1")
        self.assert_exit_codes(result)
        transfers = self.transfers(result)
        self.assertEqual([(e["answered"], e["cut"]) for e in transfers], [(503, False), (200, False)])
        self.assert_fetched_once(transfers)
        self.assertIn('sent {"cmd":"game_exit"}', result.game)

    def test_game_crashes_without_game_exit(self):
        result = self.run_road(road.road_from_game_centre, game_script="crash")
        self.assert_exit_codes(result, game=3)
        self.assertIn("crash", result.game)
        self.assertNotIn('sent {"cmd":"game_exit"}', result.game)
        # The launcher's own notice and the loader's relay both reach the game centre all the same.
        notices = sorted(line.split()[:4] for line in result.game_centre if line.startswith("copydata "))
        self.assertEqual(notices, [["copydata", "0", "1", "0"], ["copydata", "0", "1", "528"]])

    def test_hung_game_centre_window(self):
        # Nothing waits on the hung window for ever: every program ends by itself (none is left for the
        # driver to end) with 0, though the window took none of the messages.
        result = self.run_road(road.road_from_game_centre, hang=True)
        self.assert_exit_codes(result)
        self.assertEqual(result.game_centre, [])
        self.assertIn('sent {"cmd":"game_exit"}', result.game)


if __name__ == "__main__":
    BUILD = road.Build(sys.argv[1], sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
