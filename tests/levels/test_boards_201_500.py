"""Board rules and the board maker of levels 201-500.

    python3 -m unittest discover -s tests/levels -p 'test_*.py'
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "levels"))

import boardrules as br  # noqa: E402
import boardrules_201_500 as mid  # noqa: E402
import leveldata  # noqa: E402
import make_boards_201_500 as maker  # noqa: E402

RECORDS, BOARDS = leveldata.load_all()


def board_and_rules(level):
    rec, items = mid.prepare(RECORDS[level], br.load_constraints(level))
    return br.pad(BOARDS[rec["board"]], rec["rows"]), rec, items


def broken(board, rec, items):
    return [msg for msg, _ in mid.violations(board, rec, items, BOARDS)]


class RecordRules(unittest.TestCase):
    def test_made_and_given_boards_hold(self):
        for level in (201, 247, 313, 364, 407, 432, 448, 466):
            with self.subTest(level=level):
                self.assertEqual(broken(*board_and_rules(level)), [])

    def test_one_cell_changed_breaks_the_record(self):
        # (level, cell, code, words that a failure names)
        cases = [
            (250, (0, 0), "7", "want"),                # a count per code no longer holds
            (258, (3, 8), "1", "unplaced r=8-9"),      # placed below the last placed row (7)
            (364, (10, 19), "1", "cell 10,19"),        # (10,19) is the one unplaced cell
            (313, (1, 10), "2", "unplaced r=10-14"),   # rows 10-14 place five cells only
        ]
        for level, (c, r), code, words in cases:
            with self.subTest(level=level):
                board, rec, items = board_and_rules(level)
                board[r][c] = code
                self.assertTrue(any(words in m for m in broken(board, rec, items)), broken(board, rec, items))

    def test_boards_taken_from_later_given_boards_keep_to_them(self):
        # (level, two cells whose codes are exchanged, the rule that fails): the
        # counts still hold, so the rule naming the later board has to catch it
        cases = [
            (407, (0, 13), (1, 13), "asin 814"),   # every placed cell but one as in 814
            (432, (0, 3), (1, 3), "asin 838"),     # rows 0-3 are 838's
            (432, (1, 6), (2, 6), "agree 838"),    # 71 cells as in 838
        ]
        for level, (c1, r1), (c2, r2), words in cases:
            with self.subTest(level=level, words=words):
                board, rec, items = board_and_rules(level)
                self.assertNotEqual(board[r1][c1], board[r2][c2])
                board[r1][c1], board[r2][c2] = board[r2][c2], board[r1][c1]
                self.assertTrue(any(words in m for m in broken(board, rec, items)), broken(board, rec, items))

    def test_every_row_up_to_the_last_holds_a_placed_cell(self):
        board, rec, items = board_and_rules(407)
        row = next(r for r in range(rec["last_row"] + 1) if any(ch != "." for ch in board[r])
                   and not any(it["kind"] == "unplaced" and "r=%d" % r in it["text"] for it in items))
        board[row] = ["."] * br.COLS
        self.assertTrue(any("min" in m for m in broken(board, rec, items)))


class AddedKinds(unittest.TestCase):
    def test_distinct_rows_allows_only_the_tied_rows(self):
        board, rec, items = board_and_rules(322)  # rows 0, 13 and 17 tied; 3 = 1
        self.assertEqual(mid.own_violations(board, rec, items), [])
        board[5] = list(board[7])
        self.assertEqual(len(mid.own_violations(board, rec, items)), 1)

    def test_no_runs_allows_only_the_tied_runs(self):
        board, rec, items = board_and_rules(466)  # rows 10-19 repeat rows 0-9
        self.assertEqual(mid.own_violations(board, rec, items), [])
        board, rec, items = board_and_rules(202)  # repeats no run of three rows
        board[5:8] = [list(row) for row in board[0:3]]
        self.assertTrue(any("runs" in m for m, _ in mid.own_violations(board, rec, items)))

    def test_copy_and_within_read_the_other_board(self):
        rows = 16
        item = {"kind": "copy", "args": ["854", "r=1-3"], "line": 1, "text": "copy 854 r=1-3"}
        cells = {tuple(it["args"]) for it in mid.expand(item, rows)}
        ref = br.board_of(854, BOARDS)
        self.assertEqual(len(cells), 33)
        self.assertIn(("%d,%d" % (4, 2), ref[2][4]), cells)
        within = {"kind": "within", "args": ["869", "5"], "line": 1, "text": "within 869 5"}
        rules = mid.expand(within, rows)
        ref = br.board_of(869, BOARDS)
        self.assertEqual(len(rules), rows * br.COLS - sum(ch == "5" for row in ref for ch in row))
        self.assertTrue(all(it["args"][0] == "." for it in rules))

    def test_agreeing_board_follows_the_later_board(self):
        board, rec, items = board_and_rules(448)
        ref = br.board_of(854, BOARDS)
        self.assertEqual(board[1:4], ref[1:4])


class CompleteLists(unittest.TestCase):
    def test_a_board_outside_a_list_fails_it(self):
        import check_boards_201_500 as checker
        records, boards = dict(RECORDS), dict(BOARDS)
        self.assertEqual(checker.list_failures(records, boards), [])
        # level 202 repeats no run of rows; level 374, unlike 373 (columns 2 and 8),
        # leaves no column unplaced
        rows = list(boards[records[202]["board"]])
        boards[records[202]["board"]] = rows[:3] + rows[:3] + rows[6:]
        rows = [r[:2] + "." + r[3:] for r in boards[records[374]["board"]]]
        boards[records[374]["board"]] = rows
        failures = checker.list_failures(records, boards)
        self.assertTrue(any(f.startswith("level 202:") for f in failures), failures)
        self.assertTrue(any(f.startswith("level 374: columns") for f in failures), failures)

    def test_runs_of_unplaced_rows_do_not_count(self):
        blank, a, b = ["."] * 11, list("1" * 11), list("2" * 11)
        self.assertFalse(br.repeats_a_run([blank, blank, blank, blank, blank, blank], 3))
        self.assertTrue(br.repeats_a_run([a, b, a, a, b, a], 3))


class Maker(unittest.TestCase):
    def test_maker_is_deterministic_and_matches_the_stored_board(self):
        for level in (262, 292, 463):
            with self.subTest(level=level):
                first, errors = maker.make(level, RECORDS, BOARDS, {})
                again, _ = maker.make(level, RECORDS, BOARDS, {})
                self.assertEqual(errors, [])
                self.assertEqual(first, again)
                self.assertEqual(br.board_text(first), BOARDS[level])


if __name__ == "__main__":
    unittest.main()
