#!/usr/bin/env python3
"""Makes the open boards of levels 2-200 (and of the later levels that share
or derive from them) from their records and constraints/NNNN.txt,
deterministically (splitmix64 seeded by the level number). A board file is
written for every level of the range that has no given board, its record and
the records of the levels sharing it get their 'board NNNN' line.

    make_boards_1_200.py [--dry-run | --check] [LEVEL...]
"""

import argparse
import math
import sys

import boardrules as br
import boardrules_1_200 as bre
import leveldata
from boardrules_1_200 import LEVELS
from make_boards_801_1000 import write_board
from splitmix64 import SplitMix64

PLACED = set("012345679")


class Unsolvable(Exception):
    pass


def _find(parent, x):
    while parent[x] != x:
        parent[x] = parent[parent[x]]
        x = parent[x]
    return x


def make_board(level, records, boards, extra, attempt=0, steps=40000):
    rec = records[level]
    items = br.load_constraints(level) or []
    rng = SplitMix64(level * 0x100000001B3 + 0xE5 + attempt * 0x9E3779B9)
    rows = rec["last_row"] + 1
    # 'fitcounts A:n ...': the counts are a wish, the rules come first; the
    # record then takes the board's counts
    fit = next((it for it in items if it["kind"] == "fitcounts"), None)
    wish = rec["counts"] if fit is None else {int(k): int(v) for k, v in (p.split(":") for p in fit["args"])}
    target = {str(k): v for k, v in wish.items() if v}
    target["."] = rows * br.COLS - sum(wish.values())
    if target["."] < 0:
        raise Unsolvable("level %d: more placed cells than cells" % level)
    codes = {ch for ch, n in target.items() if n > 0}
    cells = [(c, r) for r in range(rows) for c in range(br.COLS)]
    allowed = {x: set(codes) for x in cells}
    terms = []  # (function(board) -> cost, cells watched)

    forced = set()

    def limit(cell, s, why):
        if cell not in allowed:
            if s != {"."} and "." not in s:
                raise Unsolvable("level %d: %s wants %s below the last row" % (level, why, cell))
            return
        if fit is not None and not allowed[cell] & s:
            allowed[cell] = set(s)  # a rule wants a code the wish lacks
            forced.update(s)
        allowed[cell] &= s
        if not allowed[cell]:
            raise Unsolvable("level %d: no code fits %d,%d (%s)" % (level, cell[0], cell[1], why))

    parent = {x: x for x in cells}
    for it in items:
        k, a = it["kind"], it["args"]
        if k in ("unplaced", "empty", "placed", "codes"):
            s = {"unplaced": {"."}, "empty": {"0"}, "placed": PLACED}.get(k)
            reg = a
            if k == "codes":
                s, reg = br.code_set(a[0]), a[1:]
            for x in br.region(reg, rows):
                limit(x, s, it["text"])
        elif k == "only":
            s = br.code_set(a[0])
            inside = set(br.region(a[1:], rows))
            for x in cells:
                if x not in inside:
                    limit(x, set(br.CODES) - s, it["text"])
        elif k == "cell":
            c, r = [int(v) for v in a[0].split(",")]
            limit((c, r), {a[1]}, it["text"])
        elif k == "row":
            for c, ch in enumerate(a[1]):
                limit((c, int(a[0])), {ch}, it["text"])
        elif k == "asmap":
            asin_rule = bre.parse_asmap(it)
            ref = br.board_of(asin_rule["level"], boards, extra)
            if ref is None:
                raise Unsolvable("level %d: board of %d not at hand" % (level, asin_rule["level"]))
            for cell, sr in bre.asmap_cells(asin_rule, rows):
                want = br.ref_code(ref, cell[0], sr)
                limit(cell, {ch for ch in br.CODES if asin_rule["map"].get(ch, ch) == want}, it["text"])
        elif k == "posas":
            asin_rule = br.parse_asin(it, rows)
            ref = br.board_of(asin_rule["level"], boards, extra)
            for c, r, sr in asin_rule["cells"]:
                limit((c, r), {"."} if br.ref_code(ref, c, sr) == "." else PLACED, it["text"])
        elif k == "asin":
            asin_rule = br.parse_asin(it, rows)
            ref = br.board_of(asin_rule["level"], boards, extra)
            if ref is None:
                raise Unsolvable("level %d: board of %d not at hand" % (level, asin_rule["level"]))
            newcode = set(asin_rule["code"]) if asin_rule["code"] else PLACED
            for c, r, sr in asin_rule["cells"]:
                x = br.ref_code(ref, c, sr)
                if x == ".":
                    s = {"."} | (newcode if asin_rule["add"] else set())
                else:
                    s = {x} | ({"."} if asin_rule["less"] else set()) | (newcode if asin_rule["change"] else set())
                    if asin_rule["positions"]:
                        s = PLACED | ({"."} if asin_rule["less"] else set())
                limit((c, r), s, it["text"])
            if asin_rule["add"] or asin_rule["less"] or asin_rule["change"]:
                def asin_cost(b, asin_rule=asin_rule, ref=ref):
                    t = br.asin_tally(asin_rule, b, ref)
                    return sum(abs(t[key] - asin_rule[key]) for key in ("add", "less", "change")) + t["wrongcode"]
                terms.append((asin_cost, [(c, r) for c, r, _ in asin_rule["cells"]]))
        elif k in ("sameon", "notas", "modrows", "near"):
            ref = br.board_of(int(a[0]), boards, extra)
            if ref is None:
                raise Unsolvable("level %d: board of %s not at hand" % (level, a[0]))
            if k == "near":
                want = int(a[-1])
                reg = br.region([t for t in a[1:-1] if t[:2] in ("r=", "c=", "p=")], rows)

                def near_cost(b, it=it, ref=ref, want=want):
                    return abs(sum(1 for _ in bre.rule_misses(it, b, ref)) - want)
                terms.append((near_cost, reg))
            else:
                for cell, s in bre.rule_cells(it, ref, rows):
                    limit(cell, s, it["text"])
        elif k == "agree":
            ref = br.board_of(int(a[0]), boards, extra)
            want = int(a[1])

            def agree_cost(b, ref=ref, want=want):
                return abs(br.agreeing(b, ref, rows) - want)
            terms.append((agree_cost, cells))
        elif k == "count":
            want, s = int(a[0]), br.code_set(a[1])
            reg = br.region(a[2:], rows)
            at_least = "min" in a

            def count_cost(b, want=want, s=s, reg=reg, at_least=at_least):
                n = sum(b[r][c] in s for c, r in reg)
                return max(0, want - n) if at_least else abs(n - want)
            terms.append((count_cost, reg))
        elif k == "repeat":
            tied, must, exc, kindonly = br.split_pairs(it, rows)
            if exc or kindonly or must:
                raise Unsolvable("level %d: repeat with exceptions is not made here" % level)
            for src, dst, m in tied:
                if any(m[ch] != ch for ch in br.CODES):
                    raise Unsolvable("level %d: repeat with a code map is not made here" % level)
                parent[_find(parent, src)] = _find(parent, dst)
        elif k == "apart":
            s = br.code_set(a[0])

            def apart_cost(b, s=s):
                n = 0
                for c, r in cells:
                    if b[r][c] in s:
                        n += sum(1 for c2, r2 in br.neighbours(c, r, rows) if (c2, r2) > (c, r) and b[r2][c2] in s)
                return n
            terms.append((apart_cost, cells))
        elif k in ("free", "refer", "shared", "norepeat", "dolls", "doll", "tbmirror", "mirror", "movedolls", "fitcounts",
                   "rowmirror", "halfturn", "groups"):
            pass  # checked afterwards; the symmetries are not made here
        else:
            raise Unsolvable("level %d: rule '%s' is not made here" % (level, k))
    # dolls of this level and of the levels that share the board
    under = rec.get("doll_under")
    dolls = None
    if any(it["kind"] == "movedolls" for it in items):
        dolls = moved_dolls(level, rec, allowed, codes | forced)
        for cell, on_colour in dolls:
            limit(cell, set(br.COLOURS) if on_colour else {"."}, "doll")
    else:
        for i, cell in enumerate(rec["dolls"]):
            if under is None:
                limit(cell, set("." + br.COLOURS), "doll")
            else:
                limit(cell, {"."} if under[i] == "-" else {str(under[i])}, "doll_under")
    for it in items:
        if it["kind"] == "shared":
            for cell in records[int(it["args"][0])]["dolls"]:
                limit(cell, set("." + br.COLOURS), "doll of a sharing level")
    # units of cells tied by repeats
    groups = {}
    for x in cells:
        groups.setdefault(_find(parent, x), []).append(x)
    units = []
    for members in groups.values():
        s = set(codes) | forced
        for x in members:
            s &= allowed[x]
        if not s:
            raise Unsolvable("level %d: tied cells cannot agree (%s)" % (level, members))
        units.append((members, sorted(s)))
    # a placed cell in the last row
    last = [i for i, (m, s) in enumerate(units) if any(r == rows - 1 for _, r in m)]
    if not any("." not in units[i][1] for i in last):
        choice = [i for i in last if set(units[i][1]) - {"."}]
        if not choice:
            raise Unsolvable("level %d: the last row cannot hold a placed cell" % level)
        i = rng.pick(choice)
        units[i] = (units[i][0], [ch for ch in units[i][1] if ch != "."])
    # first assignment: the most bound units first, each to the code most wanted
    order = list(range(len(units)))
    rng.shuffle(order)
    order.sort(key=lambda i: (len(units[i][1]), -len(units[i][0])))
    have = {ch: 0 for ch in br.CODES}
    value = [None] * len(units)
    for i in order:
        members, s = units[i]
        room = [max(0, target.get(ch, 0) - have[ch] - len(members) + 1) for ch in s]
        if sum(room):
            x = rng.unit() * sum(room)
            best = s[-1]
            for ch, w in zip(s, room):
                x -= w
                if x < 0:
                    best = ch
                    break
        else:
            best = rng.pick(s)
        value[i] = best
        have[best] += len(members)
    board = [["."] * br.COLS for _ in range(rows)]
    for i, (members, _) in enumerate(units):
        for c, r in members:
            board[r][c] = value[i]
    watch = {}
    for t, (_, tc) in enumerate(terms):
        for x in tc:
            watch.setdefault(x, []).append(t)
    term_val = [fn(board) for fn, _ in terms]

    weight = 1 if fit is None else RULE_WEIGHT

    def count_cost():
        return sum(abs(have[ch] - target.get(ch, 0)) for ch in br.CODES)

    cur = count_cost() + weight * sum(term_val)
    movable = [i for i in range(len(units)) if len(units[i][1]) > 1]
    temp = 1.0
    for _ in range(steps):
        if cur == 0 or not movable:
            break
        i = rng.pick(movable)
        if rng.below(2):
            j = rng.pick(movable)
            if j == i or value[i] == value[j] or len(units[i][0]) != len(units[j][0]) \
                    or value[j] not in units[i][1] or value[i] not in units[j][1]:
                continue
            change = [(i, value[j]), (j, value[i])]
        else:
            new = rng.pick(units[i][1])
            if new == value[i]:
                continue
            change = [(i, new)]
        undo = [(u, value[u]) for u, _ in change]
        touched = set()

        def put(u, v):
            members = units[u][0]
            have[value[u]] -= len(members)
            have[v] += len(members)
            value[u] = v
            for c, r in members:
                board[r][c] = v
                touched.update(watch.get((c, r), ()))
        for u, v in change:
            put(u, v)
        saved = {t: term_val[t] for t in touched}
        for t in touched:
            term_val[t] = terms[t][0](board)
        new_cost = count_cost() + weight * sum(term_val)
        if new_cost <= cur or rng.unit() < math.exp(-(new_cost - cur) / temp):
            cur = new_cost
        else:
            for u, v in undo:
                put(u, v)
            for t, v in saved.items():
                term_val[t] = v
        temp = max(0.05, temp * 0.9995)
    # what the record takes from the board
    taken = {}
    if fit is not None:
        taken["counts"] = board_counts(board)
    if dolls is not None:
        taken["dolls"] = [cell for cell, _ in dolls]
        b = br.pad(board, rec["rows"])
        taken["doll_under"] = ["-" if b[r][c] == "." else int(b[r][c]) for (c, r), _ in dolls]
    return board, (cur if fit is None else sum(term_val)), taken


# How much more a broken rule weighs than a count off the wish.
RULE_WEIGHT = 8


def moved_dolls(level, rec, allowed, codes):
    """The record's dolls, each kept where its kind (on a colour or unplaced)
    can stay and otherwise moved to the nearest free cell that takes it.
    Only the kind is kept, not the colour under the doll."""
    rng = SplitMix64(level * 0x2545F4914F6CDD1D + 0x5A)
    colours = set(br.COLOURS) & codes
    kinds = [u != "-" for u in rec["doll_under"]]
    rows = rec["rows"]

    def fits(cell, on_colour):
        s = allowed.get(cell)
        if s is None:  # below the last placed row
            return not on_colour
        return bool(s & colours) if on_colour else "." in s

    taken = set()
    out = []
    for cell, on_colour in zip(rec["dolls"], kinds):
        if fits(cell, on_colour) and cell not in taken:
            taken.add(cell)
            out.append((cell, on_colour))
            continue
        free = [(c, r) for r in range(rows) for c in range(br.COLS)
                if (c, r) not in taken and (c, r) not in rec["dolls"] and fits((c, r), on_colour)]
        if not free:
            raise Unsolvable("level %d: no cell takes a doll" % level)
        rng.shuffle(free)
        best = min(free, key=lambda x: (x[0] - cell[0]) ** 2 + (x[1] - cell[1]) ** 2)
        taken.add(best)
        out.append((best, on_colour))
    return sorted(out, key=lambda d: (d[0][1], d[0][0]))


def board_counts(board):
    out = {}
    for row in board:
        for ch in row:
            if ch != ".":
                out[int(ch)] = out.get(int(ch), 0) + 1
    return dict(sorted(out.items()))


def make_level(level, records, boards, extra, tries=8):
    error = None
    for attempt in range(tries):
        try:
            board, cost, taken = make_board(level, records, boards, extra, attempt)
        except Unsolvable as e:
            return None, [str(e)]
        if cost:
            error = ["level %d: rules still broken after the search (cost %d)" % (level, cost)]
            continue
        trial = dict(extra)
        trial[level] = br.pad(board, records[level]["rows"])
        recs = records
        if taken:
            recs = dict(records)
            recs[level] = dict(records[level], **taken)
        fails = bre.board_failures(level, recs, boards, trial)
        fails += unique_failures(level, board, recs, boards, trial)
        if not fails:
            if recs is not records:
                records[level] = recs[level]
            return board, []
        error = fails
    return None, error


def unique_failures(level, board, records, boards, extra):
    """A made board must not place the cells of another level's board."""
    mine = tuple(leveldata.placed_cells(br.board_text(board)))
    out = []
    for n, rec in records.items():
        if n == level:
            continue
        other = extra.get(n)
        if other is not None:
            other = br.board_text(other)
        elif rec.get("board") in boards and rec["board"] != level:
            other = boards[rec["board"]]
        if other is not None and tuple(leveldata.placed_cells(other)) == mine:
            out.append("level %d: places the cells of level %d" % (level, n))
    return out


def users_of(level):
    items = br.load_constraints(level) or []
    return [int(it["args"][0]) for it in items if it["kind"] == "shared"]


def open_levels(records):
    """Levels of the range whose board this maker makes: those without a
    board and those whose board it made before."""
    out = []
    for n in LEVELS:
        rec = records[n]
        if "board" not in rec or rec["board"] == n:
            out.append(n)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dry-run", action="store_true")
    ap.add_argument("--check", action="store_true",
                    help="make the boards in memory and fail when a checked-in board differs")
    ap.add_argument("--all", action="store_true", help="also try the levels whose data still contradicts itself")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    records, boards = leveldata.load_all()
    if args.check:
        wanted = [n for n in LEVELS if records[n].get("board") == n]
    else:
        wanted = args.levels or open_levels(records)
    extra, failed, made = {}, [], 0
    # boards of the later levels that these derive from come first
    for n in wanted:
        before = records[n]
        board, fails = make_level(n, records, boards, extra)
        if board is None:
            failed.append(n)
            for msg in fails[:6]:
                print(msg)
            continue
        extra[n] = br.pad(board, records[n]["rows"])
        if args.check:
            if boards.get(n) != br.board_text(board):
                print("level %d: the checked-in board differs from the made one" % n)
                failed.append(n)
            continue
        made += 1
        if not args.dry_run:
            write_board(n, board)
            if records[n] is not before:
                leveldata.rewrite_record(n, records[n], ("dolls", "doll_under", "counts"))
            for u in users_of(n):
                leveldata.set_board_line(u, n)
    if args.check:
        print("%d boards of levels 2-200 and their derived levels re-made" % (len(wanted) - len(failed)))
    else:
        print("%d boards made" % made)
    if failed:
        print("not made: %s" % " ".join(str(n) for n in failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
