#!/usr/bin/env python3
"""Checks every board of levels 201-500 against its record (counts per code,
last placed row), its constraints (constraints/NNNN.txt, where there is one)
and the figures over the groups of levels. Levels whose board is still open
are listed, not failed. Exits 1 with a message per failure.

    check_boards_201_500.py
"""

import sys

import boardrules as br
import boardrules_201_500 as mid
import check_boards_801_1000 as check_boards
import leveldata

# (first, last): dolls on colours 1-6 and on unplaced cells over the group
DOLL_FIGURES = {(361, 400): (141, 167), (401, 450): (143, 93)}
PLACED_TOTALS = {(281, 320): 3429, (361, 400): 4599}
# (first, last): code -> (cells, levels placing it)
CODE_TOTALS = {(451, 500): {9: (107, 10), 7: (682, 26), 0: (592, 28)}}
DOLL_TOTALS = {(281, 320): 272, (321, 360): 294, (361, 400): 308, (401, 450): 236}


def shape_key(cells):
    """Placed cells with the colours renamed in order of first use and the
    rows moved up to start at the first placed row."""
    if not cells:
        return ()
    top = min(r for _, _, r in cells)
    return check_boards.canonical_swap([(code, c, r - top) for code, c, r in cells])


def main():
    records, boards = leveldata.load_all()
    errors, open_levels = [], []
    stats = {}
    for n in range(mid.FIRST, mid.LAST + 1):
        rec = records[n]
        if "board" not in rec:
            open_levels.append(n)
            continue
        # the boards derived from levels 1-200 are checked with those
        constraints = None if n in mid.DERIVED_ELSEWHERE else br.load_constraints(n)
        prep, items = mid.prepare(rec, constraints)
        board = br.pad(boards[rec["board"]], rec["rows"])
        for msg, _ in mid.violations(board, prep, items, boards):
            errors.append("level %d: %s" % (n, msg))
        b = board[:rec["rows"]]
        stats[n] = {"on": sum(b[r][c] in br.COLOURS for c, r in rec["dolls"]),
                    "off": sum(b[r][c] == "." for c, r in rec["dolls"])}
    for (a, z), (on, off) in DOLL_FIGURES.items():
        if all(n in stats for n in range(a, z + 1)):
            got = (sum(stats[n]["on"] for n in range(a, z + 1)), sum(stats[n]["off"] for n in range(a, z + 1)))
            if got != (on, off):
                errors.append("dolls of %d-%d: %d on colours, %d unplaced, want %d and %d" % (a, z, got[0], got[1], on, off))
    for (a, z), want in PLACED_TOTALS.items():
        got = sum(sum(records[n]["counts"].values()) for n in range(a, z + 1))
        if got != want:
            errors.append("placed cells of %d-%d: %d, want %d" % (a, z, got, want))
    for (a, z), codes in CODE_TOTALS.items():
        for code, want in codes.items():
            got = (sum(records[n]["counts"].get(code, 0) for n in range(a, z + 1)),
                   sum(1 for n in range(a, z + 1) if records[n]["counts"].get(code)))
            if got != want:
                errors.append("code %d in %d-%d: %d cells in %d levels, want %d in %d" % ((code, a, z) + got + want))
    for (a, z), want in DOLL_TOTALS.items():
        got = sum(len(records[n]["dolls"]) for n in range(a, z + 1))
        if got != want:
            errors.append("dolls of %d-%d: %d, want %d" % (a, z, got, want))

    # no board of the range repeats another level's board, with its colours
    # exchanged or moved by whole rows, unless the two share the board file
    seen = {}
    for m in sorted(records):
        rec = records[m]
        if "board" in rec:
            seen.setdefault(shape_key(leveldata.placed_cells(boards[rec["board"]])), []).append(m)
    for n in range(mid.FIRST, mid.LAST + 1):
        rec = records[n]
        if "board" not in rec:
            continue
        for m in seen[shape_key(leveldata.placed_cells(boards[rec["board"]]))]:
            if m != n and records[m]["board"] != rec["board"]:
                errors.append("level %d repeats the board of level %d (colours exchanged or rows moved)" % (n, m))

    for msg in errors:
        print(msg)
    if open_levels:
        print("boards still open: %s" % " ".join(str(n) for n in open_levels))
    if errors:
        print("%d failures" % len(errors))
        return 1
    print("boards of levels 201-500: all checks hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
