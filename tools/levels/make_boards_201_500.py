#!/usr/bin/env python3
"""Makes the open boards of levels 201-500 from their records and
constraints/NNNN.txt with the machinery of make_boards_801_1000.py (same generator,
seeded by the level number). Every level of the range with a constraints file
whose record has no board, or has the board of its own number, is made.

    make_boards_201_500.py [--dry-run | --check] [LEVEL...]
"""

import argparse
import multiprocessing
import sys

import boardrules as br
import boardrules_201_500 as mid
import leveldata
import make_boards_801_1000 as make_boards


def doll_plan(record, items):
    rules, default, _ = br.doll_plan_rules(items)
    fixed = default in ("unplaced", "colour") or default.startswith("colour=")
    return {cell: rules.get(cell, default if fixed else "any") for cell in record["dolls"]}


def made_levels(records):
    """Levels of the range whose boards this maker owns."""
    out = []
    for n in range(mid.FIRST, mid.LAST + 1):
        if n in mid.DERIVED_ELSEWHERE or br.load_constraints(n) is None:
            continue
        rec = records[n]
        if rec.get("board", n) == n:
            out.append(n)
    return out


def make(n, records, boards, extra):
    rec, items = mid.prepare(records[n], br.load_constraints(n))
    plan = doll_plan(rec, items)
    error = None
    for attempt in range(16):
        try:
            board, cost = make_boards.make_board(rec, mid.maker_items(items), boards, plan, extra,
                                                 steps=60000 * (1 + attempt % 3), attempt=attempt)
        except br.RuleError as e:
            error = str(e)
            continue
        bad = mid.violations(board, rec, items, boards, extra)
        if not bad:
            return board, []
        error = "; ".join(msg for msg, _ in bad[:6])
    return None, [error]


_DATA = {}


def _work(n):
    if not _DATA:
        _DATA["records"], _DATA["boards"] = leveldata.load_all()
    board, errors = make(n, _DATA["records"], _DATA["boards"], {})
    return n, board, errors


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dry-run", action="store_true")
    ap.add_argument("--check", action="store_true",
                    help="make the boards in memory and fail when a checked-in board differs")
    ap.add_argument("--jobs", type=int, default=None, help="worker processes (default: one per CPU)")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    records, boards = leveldata.load_all()
    own = made_levels(records)
    wanted = args.levels or own
    failed = []
    for n in wanted:
        if n not in own:
            print("level %d: no open board with constraints in this range" % n)
            failed.append(n)
    todo = [n for n in wanted if n in own]
    # each board depends only on its level and on boards already checked in
    with multiprocessing.Pool(args.jobs) as pool:
        made = pool.map(_work, todo, chunksize=1)
    for n, board, errors in made:
        if board is None:
            print("level %d: %s" % (n, errors[0]))
            failed.append(n)
            continue
        if args.check:
            if boards.get(records[n].get("board")) != br.board_text(board):
                print("level %d: the checked-in board differs from the made one" % n)
                failed.append(n)
            continue
        if not args.dry_run:
            make_boards.write_board(n, board)
        print("level %d: made" % n)
    if failed:
        print("not made: %s" % " ".join(str(n) for n in failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
