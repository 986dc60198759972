#!/usr/bin/env python3
"""Checks every board of levels 801-1000 against its record, its constraints
(constraints/NNNN.txt, where there is one) and the figures that hold over the
pack and its groups of levels. Exits 1 with a message per failure.

    check_boards_801_1000.py
"""

import sys

import boardrules as br
import leveldata

GROUPS = [(801, 825), (826, 850), (851, 875), (876, 900), (901, 925), (926, 950), (951, 975), (976, 1000)]

# Figures over the pack and its groups.
PACK_DOLLS = 968
PACK_DOLLS_ON_COLOUR = 448
PACK_DOLLS_UNPLACED = 520
PACK_DIAMONDS = 133
PACK_DIAMOND_LEVELS = 10
DOLLS_ON_COLOUR = {(826, 850): 47, (851, 875): 17, (951, 975): 82}
DOLLS_UNPLACED = {(826, 850): 104, (851, 875): 128, (951, 975): 10}
DIAMONDS_BY_LEVEL = {827: 3, 829: 19, 836: 11, 849: 13, 975: 22}
DIAMOND_LEVELS = {827, 829, 836, 849, 855, 857, 880, 881, 894, 975}
PLACED_TOTALS = {(951, 975): {"all": 2008, "0": 153, "C": 1423, "7": 410, "9": 22}, (976, 1000): {"all": 1793}}
ALL_DOLLS_UNPLACED = {802, 806, 818, 823, 825, 904, 907, 911, 937, 947}
ALL_DOLLS_ON_COLOUR = {812, 813, 814, 831, 836, 841, 849, 870, 884}
MIXED_DOLLS = set(range(801, 826)) - {802, 806, 818, 823, 825, 812, 813, 814}
# Levels whose dolls include unplaced cells; the others of their group hold
# every doll on a colour.
SOME_UNPLACED = {
    (901, 925): {901, 904, 906, 907, 911, 914, 915, 916, 918, 921, 922, 924, 925},
    (976, 1000): {981, 982, 984, 985, 986, 987, 989, 990, 992, 995, 996, 997, 999},
}
UNPLACED_DOLL_CELLS_951_975 = {(951, (6, 9)), (952, (6, 12)), (954, (8, 1)), (957, (2, 7)), (963, (6, 1)),
                               (964, (7, 1)), (965, (3, 14)), (967, (1, 9)), (970, (8, 1)), (973, (4, 14))}
NO_COLOUR_SWAP_GROUPS = [(801, 825), (826, 850), (876, 900)]
# (levels, run length, levels compared with or None for the whole catalogue):
# the boards share no run of that many successive rows, placed cells in them
NO_SHARED_RUNS = [((872, 873, 874, 875), 3, None), ((931, 942, 947, 949), 2, range(135, 160))]


# Boards of 876-900 by shape, as the range lists them in full: top to bottom
# mirrors (about the row given), half turns and repeated bands of rows. 887 is
# a top to bottom mirror and a left to right mirror, which makes it a half turn
# as well, so it may be one.
TB_MIRRORS_876_900 = {880: 6, 888: 6, 893: 6, 899: 6, 887: 7, 897: 7, 876: 8, 879: 8, 892: 8, 898: 8, 900: 8}
HALF_TURNS_876_900 = {894}
HALF_TURN_BY_ITS_ROW = {887}
BANDS_876_900 = {878, 882, 890, 895, 896}
# Levels of 876-900 sharing a quarter to two thirds of their placed cells with
# the level numbered 869 lower; of the others, 888 takes rows of level 19 and
# the rest share at most a seventh.
SHARING_876_900 = {876, 877, 879, 882, 886, 887, 889, 891, 893, 896, 897, 898, 899, 900}


def mirror_rows(b):
    """Rows m about which the board is a top to bottom mirror, and rows m about
    which it is a half turn (at least two rows on either side)."""
    rows = len(b)
    tb, half = set(), set()
    for m in range(2, rows - 2):
        span = min(m, rows - 1 - m)
        if all(b[m - k] == b[m + k] for k in range(1, span + 1)):
            tb.add(m)
        if all(b[m - k][c] == b[m + k][br.mirror_partner("lr", c, m - k)]
               for k in range(0, span + 1) for c in range(br.COLS)
               if br.mirror_partner("lr", c, m - k) is not None):
            half.add(m)
    return tb, half


def shape_failures(records, boards):
    out = []
    for n in range(876, 901):
        rec = records[n]
        b = br.pad(boards[rec["board"]], rec["rows"])[:rec["rows"]]
        tb, half = mirror_rows(b)
        want = {TB_MIRRORS_876_900[n]} if n in TB_MIRRORS_876_900 else set()
        if tb != want:
            out.append("level %d: top to bottom mirror about rows %s, want %s" % (n, sorted(tb), sorted(want)))
        if bool(half) != (n in HALF_TURNS_876_900) and n not in HALF_TURN_BY_ITS_ROW:
            out.append("level %d: half turn about rows %s" % (n, sorted(half)))
        if br.repeats_a_run(b, 2) and n not in BANDS_876_900:
            out.append("level %d: repeats a band of rows" % n)
        ref = br.board_of(n - 869, boards)
        placed = sum(ch != "." for row in b for ch in row)
        same = br.agreeing(b, ref, len(b))
        if n in SHARING_876_900:
            ok = 4 * same >= placed and 3 * same <= 2 * placed
        else:
            ok = n == 888 or 7 * same <= placed
        if not ok:
            out.append("level %d: shares %d of %d placed cells with level %d" % (n, same, placed, n - 869))
    return out


def runs(rows, length):
    out = set()
    for i in range(len(rows) - length + 1):
        run = tuple(rows[i:i + length])
        if any(set(r) != {"."} for r in run):
            out.add(run)
    return out


def canonical_swap(cells):
    """Placed cells with the colours 1-6 renamed in order of first use."""
    names = {}
    out = []
    for code, c, r in cells:
        ch = str(code)
        if ch in br.COLOURS:
            if ch not in names:
                names[ch] = "abcdef"[len(names)]
            ch = names[ch]
        out.append((ch, c, r))
    return tuple(out)


def main():
    records, boards = leveldata.load_all()
    errors = []

    def fail(msg):
        errors.append(msg)

    stats = {}
    for n in range(801, 1001):
        rec = records.get(n)
        if rec is None:
            fail("level %d: no record" % n)
            continue
        if "board" not in rec:
            fail("level %d: no board" % n)
            continue
        board = br.pad(boards[rec["board"]], rec["rows"])
        items = br.load_constraints(n) or []
        for msg, _ in br.violations(board, rec, items, boards):
            fail("level %d: %s" % (n, msg))
        b = board[:rec["rows"]]
        flat = [ch for row in b for ch in row]
        dolls_on = sum(1 for c, r in rec["dolls"] if r < rec["rows"] and b[r][c] in br.COLOURS)
        dolls_off = sum(1 for c, r in rec["dolls"] if r < rec["rows"] and b[r][c] == ".")
        stats[n] = {"dolls": len(rec["dolls"]), "on": dolls_on, "off": dolls_off,
                    "0": flat.count("0"), "7": flat.count("7"), "9": flat.count("9"),
                    "C": sum(flat.count(ch) for ch in br.COLOURS), "all": sum(ch != "." for ch in flat)}
        unplaced_dolls = {(c, r) for c, r in rec["dolls"] if b[r][c] == "."}
        if n in ALL_DOLLS_UNPLACED and dolls_on:
            fail("level %d: every doll must be unplaced" % n)
        if n in ALL_DOLLS_ON_COLOUR and dolls_off:
            fail("level %d: every doll must be on a colour" % n)
        if n in MIXED_DOLLS and (dolls_on == 0 or dolls_off == 0):
            fail("level %d: dolls must lie both on colours and on unplaced cells" % n)
        for (a, z), some in SOME_UNPLACED.items():
            if a <= n <= z:
                if (n in some) != bool(dolls_off):
                    fail("level %d: unplaced dolls %s" % (n, "expected" if n in some else "not allowed"))
        if 951 <= n <= 975:
            want = {cell for lv, cell in UNPLACED_DOLL_CELLS_951_975 if lv == n}
            if unplaced_dolls != want:
                fail("level %d: unplaced dolls %s, want %s" % (n, sorted(unplaced_dolls), sorted(want)))
        if n == 982 and unplaced_dolls != {(8, 5), (3, 8), (6, 12)}:
            fail("level 982: unplaced dolls %s" % sorted(unplaced_dolls))
        if n in DIAMONDS_BY_LEVEL and stats[n]["9"] != DIAMONDS_BY_LEVEL[n]:
            fail("level %d: %d diamonds, want %d" % (n, stats[n]["9"], DIAMONDS_BY_LEVEL[n]))
        if (stats[n]["9"] > 0) != (n in DIAMOND_LEVELS):
            fail("level %d: diamonds where none are expected or the reverse" % n)

    if len(stats) == 200:
        def total(key, a=801, z=1000):
            return sum(stats[n][key] for n in range(a, z + 1))
        checks = [("dolls", PACK_DOLLS, total("dolls")), ("dolls on colours", PACK_DOLLS_ON_COLOUR, total("on")),
                  ("dolls on unplaced cells", PACK_DOLLS_UNPLACED, total("off")),
                  ("diamonds", PACK_DIAMONDS, total("9")),
                  ("levels with diamonds", PACK_DIAMOND_LEVELS, sum(1 for s in stats.values() if s["9"]))]
        for (a, z), want in DOLLS_ON_COLOUR.items():
            checks.append(("dolls on colours in %d-%d" % (a, z), want, total("on", a, z)))
        for (a, z), want in DOLLS_UNPLACED.items():
            checks.append(("unplaced dolls in %d-%d" % (a, z), want, total("off", a, z)))
        for (a, z), figures in PLACED_TOTALS.items():
            for key, want in figures.items():
                checks.append(("placed %s in %d-%d" % (key, a, z), want, total(key, a, z)))
        for what, want, got in checks:
            if want != got:
                fail("%s: %d, want %d" % (what, got, want))

    # star values: rising everywhere; the 5/7 and 5/28 rule where the figures say
    def follows_rule(stars):
        s1, s2, s3 = stars
        return s2 == s3 * 5 // 7 and s1 == s3 * 5 // 28
    for n in range(801, 1001):
        s = records[n]["stars"]
        if not s[0] < s[1] < s[2]:
            fail("level %d: star values %s do not rise" % (n, s))
    rule = {n for n in range(901, 1001) if follows_rule(records[n]["stars"])}
    if len(rule) != 84:
        fail("%d levels of 901-1000 follow the 5/7 star rule, want 84" % len(rule))
    exceptions = set(range(926, 951)) - rule
    if exceptions != {927, 941, 943, 950}:
        fail("levels of 926-950 off the 5/7 star rule: %s" % sorted(exceptions))

    # no two levels of the catalogue place the same cells unless they share a board
    seen = {}
    board_of_level = {n: rec["board"] for n, rec in records.items() if "board" in rec}
    for n in boards:
        board_of_level.setdefault(n, n)  # boards of levels without a record
    for n in sorted(board_of_level):
        key = tuple(leveldata.placed_cells(boards[board_of_level[n]]))
        other = seen.get(key)
        if other is not None and board_of_level[other] != board_of_level[n]:
            fail("levels %d and %d place the same cells from different boards" % (other, n))
        seen.setdefault(key, n)
    swapped = {}
    for a, z in NO_COLOUR_SWAP_GROUPS:
        for n in range(a, z + 1):
            rec = records[n]
            if "board" in rec:
                swapped.setdefault(canonical_swap(leveldata.placed_cells(boards[rec["board"]])), []).append(n)
    for n in sorted(records):
        rec = records[n]
        if "board" not in rec:
            continue
        key = canonical_swap(leveldata.placed_cells(boards[rec["board"]]))
        for m in swapped.get(key, []):
            if m != n and records[m]["board"] != rec["board"]:
                fail("level %d repeats the board of level %d with colours swapped" % (m, n))

    errors.extend(shape_failures(records, boards))

    for levels, length, others in NO_SHARED_RUNS:
        others = sorted(records) if others is None else list(others)
        for n in levels:
            mine = runs(boards[records[n]["board"]], length)
            for m in others:
                rec = records.get(m)
                other = boards.get(rec["board"]) if rec and "board" in rec else boards.get(m)
                if m == n or other is None:
                    continue
                if mine & runs(other, length):
                    fail("levels %d and %d share %d successive rows" % (n, m, length))

    for msg in errors:
        print(msg)
    if errors:
        print("%d failures" % len(errors))
        return 1
    print("boards of levels 801-1000: all checks hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
