#!/usr/bin/env python3
"""Runs the host twice on one fresh data folder with a small script, as a
phone would run the game on two days, and checks the story it tells and the
store it leaves: the first launch goes from the splash through the welcome
screen and the map to a level's board; the second is counted as the second
and applies the pending stars-and-scores list left in the store.

usage: end_to_end.py HOST_BINARY RESOURCE_FOLDER"""

import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HOST, RESOURCES = sys.argv[1], sys.argv[2]

# the map shows the current level: level 1 at first, level 9 once levels
# up to 8 are won
SCRIPT = """\
3.60 tap play_button
4.60 tap-if-shown collect_btn
5.60 tap level_{level}
6.60 tap play_btn
7.50 quit
"""

STRING, BOOL, INTEGER = 5, 1, 2


def run_host(data_dir, script):
    result = subprocess.run([HOST, "--resources", RESOURCES, "--data-dir", data_dir, "--script", script,
                             "--log-level", "debug"], capture_output=True, text=True, timeout=300)
    return result.returncode, result.stdout, result.stderr


def stored(data_dir):
    with sqlite3.connect(os.path.join(data_dir, "store.sqlite")) as db:
        return {key: (kind, value) for key, kind, value in db.execute("SELECT key, type, value FROM kv")}


def story(stdout, kind):
    """the texts of the story lines of that kind, in order"""
    lines = []
    for line in stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[2].startswith(kind + ": "):
            lines.append(parts[2][len(kind) + 2:])
    return lines


class TwoLaunches(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="bubble-e2e-")
        cls.data = os.path.join(cls.folder.name, "data")
        cls.first = run_host(cls.data, cls.write_script(1))
        cls.after_first = stored(cls.data)
        # what the map's server sync leaves for the next start-up
        with sqlite3.connect(os.path.join(cls.data, "store.sqlite")) as db:
            db.execute("INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)",
                       ("StarsAndScores", STRING, "level_4_3_2100/level_7_2_950/"))
        cls.second = run_host(cls.data, cls.write_script(9))
        cls.after_second = stored(cls.data)

    @classmethod
    def write_script(cls, level):
        path = os.path.join(cls.folder.name, "script-%d.txt" % level)
        with open(path, "w") as out:
            out.write(SCRIPT.format(level=level))
        return path

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_first_launch_plays_from_the_splash_to_a_levels_board(self):
        code, stdout, stderr = self.first
        self.assertEqual(code, 0, stderr)
        self.assertEqual(story(stdout, "scene"),
                         ["SplashScene", "WelcomeScreen", "LevelsMapLayer", "LionTutorialLevelLayer"])
        events = story(stdout, "event")
        self.assertIn("level 1 entered", events)
        rows = [e for e in events if e.startswith("board: row")]
        self.assertGreaterEqual(len(rows), 9)
        self.assertTrue(any(c.isdigit() for c in rows[0]))
        self.assertIn("firebaseEvent(First_Open", stderr)

    def test_first_launch_keys(self):
        self.assertEqual(self.after_first["First_open"], (BOOL, 0))
        self.assertEqual(self.after_first["CurrentSession"], (INTEGER, 1))
        self.assertIn("CurrentSession = 1 (new)", story(self.first[1], "stored"))

    def test_second_launch_is_counted_and_sends_no_first_open(self):
        code, stdout, stderr = self.second
        self.assertEqual(code, 0, stderr)
        self.assertEqual(self.after_second["CurrentSession"], (INTEGER, 2))
        self.assertNotIn("First_Open", stderr)
        self.assertIn("CurrentSession = 2 (was 1)", story(stdout, "stored"))

    def test_second_launch_applies_and_clears_the_pending_list(self):
        stdout = self.second[1]
        self.assertIn("pending progress from the game server: 2 levels", story(stdout, "event"))
        self.assertEqual(self.after_second["StarsAndScores"], (STRING, ""))
        self.assertEqual(self.after_second["score_level_4"], (INTEGER, 2100))
        self.assertEqual(self.after_second["score_level_7"], (INTEGER, 950))
        for index in (4, 7):
            kind, stars = self.after_second["stars_level_%d" % index]
            self.assertEqual(kind, INTEGER)
            self.assertIn(stars, (1, 2, 3))
        # the map opens on the level after the won ones
        self.assertIn("level 9 entered", story(stdout, "event"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
