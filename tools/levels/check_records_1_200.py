#!/usr/bin/env python3
"""Checks the records of levels 1-200 against constraints_1_200.txt.

    check_records_1_200.py [--constraints FILE]

Exits 0 when every constraint holds, 1 with one line per failure otherwise.
"""

import argparse
import os
import sys
from collections import Counter

import leveldata

HERE = os.path.dirname(os.path.abspath(__file__))
CONSTRAINTS = os.path.join(HERE, "constraints_1_200.txt")
COLOUR_ORDER = [1, 5, 3, 2, 6, 4]
FIRST, LAST = 1, 200


def load_constraints(path=CONSTRAINTS):
    lines = []
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            text = raw.split("#", 1)[0].split()
            if text:
                lines.append((number, text))
    return lines


def span_of(text):
    a, _, b = text.partition("-")
    return range(int(a), int(b or a) + 1)


def pairs(tokens):
    return {int(k): int(v) for k, v in (t.split(":") for t in tokens)}


class Facts:
    """What a record (and its board, when it has one) says about one level."""

    def __init__(self, record, board):
        self.record = record
        self.board = board
        self.counts = dict(record.get("counts", {}))
        if board is not None:
            self.board_counts = dict(Counter(c for c, _, _ in leveldata.placed_cells(board)))
        self.under = record.get("doll_under")

    def value(self, field):
        r, c = self.record, self.counts
        if field in ("rows", "moves", "two_color", "fall", "last_row", "board"):
            return r.get(field)
        if field == "stars":
            return "/".join(str(v) for v in r["stars"])
        if field in ("s1", "s2", "s3"):
            return r["stars"]["s1 s2 s3".split().index(field)]
        if field == "colors":
            return " ".join(str(v) for v in r["colors"])
        if field == "ncolors":
            return len(r["colors"])
        if field == "dolls":
            return len(r["dolls"])
        if field == "doll_cells":
            return " ".join("%d,%d" % d for d in r["dolls"])
        if field == "counts":
            return " ".join("%d:%d" % kv for kv in sorted(c.items()))
        if field == "placed":
            return sum(c.values())
        if field.startswith("count:"):
            return c.get(int(field[6:]), 0)
        if field == "empty":
            return c.get(0, 0)
        if field == "dark":
            return c.get(7, 0)
        if field == "diamond":
            return c.get(9, 0)
        if field == "coloured":
            return sum(v for k, v in c.items() if 1 <= k <= 6)
        if field == "random":
            return r["rows"] * 11 - sum(c.values())
        if field == "dolls_on_colour":
            return sum(1 for u in self.under if u != "-")
        if field == "dolls_on_random":
            return sum(1 for u in self.under if u == "-")
        raise KeyError(field)

    def prop(self, name):
        """A property 'p' or 'field=value' of the level."""
        if "=" in name:
            field, _, want = name.partition("=")
            if field == "color_member":
                return int(want) in self.record["colors"]
            return str(self.value(field)) == want
        c = self.counts
        if name == "has_empty":
            return c.get(0, 0) > 0
        if name == "has_dark":
            return c.get(7, 0) > 0
        if name == "has_diamond":
            return c.get(9, 0) > 0
        if name == "no_random":
            return self.value("random") == 0
        if name == "bottom_random":
            return self.record["rows"] > self.record["last_row"] + 1
        if name == "only_empty":
            return bool(c) and set(c) == {0}
        if name == "offlist":
            return any(1 <= k <= 6 and k not in self.record["colors"] for k in c)
        if name == "has_board":
            return "board" in self.record
        if name == "doll_offlist":
            return any(u != "-" and u not in self.record["colors"] for u in self.under)
        if name == "dolls_mixed":
            return 0 < self.value("dolls_on_colour") < len(self.record["dolls"])
        raise KeyError(name)


def basic_checks(n, f):
    """The rules every level definition keeps."""
    r, errors = f.record, []
    colours = r["colors"]
    if len(set(colours)) != len(colours) or [k for k in COLOUR_ORDER if k in colours] != colours:
        errors.append("colours %s not in the order 1 5 3 2 6 4" % colours)
    s = r["stars"]
    if not s[0] < s[1] < s[2]:
        errors.append("stars %s do not rise" % s)
    if "last_row" not in r or "counts" not in r:
        errors.append("counts and last_row are needed")
        return errors
    if not 0 <= r["last_row"] < r["rows"]:
        errors.append("last row %d outside rows 0-%d" % (r["last_row"], r["rows"] - 1))
    placed = sum(f.counts.values())
    if placed > (r["last_row"] + 1) * 11:
        errors.append("%d placed cells do not fit in rows 0-%d" % (placed, r["last_row"]))
    if any(v <= 0 for v in f.counts.values()):
        errors.append("counts hold a zero")
    if f.board is not None:
        if f.board_counts != f.counts:
            errors.append("counts %s differ from board %04d" % (f.value("counts"), r["board"]))
        if len(f.board) - 1 != r["last_row"]:
            errors.append("last row %d but board %04d ends at row %d" % (r["last_row"], r["board"], len(f.board) - 1))
    dolls = r["dolls"]
    if len(set(dolls)) != len(dolls) or sorted(dolls, key=lambda d: (d[1], d[0])) != dolls:
        errors.append("doll cells repeated or not in row-major order")
    for column, row in dolls:
        if not (0 <= column <= 10 and 0 <= row < r["rows"]):
            errors.append("doll %d,%d outside the board" % (column, row))
    under = f.under
    if under is None or len(under) != len(dolls):
        errors.append("doll_under must name one cover per doll")
        return errors
    need = Counter(u for u in under if u != "-")
    for code, k in need.items():
        if not 1 <= code <= 6:
            errors.append("a doll on code %d" % code)
        elif f.counts.get(code, 0) < k:
            errors.append("%d dolls on colour %d but only %d such cells" % (k, code, f.counts.get(code, 0)))
    for (column, row), u in zip(dolls, under):
        if u != "-" and row > r["last_row"]:
            errors.append("doll %d,%d on a placed colour below the last placed row" % (column, row))
    unplaced_inside = (r["last_row"] + 1) * 11 - placed
    random_inside = sum(1 for (column, row), u in zip(dolls, under) if u == "-" and row <= r["last_row"])
    if random_inside > unplaced_inside:
        errors.append("%d dolls need unplaced cells in rows 0-%d, only %d exist" % (random_inside, r["last_row"], unplaced_inside))
    if f.board is not None:
        for (column, row), u in zip(dolls, under):
            ch = f.board[row][column] if row < len(f.board) else "."
            if ch in "0789":
                errors.append("doll %d,%d on code %s of the board" % (column, row, ch))
            elif (ch == "." and u != "-") or (ch != "." and u != int(ch)):
                errors.append("doll %d,%d: doll_under %s but the board has '%s'" % (column, row, u, ch))
    return errors


def check(records, boards, constraints):
    errors = []
    facts = {}
    for n in range(FIRST, LAST + 1):
        if n not in records:
            errors.append("level %d: no record" % n)
            continue
        r = records[n]
        board = boards[r["board"]] if "board" in r else None
        facts[n] = Facts(r, board)
        errors += ["level %d: %s" % (n, e) for e in basic_checks(n, facts[n])]
    if errors:
        return errors

    def levels_in(text):
        return [n for n in span_of(text) if n in facts]

    def fail(number, message):
        errors.append("line %d: %s" % (number, message))

    for number, t in constraints:
        kind = t[0]
        try:
            if kind == "level":
                n, field, args = int(t[1]), t[2], t[3:]
                f = facts[n]
                if field == "kinds":
                    got = [f.value(k) for k in ("placed", "empty", "dark", "diamond")]
                    if got != [int(a) for a in args]:
                        fail(number, "level %d placed/empty/dark/diamond %s, want %s" % (n, got, args))
                elif field == "like":
                    other = records[int(args[0])]
                    of = Facts(other, boards.get(other.get("board")))
                    for k in args[1:]:
                        if k == "doll_cells":
                            a, b = f.value(k), " ".join("%d,%d" % d for d in other["dolls"])
                        elif k == "counts":
                            a, b = f.value(k), " ".join("%d:%d" % kv for kv in sorted(other["counts"].items()))
                        else:
                            a, b = f.value(k), of.value(k)
                        if a != b:
                            fail(number, "level %d %s %s, level %s has %s" % (n, k, a, args[0], b))
                elif field == "board":
                    if f.record.get("board") != int(args[0]):
                        fail(number, "level %d should use board %s" % (n, args[0]))
                elif field == "min_counts":
                    for code, k in pairs(args).items():
                        if f.counts.get(code, 0) < k:
                            fail(number, "level %d has %d cells of code %d, at least %d wanted" % (n, f.counts.get(code, 0), code, k))
                elif field == "min_sum":
                    got = sum(f.counts.get(int(c), 0) for c in args[1:])
                    if got < int(args[0]):
                        fail(number, "level %d has %d cells of codes %s, at least %s wanted" % (n, got, args[1:], args[0]))
                elif field == "codes_within":
                    extra = set(f.counts) - {int(a) for a in args}
                    if extra:
                        fail(number, "level %d places codes %s" % (n, sorted(extra)))
                elif field in ("min_placed", "min_coloured", "min_last_row", "min_rows"):
                    got = f.value(field[4:] if field != "min_coloured" else "coloured")
                    if got < int(args[0]):
                        fail(number, "level %d %s %d below %s" % (n, field[4:], got, args[0]))
                elif field == "doll_under":
                    if [str(u) for u in f.under] != args:
                        fail(number, "level %d dolls lie on %s, want %s" % (n, f.under, args))
                elif field == "doll_under_random":
                    want = [leveldata._cell(a, "constraints") for a in args]
                    got = [d for d, u in zip(f.record["dolls"], f.under) if u == "-"]
                    if got != want:
                        fail(number, "level %d dolls on unplaced cells %s, want %s" % (n, got, want))
                elif field == "dolls_mixed":
                    if not f.prop("dolls_mixed"):
                        fail(number, "level %d dolls should lie on both kinds of cells" % n)
                else:
                    got = str(f.value(field))
                    want = " ".join(args) if field in ("colors", "doll_cells", "counts") else (
                        "/".join(args) if field == "stars" else args[0])
                    if got != want:
                        fail(number, "level %d %s is %s, want %s" % (n, field, got, want))
            elif kind == "range":
                field, args = t[2], t[3:]
                for n in levels_in(t[1]):
                    f = facts[n]
                    if field in ("colors_ordered", "stars_increasing", "doll_cells_valid", "placed_below_rows"):
                        continue  # kept by basic_checks for every level
                    if field == "codes_in":
                        extra = set(f.counts) - {int(a) for a in args}
                        if extra:
                            fail(number, "level %d places codes %s" % (n, sorted(extra)))
                    elif field.endswith("_in"):
                        if str(f.value(field[:-3])) not in args:
                            fail(number, "level %d %s %s not in %s" % (n, field[:-3], f.value(field[:-3]), args))
                    elif field.endswith("_step"):
                        if f.value(field[:-5]) % int(args[0]):
                            fail(number, "level %d %s %s not a multiple of %s" % (n, field[:-5], f.value(field[:-5]), args[0]))
                    else:
                        want = "/".join(args) if field == "stars" else " ".join(args)
                        if str(f.value(field)) != want:
                            fail(number, "level %d %s %s, want %s" % (n, field, f.value(field), want))
            elif kind == "span":
                values = [facts[n].value(t[2]) for n in levels_in(t[1])]
                lo, hi = int(t[3]), int(t[4])
                if min(values) != lo or max(values) != hi:
                    fail(number, "%s over %s runs %d-%d, want %d-%d" % (t[2], t[1], min(values), max(values), lo, hi))
            elif kind == "extreme":
                field, which, level = t[2], t[3], int(t[4])
                values = {n: facts[n].value(field) for n in levels_in(t[1])}
                best = (min if which == "min" else max)(values.values())
                holders = [n for n, v in values.items() if v == best]
                if holders != [level]:
                    fail(number, "the %s of %s over %s is held by %s, want only %d" % (which, field, t[1], holders, level))
            elif kind == "mode":
                got = Counter(str(facts[n].value(t[2])) for n in levels_in(t[1]))
                top = got.most_common()
                if top[0][0] != t[3] or (len(top) > 1 and top[1][1] == top[0][1]):
                    fail(number, "most frequent %s over %s is not only %s: %s" % (t[2], t[1], t[3], top[:3]))
            elif kind == "dist":
                got = Counter(str(facts[n].value(t[2])) for n in levels_in(t[1]))
                want = {k: int(v) for k, v in (p.split(":") for p in t[3:])}
                if dict(got) != want:
                    diff = sorted(set(got) | set(want), key=lambda k: float(k) if k.replace(".", "").isdigit() else 0)
                    fail(number, "%s: %s" % (t[2], ", ".join("%s %d/%d" % (k, got.get(k, 0), want.get(k, 0))
                                                            for k in diff if got.get(k, 0) != want.get(k, 0))))
            elif kind == "total":
                got = sum(facts[n].value(t[2]) for n in levels_in(t[1]))
                if got != int(t[3]):
                    fail(number, "total %s over %s is %d, want %s" % (t[2], t[1], got, t[3]))
            elif kind == "levels":
                got = [n for n in levels_in(t[1]) if facts[n].prop(t[2])]
                want = [int(a) for a in t[3:]]
                if got != want:
                    fail(number, "%s over %s: extra %s, missing %s" % (t[2], t[1], sorted(set(got) - set(want)),
                                                                   sorted(set(want) - set(got))))
            elif kind == "count":
                got = sum(1 for n in levels_in(t[1]) if facts[n].prop(t[2]))
                if got != int(t[3]):
                    fail(number, "%s over %s in %d levels, want %s" % (t[2], t[1], got, t[3]))
            elif kind == "some":
                missing = [a for a in t[2:] if not facts[int(a)].prop(t[1])]
                if missing:
                    fail(number, "%s does not hold for %s" % (t[1], missing))
            elif kind == "distinct_dolls":
                theirs = {tuple(records[m]["dolls"]): m for m in span_of(t[2]) if m in records}
                for n in levels_in(t[1]):
                    m = theirs.get(tuple(facts[n].record["dolls"]))
                    if m is not None and m != n:
                        fail(number, "level %d has the doll cells of level %d" % (n, m))
            else:
                fail(number, "unknown statement '%s'" % kind)
        except (KeyError, IndexError, ValueError) as error:
            fail(number, "cannot evaluate (%s)" % error)
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--constraints", default=CONSTRAINTS)
    args = parser.parse_args()
    try:
        records, boards = leveldata.load_all()
        constraints = load_constraints(args.constraints)
    except (leveldata.DataError, OSError) as error:
        sys.exit("level data: %s" % error)
    errors = check(records, boards, constraints)
    for e in errors:
        print(e)
    if errors:
        print("%d constraint failures in levels %d-%d" % (len(errors), FIRST, LAST))
        return 1
    print("levels %d-%d: all %d constraints hold" % (FIRST, LAST, len(constraints)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
