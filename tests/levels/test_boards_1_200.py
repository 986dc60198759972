"""Board rules, checks and the board maker of levels 2-200.

    python3 -m unittest discover -s tests/levels -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

import boardrules as br  # noqa: E402
import boardrules_1_200 as bre  # noqa: E402
import leveldata  # noqa: E402
import make_boards_1_200 as mbe  # noqa: E402

RECORDS, BOARDS = leveldata.load_all()


def item(text, line=1):
    tokens = text.split()
    return {"kind": tokens[0], "args": tokens[1:], "line": line, "text": text}


def grid(*rows):
    return [list(r) for r in rows]


# a 3-row record: 4 placed cells, a doll on colour 2 and one on a random cell
RECORD = {"level": 3, "rows": 4, "last_row": 2, "counts": {0: 1, 2: 2, 7: 1},
          "dolls": [(1, 0), (4, 1)], "doll_under": [2, "-"]}
GOOD = grid("02.........", ".2.........", "......7....")


class RecordChecks(unittest.TestCase):
    def test_a_board_that_meets_the_record(self):
        self.assertEqual(bre.record_failures(br.pad(GOOD, 4), RECORD, [], BOARDS), [])

    def test_each_fault_is_named(self):
        cases = [
            ("count", grid("02.........", ".2.........", "......2...."), "counts"),
            ("last row", grid("02.....7...", ".2.........", "..........."), "last placed row"),
            ("doll on a random cell", grid("0.2........", ".2.........", "......7...."), "doll 1,0 on ."),
            ("doll under a placed cell", grid("02.........", "....2......", "......7...."), "doll 4,1 on 2"),
        ]
        for name, board, want in cases:
            with self.subTest(name):
                fails = bre.record_failures(br.pad(board, 4), RECORD, [], BOARDS)
                self.assertTrue(any(want in f for f in fails), fails)

    def test_dolls_of_a_level_without_doll_under_may_not_lie_on_dark(self):
        rec = dict(RECORD, doll_under=None, dolls=[(6, 2)])
        fails = bre.record_failures(br.pad(GOOD, 4), rec, [], BOARDS)
        self.assertTrue(any("doll 6,2 on code 7" in f for f in fails), fails)


class NewRules(unittest.TestCase):
    def test_asmap_reads_this_board_through_the_map(self):
        extra = {900: br.pad(grid("0.7........"), 4)}
        mine = br.pad(grid(".09........", ".2.........", "......7...."), 4)
        asin_rule = bre.parse_asmap(item("asmap 900 r=0 0:. 9:7"))
        wrong = [cell for cell, sr in bre.asmap_cells(asin_rule, 4)
                 if asin_rule["map"].get(mine[cell[1]][cell[0]], mine[cell[1]][cell[0]])
                 != br.ref_code(extra[900], cell[0], sr)]
        # (1,0) empty reads as unplaced, (2,0) diamond as dark; (0,0) unplaced here but empty there
        self.assertEqual(wrong, [(0, 0)])

    def test_norepeat_and_its_exceptions(self):
        board = grid("12.........", "...........", "12.........", "3..........", "3..........")
        self.assertEqual(bre.repeated_rows(board), [(2, 0), (4, 3)])
        self.assertEqual(bre.repeated_rows(board, allowed=[2, 4]), [])

    def test_near_counts_differences_through_the_row_map(self):
        ref = grid("12.........", "44.........")
        board = grid("12.........", "25.........")
        it = item("near 900 r=0-1 maprows=1 2:4 5:4 0")
        self.assertEqual(list(bre.rule_misses(it, board, ref)), [])
        it = item("near 900 r=0-1 0")
        self.assertEqual(sorted(bre.rule_misses(it, board, ref)), [(0, 1), (1, 1)])

    def test_modrows_ties_every_placed_cell_to_its_row_mod_p(self):
        ref = grid("1" + "." * 10, "." * 11, "1" + "." * 10, "2" + "." * 10)  # row 3 asks (0,1) for 2
        cells = bre.rule_cells(item("modrows 900 2"), ref, 2)
        self.assertEqual(sorted((c, sorted(s)) for c, s in cells), [((0, 0), ["1"]), ((0, 0), ["1"]), ((0, 1), ["2"])])


class Maker(unittest.TestCase):
    def test_made_boards_meet_record_and_rules(self):
        records = dict(RECORDS)
        for level in (3, 25, 97, 431):
            with self.subTest(level=level):
                board, fails = mbe.make_level(level, records, BOARDS, {431: br.board_of(431, BOARDS)})
                self.assertEqual(fails, [])
                self.assertEqual(br.board_text(board), BOARDS[level])

    def test_a_record_that_contradicts_a_rule_is_not_made(self):
        records = dict(RECORDS)
        records[3] = dict(RECORDS[3], doll_under=["-"] * len(RECORDS[3]["dolls"]),
                          counts={0: 200}, last_row=RECORDS[3]["rows"] - 1)
        board, fails = mbe.make_level(3, records, BOARDS, {})
        self.assertIsNone(board)
        self.assertTrue(fails)

    def test_shared_boards_hold_for_every_user(self):
        for lower, users in bre.SHARED.items():
            if "board" not in RECORDS[lower]:
                continue
            for u in users:
                with self.subTest(level=u):
                    self.assertEqual(RECORDS[u]["board"], lower)
            self.assertEqual(bre.board_failures(lower, RECORDS, BOARDS), [])


if __name__ == "__main__":
    unittest.main()
