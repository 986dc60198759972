#!/usr/bin/env python3
"""Checks every board of levels 2-200 and of the later levels that share or
derive from them (394-397, 399, 403-406, 431) against its record, its
constraints (constraints/NNNN.txt) and the records of the levels sharing it;
no two levels of the catalogue may place the same cells from different
boards; once every level of 1-200 has a board, the figures over 1-200 are
checked too. Exits 1 with a message per failure.

    check_boards_1_200.py
"""

import sys

import boardrules as br
import boardrules_1_200 as bre
import leveldata

# Figures over the boards of levels 1-200.
TOTAL_PLACED = 18536
TOTAL_BY_CODE = {0: 3732, 1: 1986, 2: 2079, 3: 1725, 4: 1969, 5: 2330, 6: 2416, 7: 1971, 9: 328}
DOLLS_ON_COLOUR, DOLLS_UNPLACED = 715, 571


def main():
    records, boards = leveldata.load_all()
    errors = []
    done = [n for n in bre.LEVELS if "board" in records[n]]
    for n in done:
        errors += bre.board_failures(n, records, boards)
        for u in [int(it["args"][0]) for it in br.load_constraints(n) or [] if it["kind"] == "shared"]:
            if records[u].get("board") != records[n]["board"]:
                errors.append("level %d: must use board %04d" % (u, records[n]["board"]))
    for lower, users in bre.SHARED.items():
        for u in users:
            if "board" in records[u] and records[u]["board"] != records[lower].get("board"):
                errors.append("level %d: its board must be the one of level %d" % (u, lower))
    owner = {}
    for n, rec in sorted(records.items()):
        if "board" not in rec:
            continue
        key = tuple(leveldata.placed_cells(boards[rec["board"]]))
        m = owner.setdefault(key, n)
        if m != n and records[m]["board"] != rec["board"]:
            errors.append("levels %d and %d place the same cells from different boards" % (m, n))
    with_board = [n for n in range(1, 201) if "board" in records[n]]
    if len(with_board) == 200:
        codes, on, off = {}, 0, 0
        for n in range(1, 201):
            rec = records[n]
            b = br.pad(boards[rec["board"]], rec["rows"])
            for row in b:
                for ch in row:
                    if ch != ".":
                        codes[int(ch)] = codes.get(int(ch), 0) + 1
            for c, r in rec["dolls"]:
                on += b[r][c] in br.COLOURS
                off += b[r][c] == "."
        if sum(codes.values()) != TOTAL_PLACED or codes != TOTAL_BY_CODE:
            errors.append("placed cells of 1-200: %s, want %s" % (codes, TOTAL_BY_CODE))
        if (on, off) != (DOLLS_ON_COLOUR, DOLLS_UNPLACED):
            errors.append("dolls of 1-200 on colours / unplaced: %d / %d" % (on, off))
    for msg in errors:
        print(msg)
    open_levels = [n for n in bre.LEVELS if "board" not in records[n]]
    if errors:
        print("%d failures" % len(errors))
        return 1
    print("boards of levels 2-200 and their later users: %d checked, all hold; %d open%s"
          % (len(done), len(open_levels), (": " + " ".join(map(str, open_levels))) if open_levels else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
