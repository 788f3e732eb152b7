#!/usr/bin/env python3
"""test_road.py BUILD_DIR ARCH [TEST...]: both roads end to end under Wine (road.py), each step checked
against what the stand-ins recorded, every exit code 0, nothing left running and no trace of the token
(road_traces.py)."""
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402
import road_traces  # noqa: E402

BUILD = None


def record_hex(number, text, tail):
    """The loader's game-exit record as the game-centre window logs it: 4 + 520 + 4 bytes, lowercase hex."""
    units = text.encode("utf-16-le").ljust(520, b"\0")
    return (number.to_bytes(4, "little") + units + tail.to_bytes(4, "little")).hex()


class RoadTest(unittest.TestCase):
    def tearDown(self):
        if getattr(self, "result", None):
            shutil.rmtree(os.path.dirname(self.result.install_folder), ignore_errors=True)

    def run_road(self, run):
        """(options, result) of a run of the road with a fresh token, run again while another
        checkout's launcher took port 66 from its game."""
        options, self.result = road.run_while_port_taken(run, BUILD, self.watched_options)
        self.assertFalse(self.result.socket_taken, "another checkout's program held port 66 in %d runs" % road.ATTEMPTS)
        return options, self.result

    def watched_options(self):
        options = road.RoadOptions()
        self.traces = road_traces.TraceWatch(options)
        self.addCleanup(self.traces.close)
        return options

    def assertInOrder(self, lines, wanted):
        places = [lines.index(line) for line in wanted]
        self.assertEqual(places, sorted(places), lines)

    def check_common(self, result, options, loader_args, launcher_args):
        """What both roads share from the loader's start of the launcher to the hand-back."""
        self.assertEqual(result.left_running, [])
        # No trace of the token in the files, the records, the debugger output or the Wine prefix.
        self.assertEqual(self.traces.problems(BUILD, result), [])
        for name, code in result.exit_codes():
            self.assertEqual(code, 0, "%s ended with %s" % (name, code))
        loaders = result.started("vemoqz_main.exe")
        self.assertEqual([p.args for p in loaders], [loader_args, [road.HAND_BACK]],
                         "the road's loaders; processes that ended before the watch read them: %s" % result.unread)
        self.assertEqual([p.args for p in result.started("vemoqz.exe")], [launcher_args])
        self.assertEqual(len(result.started("Game.exe")), 1)

        # One signed package request, then the package: its size asked first (headers only), then the
        # transfer, cut once on purpose and resumed where it broke, no byte fetched twice.
        posts = [e for e in result.publisher if e["method"] == "POST"]
        self.assertEqual(len(posts), 1)
        self.assertTrue(posts[0]["signature_ok"])
        self.assertEqual(posts[0]["problems"], [])
        answers = [e for e in result.publisher if e["method"] == "GET" and e["path"] == "/files/vemo.7z"]
        self.assertEqual((answers[0]["answered"], answers[0]["range"], answers[0]["cut"]), (200, None, False))
        bodies = answers[1:]
        self.assertEqual([e["cut"] for e in bodies], [True, False])
        package = os.path.getsize(os.path.join(BUILD.packages, "vemo.7z"))
        self.assertEqual((bodies[0]["range"], bodies[0]["sent"]), (None, package // 2))
        self.assertEqual((bodies[1]["range"], bodies[1]["answered"]), ("bytes=%d-" % (package // 2), 206))
        self.assertEqual(sum(e["sent"] for e in bodies), package)

        # The game's own record: its exact argument string, the pay window modal over it, its exit.
        game_exe = road.windows_path(os.path.join(result.install_folder, "vemo", "Game.exe"))
        args = result.game[0]
        self.assertTrue(args.startswith("args %s web_socket=ws://127.0.0.1:66/vemo/Palvo,token=%s,source=QZ,qzext="
                                        % (game_exe, options.token)), args)
        self.assertRegex(args, r",device=[^,]+,serverid=,gkey=vemo$")
        pay_page = "http://127.0.0.1:%d/pay.html" % BUILD.site_port
        pay = 'sent {"cmd":"pay","param":{"url":"%s"}}' % pay_page
        game_exit = 'sent {"cmd":"game_exit"}'
        # The game's socket thread and its window record side by side: each one's order is fixed.
        self.assertCountEqual(result.game[1:], ["connected", "waited 1500", pay, game_exit, "window disabled",
                                                "window enabled", "connection ended"])
        self.assertInOrder(result.game, ["connected", "waited 1500", pay, game_exit, "connection ended"])
        self.assertInOrder(result.game, ["window disabled", "window enabled", "connection ended"])
        self.assertIn("/pay.html", result.site)

    def test_road_from_client(self):
        options, result = self.run_road(road.road_from_client)
        clients = result.started("Ostrelin.exe")
        self.assertTrue(clients)
        self.assertIn("/Zarnclient/index-v2.html?gid=1322&channel_id=40022", result.site)
        loader_args = result.started("vemoqz_main.exe")[0].args
        self.assertEqual(loader_args[:3], ["--source=QZ", "--tokenLogin=1", "--token=(masked)"])
        self.assertEqual([a.split("=")[0] for a in loader_args[3:]], ["--qzext"])
        self.check_common(result, options, loader_args, loader_args)
        self.assertEqual(result.game_page, [])

    def test_road_from_game_centre(self):
        options, result = self.run_road(road.road_from_game_centre)
        window = result.game_centre_window
        self.assertIsNotNone(window)
        loader_args = ["--source=QZ", "--winid=%d" % window, "--gameMgrId=%d" % window, "--typeMode=1",
                       "--token=(masked)"]
        launcher_args = ["--source=QZ", "--token=(masked)", "--winid=%d" % window, "--typeMode=1"]
        self.check_common(result, options, loader_args, launcher_args)
        self.assertEqual(result.game_page, [("/client/index/vemo", ["fileparam", "source", "token"])])
        self.assertEqual(result.site, ["/pay.html"])
        # The loader's start notice, the launcher's copy-data message and the relayed game-exit notice.
        # (The launcher sends its own before the loader it starts can relay, but nothing orders the two.)
        self.assertEqual(result.game_centre[0], "post 1348 0 0")
        self.assertCountEqual(result.game_centre[1:], ["copydata 0 1 0", "copydata 0 1 528 " + record_hex(1, "1", 1)])


if __name__ == "__main__":
    BUILD = road.Build(sys.argv[1], sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
