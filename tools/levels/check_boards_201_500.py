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


def _levels(text):
    return set(br._numbers(text))


# Which dolls lie on unplaced cells, as the ranges list them in full: levels
# whose every doll does, levels whose dolls lie on both kinds ("mixed"), or
# the cells themselves; every other doll of the range lies on a placed colour.
UNPLACED_DOLLS = [
    ((201, 240), {"all": _levels("234, 240"), "cells": {218: {(5, 8)}}}),
    ((241, 280), {}),
    ((281, 320), {"all": _levels("282, 284, 302, 307, 308, 317, 319"),
                  "counts": {303: 4, 304: 4, 305: 2, 313: 4, 314: 6, 320: 1}}),
    ((321, 360), {"all": _levels("337, 341, 344, 345, 350, 352, 354, 356, 357"),
                  "mixed": _levels("321-360") - _levels("337, 341, 344, 345, 350, 352, 354, 356, 357, 321, 324, 326, "
                                                        "327, 329-333, 335, 338, 339, 342, 346, 347, 351, 359")}),
    ((361, 400), {"all": _levels("363, 369-372, 374, 381, 382, 384-386, 389-391, 393, 395, 400"),
                  "mixed": _levels("361-400") - _levels("361, 362, 364-368, 376, 379, 380, 387, 388, 394, 396, 398, "
                                                        "399, 363, 369-372, 374, 381, 382, 384-386, 389-391, 393, "
                                                        "395, 400")}),
    ((401, 450), {"all": _levels("402, 404, 415, 421, 424, 435, 436, 439, 441, 443, 445-447, 449, 450"),
                  "cells": {403: {(2, 3), (7, 5)}, 406: {(5, 10)}, 427: {(7, 2), (7, 8), (3, 11)}, 431: {(5, 0)},
                            444: {(4, 6), (4, 13), (5, 18)}},
                  "but": {448: {(5, 0)}}}),
    ((451, 500), {"all": _levels("452, 455, 457, 458, 463, 478, 480, 481, 484, 487, 490, 492, 498, 500"),
                  "counts": {473: 2, 485: 2}}),
]
# Levels of 361-400 with a doll on a placed colour that their list lacks, and
# the columns of that range that hold no placed cell; none elsewhere in it.
DOLLS_OFF_LIST_361_400 = _levels("366, 373, 375-377, 383, 392, 399")
UNPLACED_COLUMNS_361_400 = {373: {2, 8}, 380: {10}, 398: {0, 5, 10}}


# Repeated rows as the ranges list them in full: the levels of 201-240 with no
# run of three or more rows repeating earlier rows, the levels of 451-500 with
# one, and the levels of 241-280 whose lower half repeats the upper half.
NO_REPEATED_RUN_201_240 = _levels("202, 205, 214, 218, 219, 226, 233, 235, 239")
REPEATED_RUN_451_500 = _levels("451, 452, 455-457, 459, 460, 463, 465-467, 469, 472-474, 477, 482, 484-486, 490, "
                               "495, 496, 498, 499")
REPEATED_HALVES_241_280 = _levels("242-245, 248, 249, 251-256, 260, 261, 264-266, 268, 269, 271-275, 277-280")


def _padded_boards(records, boards, first, last):
    """(level, record, padded board) of the levels first-last that have a board."""
    for n in range(first, last + 1):
        rec = records[n]
        if "board" in rec:
            yield n, rec, br.pad(boards[rec["board"]], rec["rows"])


def list_failures(records, boards):
    """Where a board breaks a list that its range gives in full."""
    out = []
    for n, rec, b in _padded_boards(records, boards, 201, 500):
        repeats = br.repeats_a_run(b, 3)
        if (n <= 240 and repeats == (n in NO_REPEATED_RUN_201_240)) or \
                (n >= 451 and repeats != (n in REPEATED_RUN_451_500)):
            out.append("level %d: a run of rows repeating earlier rows %s"
                       % (n, "not allowed" if repeats else "expected"))
        if 241 <= n <= 280:
            half = rec["rows"] // 2
            halves = rec["rows"] % 2 == 0 and b[half:2 * half] == b[:half]
            if halves != (n in REPEATED_HALVES_241_280):
                out.append("level %d: lower half %s the upper half" % (n, "repeats" if halves else "does not repeat"))
    for (a, z), lists in UNPLACED_DOLLS:
        for n, rec, b in _padded_boards(records, boards, a, z):
            off = {(c, r) for c, r in rec["dolls"] if b[r][c] == "."}
            dolls = set(rec["dolls"])
            if n in lists.get("all", ()):
                ok = off == dolls
            elif n in lists.get("mixed", ()):
                ok = bool(off) and off != dolls
            elif n in lists.get("counts", {}):
                ok = len(off) == lists["counts"][n]
            elif n in lists.get("cells", {}):
                ok = off == lists["cells"][n]
            elif n in lists.get("but", {}):
                ok = off == dolls - lists["but"][n]
            else:
                ok = not off
            if not ok:
                out.append("level %d: dolls on unplaced cells %s do not match the list of %d-%d"
                           % (n, sorted(off), a, z))
    for n, rec, b in _padded_boards(records, boards, 361, 400):
        off_list = any(b[r][c] in br.COLOURS and int(b[r][c]) not in rec["colors"] for c, r in rec["dolls"])
        if off_list != (n in DOLLS_OFF_LIST_361_400):
            out.append("level %d: a doll on a placed colour outside the list %s" % (n, "expected" if not off_list
                                                                                    else "not allowed"))
        columns = {c for c in range(br.COLS) if all(b[r][c] == "." for r in range(rec["rows"]))}
        if columns != UNPLACED_COLUMNS_361_400.get(n, set()):
            out.append("level %d: columns without placed cells %s" % (n, sorted(columns)))
    return out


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

    errors += list_failures(records, boards)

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
