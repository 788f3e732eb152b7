#!/usr/bin/env python3
"""test_road_watch.py BUILD_DIR ARCH [TEST...]: the road's process watch (road_watch.exe through
road.ProcessWatch) sees and ends only the programs started from its road's folder. Other tests of the
build run programs of the road's names (a game-centre window, a loader stand-in) in the same Wine
session while a road runs."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import road  # noqa: E402

BUILD = None
CENTRE = "vemo_game_centre.exe"


class RoadWatchTest(unittest.TestCase):
    def setUp(self):
        self.wine = road.Wine(BUILD, None)
        work = os.path.realpath(tempfile.mkdtemp(prefix="watch-", dir=os.path.join(BUILD.folder, "tests", "road")))
        self.addCleanup(shutil.rmtree, work, True)
        self.road_folder, self.elsewhere = os.path.join(work, "road"), os.path.join(work, "elsewhere")
        for folder in (self.road_folder, self.elsewhere):
            os.makedirs(folder)

    def start_centre(self, folder):
        """A game-centre window started from FOLDER, running once this returns; it ends when its input does."""
        program = shutil.copy2(BUILD.game_centre, folder)
        record = os.path.join(folder, "game_centre.txt")
        centre = self.wine.start([program, "--record", road.windows_path(record), "--end-on-input"], folder, talk=True)
        self.addCleanup(self.end, centre)
        handle = centre.stdout.readline().strip()
        self.assertTrue(handle.isdigit(), "the game centre in %s printed %r in place of its window handle" % (folder, handle))
        return centre

    @staticmethod
    def end(centre):
        if centre.stdin and not centre.stdin.closed:
            centre.stdin.close()
        centre.wait(30)
        centre.stdout.close()

    def test_sees_and_ends_only_the_programs_of_its_folder(self):
        watch = road.ProcessWatch(self.wine, self.road_folder)
        self.addCleanup(watch.finish)
        # Running before the road's own starts: the watch's look that finds the road's one finds it too.
        other = self.start_centre(self.elsewhere)
        own = self.start_centre(self.road_folder)
        seen = watch.wait(lambda processes: processes, 60)
        self.assertTrue(seen, "the watch reported no start of the game centre in the road's folder within 60 s")
        own.stdin.close()
        self.assertTrue(watch.wait(lambda processes: any(p.code is not None for p in processes), 60),
                        "the watch reported no exit of the road's game centre within 60 s: %s" % watch.processes)
        watch.finish()

        record = road.windows_path(os.path.join(self.road_folder, "game_centre.txt"))
        self.assertEqual([(p.name, p.args, p.code) for p in watch.processes],
                         [(CENTRE, ["--record", record, "--end-on-input"], 0)])
        self.assertEqual(watch.left, [], "the watch ended programs at its end")
        self.assertIsNone(other.poll(), "the watch ended the game centre started from elsewhere")
        other.stdin.close()
        self.assertEqual(other.wait(30), 0, "the game centre started from elsewhere did not end as asked")


if __name__ == "__main__":
    BUILD = road.Build(sys.argv[1], sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
