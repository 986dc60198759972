"""Board rules and the board maker of levels 801-1000.

    python3 -m unittest discover -s tests/levels -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

import boardrules as br  # noqa: E402
import leveldata  # noqa: E402
import make_boards_801_1000 as make_boards  # noqa: E402
from test_boards_1_200 import item  # noqa: E402

RECORDS, BOARDS = leveldata.load_all()


def board_and_rules(level):
    rec = RECORDS[level]
    return br.pad(BOARDS[rec["board"]], rec["rows"]), rec, br.load_constraints(level) or []


def broken(board, rec, items):
    return [msg for msg, _ in br.violations(board, rec, items, BOARDS)]


class MadeBoardsHold(unittest.TestCase):
    def test_made_boards_meet_their_rules(self):
        for level in (801, 833, 896, 969, 992):
            with self.subTest(level=level):
                self.assertEqual(broken(*board_and_rules(level)), [])

    def test_maker_is_deterministic_and_matches_the_stored_board(self):
        records, boards = RECORDS, BOARDS
        open_levels = {n for n in range(801, 1001) if br.load_constraints(n) is not None}
        # the other boards keep what lies under their dolls, so the figures still hold
        plans, short = make_boards.plan_dolls(records, boards, open_levels, remake={804, 886})
        self.assertEqual(short, [])
        for level in (804, 886):
            with self.subTest(level=level):
                rec, items = records[level], br.load_constraints(level)
                first, cost = make_boards.make_board(rec, items, boards, plans[level])
                again, _ = make_boards.make_board(rec, items, boards, plans[level])
                self.assertEqual(cost, 0)
                self.assertEqual(first, again)
                self.assertEqual(br.board_text(first), BOARDS[level])


class RulesCatchFaults(unittest.TestCase):
    """Each case changes one cell of a good board and names what must fail."""

    def changed(self, level, cell, code):
        board, rec, items = board_and_rules(level)
        c, r = cell
        board[r][c] = code
        return broken(board, rec, items)

    def test_count_and_colour_set(self):
        board, rec, items = board_and_rules(801)
        c, r = next((c, r) for r, row in enumerate(board) for c, ch in enumerate(row) if ch == "0")
        msgs = self.changed(801, (c, r), "7")
        self.assertTrue(any(m.startswith("empty") for m in msgs))
        self.assertTrue(any(m.startswith("dark") for m in msgs))

    def test_symmetry_with_exchanged_colours(self):
        # level 828: mirror left to right with colours 4 and 5 exchanged
        board, rec, items = board_and_rules(828)
        c, r = next((c, r) for r, row in enumerate(board) for c, ch in enumerate(row) if ch == "4" and c < 5)
        partner = br.mirror_partner("lr", c, r)
        self.assertEqual(board[r][partner], "5")
        msgs = self.changed(828, (partner, r), "4")
        self.assertTrue(any("mirror lr" in m for m in msgs))

    def test_doll_rules(self):
        # level 802: every doll on an unplaced cell, dark only where placed
        board, rec, items = board_and_rules(802)
        c, r = rec["dolls"][2]
        self.assertEqual(board[r][c], ".")
        msgs = self.changed(802, (c, r), "1")
        self.assertIn("doll %d,%d must be unplaced" % (c, r), msgs)
        msgs = self.changed(802, (c, r), "7")
        self.assertIn("doll %d,%d on code 7" % (c, r), msgs)

    def test_last_row_rule(self):
        # level 976 must leave its last row unplaced, level 801 must place in it
        board, rec, items = board_and_rules(976)
        board[rec["rows"] - 1][5] = "5"
        self.assertIn("last row must be unplaced", broken(board, rec, items))
        board, rec, items = board_and_rules(801)
        board[rec["rows"] - 1] = ["."] * 11
        self.assertIn("last row must hold a placed cell", broken(board, rec, items))

    def test_groups_and_shapes(self):
        # level 825: ten one-colour hexagons; level 842: eleven groups of three empty cells
        board, rec, items = board_and_rules(825)
        c, r = next((c, r) for r, row in enumerate(board) for c, ch in enumerate(row) if ch in "3456")
        other = "3" if board[r][c] != "3" else "4"
        msgs = self.changed(825, (c, r), other)
        self.assertTrue(any("groups C 10 7 7" in m for m in msgs))
        board, rec, items = board_and_rules(842)
        c, r = next((c, r) for r, row in enumerate(board) for c, ch in enumerate(row)
                    if ch == "." and any(board[y][x] == "0" for x, y in br.neighbours(c, r, rec["rows"])))
        msgs = self.changed(842, (c, r), "0")
        self.assertTrue(any("groups 0 11 3 3" in m for m in msgs))

    def test_reference_to_an_earlier_board(self):
        # level 972: rows 0-12 as in level 690
        board, rec, items = board_and_rules(972)
        c = next(c for c in range(11) if board[0][c] != ".")
        msgs = self.changed(972, (c, 0), ".")
        self.assertTrue(any("asin 690" in m for m in msgs))

    def test_reference_read_through_a_colour_map(self):
        # level 850: rows 0-6 as rows 7-13 of level 444 with its colours 2 and 3 placed as 4 and 6
        board, rec, items = board_and_rules(850)
        ref = br.board_of(444, BOARDS)
        c, r = next((c, r) for r in range(7) for c in range(11) if ref[r + 7][c] == "2" and board[r][c] == "4")
        msgs = self.changed(850, (c, r), "2")
        self.assertTrue(any("asin 444" in m for m in msgs))

    def test_rule_options_on_small_boards(self):
        rec = {"level": 0, "rows": 4, "kinds": "empty=0 coloured=4[1] dark=0 diamond=0", "dolls": []}
        block = ["11.........", "11.........", "...........", "..........1"]
        run = ["1..........", "1..........", "1..........", "1.........."]
        cases = [
            # the cells of a broken repeat pair hold what broken= names
            ("repeat 1-1 0-0 except 1 broken=.", ["11.........", "1..........", "...........", "..........1"], 0),
            ("repeat 1-1 0-0 except 1 broken=.", ["1..........", "11.........", "...........", "..........1"], 1),
            ("repeat 1-1 0-0 except 1 brokenpair=0.", ["0..........", "...........", "...........", "..........1"], 0),
            ("repeat 1-1 0-0 except 1 brokenpair=0.", ["1..........", "...........", "...........", "..........1"], 1),
            ("repeat 1-1 0-0 except 1 brokenhas=7", ["7..........", "...........", "...........", "..........1"], 0),
            # under an exchange the cell on the axis faces itself
            ("mirror lr swap 1:2", [".....1.....", "...........", "...........", "..........1"], 1),
            ("mirror lr swap 1:2", [".....3.....", "...........", "...........", "..........1"], 0),
            ("mirror lr", [".....1.....", "...........", "...........", "..........1"], 0),
            # runs of one code down a column; areas closed off by a ring
            ("vruns C 1 4", run, 0),
            ("vruns C 1 3", run, 1),
            ("enclosed 0 1 sizes=1", ["...........", "...11......", "...101.....", "...11......"], 0),
            ("enclosed 0 1 sizes=1", ["...........", "...11......", "...10......", "...11......"], 1),
            # a block is two cells in each of two successive rows
            ("groups 1 2 1 4 shape=block", block, 1),
            ("groups 1 1 4 4 shape=block", run, 1),
            ("groups 1 1 4 4", run, 0),
            ("row 1 11.........", block, 0),
            ("row 1 1..........", block, 1),
        ]
        for text, rows, faults in cases:
            with self.subTest(rule=text, board=rows):
                board = br.pad(rows, 4)
                msgs = [m for m, _ in br.violations(board, rec, [item(text)], BOARDS) if "line 1" in m]
                self.assertEqual(len(msgs), faults, msgs)

    def test_copy_region_past_the_last_row_counts_those_rows_unplaced(self):
        ref = ["12", "..", "34"]
        rule = br.parse_asin({"kind": "asin", "args": ["1", "r=0-2", "c=0-1", "less=2"], "text": ""}, 3)
        tally = br.asin_tally(rule, ["12"], ref)  # a board of one row
        self.assertEqual(tally["less"], 2)


if __name__ == "__main__":
    unittest.main()
