#!/usr/bin/env python3
"""Brings the figures over levels 1-200 (rows distribution, levels with dark
and empty cells, levels placing colours outside their list, cells per code)
back to constraints_1_200.txt after records were fitted to the later boards
that copy them. Only free levels change: a board of their own made by
make_boards_1_200.py, no constraint file, no line of their own in
constraints_1_200.txt, no later board naming them, no named list. The colour
list, the dolls' kinds and everything but rows, last_row and counts stay.
Deterministic (splitmix64, fixed seed); the changed boards are re-made with
make_boards_1_200.py afterwards.

    rebalance_1_200.py [--dry-run]
"""

import argparse
import os
import re
import sys
from collections import Counter

import boardrules as br
import check_records_1_200 as checker
import leveldata
from splitmix64 import SplitMix64

SEED = 0x5EBA1A
STRETCHES = ((range(1, 28), "1-27", (10, 18)), (range(28, 124), "28-123", (8, 20)),
             (range(124, 201), "124-200", (10, 20)))
MAX_DARK = 40
CODES = (0, 1, 2, 3, 4, 5, 6, 7)


def stretch(n):
    return next(s for s in STRETCHES if n in s[0])


def referenced_levels():
    """Levels that another level's board constraints name."""
    out = set()
    for name in os.listdir(br.CONSTRAINTS):
        for it in br.parse_constraints(os.path.join(br.CONSTRAINTS, name)):
            for a in it["args"][:1]:
                if re.fullmatch(r"\d+", a):
                    out.add(int(a))
    return out


class Rebalance:
    def __init__(self):
        self.rng = SplitMix64(SEED)
        self.records, self.boards = leveldata.load_all()
        self.items = checker.load_constraints()
        self.sets, self.totals, self.counts_of, self.dist = {}, {}, {}, {}
        named, self.extreme = set(), {}
        for _, t in self.items:
            if t[0] == "level":
                named.add(int(t[1]))
            elif t[0] == "levels" and t[2] != "has_board":
                self.sets[t[2]] = {int(a) for a in t[3:]}
                named |= self.sets[t[2]]
            elif t[0] == "some":
                named |= {int(a) for a in t[2:]}
            elif t[0] == "extreme":
                self.extreme[(t[2], t[3])] = int(t[4])
            elif t[0] == "total" and t[1] == "1-200":
                self.totals[t[2]] = int(t[3])
            elif t[0] == "count":
                self.counts_of[(t[1], t[2])] = int(t[3])
            elif t[0] == "dist" and t[2] == "rows":
                self.dist = {int(k): int(v) for k, v in (p.split(":") for p in t[3:])}
        refs = referenced_levels()
        self.free = [n for n in range(2, 201)
                     if self.records[n].get("board") == n and n not in named and n not in self.extreme.values()
                     and n not in refs and br.load_constraints(n) is None]
        self.changed = set()

    # ---- what a record says ------------------------------------------------------
    def rec(self, n):
        return self.records[n]

    def placed(self, n):
        return sum(self.rec(n)["counts"].values())

    def offlist(self, n):
        r = self.rec(n)
        return any(1 <= k <= 6 and k not in r["colors"] for k in r["counts"])

    def doll_floor(self, n):
        """Cells per colour the dolls on colours need."""
        return Counter(u for u in self.rec(n)["doll_under"] if u != "-")

    def unplaced_inside(self, n):
        r = self.rec(n)
        return sum(1 for (c, row), u in zip(r["dolls"], r["doll_under"]) if u == "-" and row <= r["last_row"])

    def room(self, n):
        """Most cells level n may place."""
        r = self.rec(n)
        return min(219, (r["last_row"] + 1) * 11 - self.unplaced_inside(n), r["rows"] * 11 - 1)

    def least(self, n):
        lo = max(25, self.rec(n)["rows"] * 11 - 183)
        m = self.extreme.get(("placed", "min"))
        if m is not None:
            lo = max(lo, self.placed(m) + 1)
        return lo

    def set_count(self, n, code, value):
        c = self.rec(n)["counts"]
        if value:
            c[code] = value
        else:
            c.pop(code, None)
        self.changed.add(n)

    # ---- rows --------------------------------------------------------------------
    def rows(self):
        have = Counter(self.rec(n)["rows"] for n in range(1, 201))
        for _ in range(50):
            over = sorted(r for r in self.dist if have[r] > self.dist[r])
            under = sorted(r for r in self.dist if have[r] < self.dist[r])
            if not over:
                return
            src, dst = over[0], under[0]
            cands = []
            for n in self.free:
                r = self.rec(n)
                span = stretch(n)[2]
                if r["rows"] != src or not span[0] <= dst <= span[1]:
                    continue
                if any(row >= dst for _, row in r["dolls"]):
                    continue
                cands.append(n)
            if not cands:
                raise SystemExit("no free level can go from %d to %d rows" % (src, dst))
            n = self.rng.pick(sorted(cands))
            r = self.rec(n)
            r["rows"], r["last_row"] = dst, dst - 1
            self.changed.add(n)
            have[src] -= 1
            have[dst] += 1
            # the placed cells must fit the new rows
            self.fit_placed(n)
        raise SystemExit("rows did not settle")

    def fit_placed(self, n):
        """Keeps placed within the level's room, taking cells off its largest codes."""
        while self.placed(n) > self.room(n):
            c = self.rec(n)["counts"]
            floor = self.doll_floor(n)
            code = max((k for k in c if c[k] > max(1, floor.get(k, 0))), key=lambda k: c[k])
            self.set_count(n, code, c[code] - 1)
        while self.placed(n) < self.least(n):
            c = self.rec(n)["counts"]
            code = max(c, key=lambda k: c[k])
            self.set_count(n, code, c[code] + 1)

    # ---- levels with a kind of cell ---------------------------------------------
    def flip(self, has, span_levels, want, code, label):
        """Makes `want` levels of span_levels have code (dark or empty)."""
        now = [n for n in span_levels if has(n)]
        extra = len(now) - want
        if extra > 0:
            cands = [n for n in self.free if n in span_levels and has(n)]
            cands.sort(key=lambda n: (self.rec(n)["counts"].get(code, 0), n))
            if len(cands) < extra:
                raise SystemExit("%s: %d levels to clear, %d free" % (label, extra, len(cands)))
            for n in cands[:extra]:
                self.move_off(n, code)
        elif extra < 0:
            cands = [n for n in self.free if n in span_levels and not has(n)]
            if len(cands) < -extra:
                raise SystemExit("%s: %d levels to give it, %d free" % (label, -extra, len(cands)))
            for n in self.rng.shuffle(sorted(cands))[:-extra]:
                c = self.rec(n)["counts"]
                big = max((k for k in c if 1 <= k <= 6), key=lambda k: c[k])
                self.set_count(n, big, c[big] - 1)
                self.set_count(n, code, 1)

    def move_off(self, n, code):
        """Gives the cells of code to the level's listed colours."""
        r = self.rec(n)
        k = r["counts"].get(code, 0)
        self.set_count(n, code, 0)
        listed = [c for c in r["colors"] if c in r["counts"]] or r["colors"]
        for i in range(k):
            c = listed[i % len(listed)]
            self.set_count(n, c, r["counts"].get(c, 0) + 1)
        # dolls that lay on the code lie on a listed colour now
        r["doll_under"] = [listed[i % len(listed)] if u == code else u for i, u in enumerate(r["doll_under"])]

    def kinds(self):
        for s, span, _ in STRETCHES:
            self.flip(lambda n: 7 in self.rec(n)["counts"], list(s),
                      self.counts_of[(span, "has_dark")], 7, "dark levels of " + span)
        self.flip(lambda n: 0 in self.rec(n)["counts"], list(range(1, 201)),
                  self.counts_of[("1-200", "has_empty")], 0, "levels with empty cells")
        want = self.counts_of[("1-200", "offlist")]
        now = [n for n in range(1, 201) if self.offlist(n)]
        extra = len(now) - want
        cands = [n for n in self.free if self.offlist(n) == (extra > 0)]
        if len(cands) < abs(extra):
            raise SystemExit("off-list levels: %d to change, %d free" % (extra, len(cands)))
        if extra > 0:
            cands.sort(key=lambda n: (sum(v for k, v in self.rec(n)["counts"].items()
                                          if 1 <= k <= 6 and k not in self.rec(n)["colors"]), n))
            for n in cands[:extra]:
                r = self.rec(n)
                for k in [k for k in r["counts"] if 1 <= k <= 6 and k not in r["colors"]]:
                    self.move_off(n, k)
        elif extra < 0:
            cands = [n for n in cands if len(self.rec(n)["colors"]) < 6]
            for n in self.rng.shuffle(sorted(cands))[:-extra]:
                r = self.rec(n)
                other = next(k for k in (1, 5, 3, 2, 6, 4) if k not in r["colors"])
                big = max((k for k in r["counts"] if 1 <= k <= 6), key=lambda k: r["counts"][k])
                self.set_count(n, big, r["counts"][big] - 1)
                self.set_count(n, other, 1)

    # ---- cells per code -------------------------------------------------------------
    def cells(self):
        def delta():
            have = Counter()
            for n in range(1, 201):
                have.update(self.rec(n)["counts"])
            return {k: self.totals["count:%d" % k] - have[k] for k in CODES}

        d = delta()
        order = sorted(self.free)
        self.rng.shuffle(order)
        for _ in range(100000):
            if not any(d.values()):
                return
            progress = False
            for n in order:
                if not any(d.values()):
                    break
                r = self.rec(n)
                c = r["counts"]
                floor = self.doll_floor(n)
                # a code the range has too many of, kept at least once
                take = [k for k in CODES if d[k] < 0 and c.get(k, 0) > max(1, floor.get(k, 0))]
                # a code it lacks, which this level already places
                give = [k for k in CODES if d[k] > 0 and c.get(k, 0) > 0
                        and (k != 7 or c[k] < MAX_DARK)]
                placed = self.placed(n)
                if take and give:
                    a = min(take, key=lambda k: d[k])
                    b = max(give, key=lambda k: d[k])
                    self.set_count(n, a, c[a] - 1)
                    self.set_count(n, b, c[b] + 1)
                    d[a] += 1
                    d[b] -= 1
                    progress = True
                elif take and sum(d.values()) < 0 and placed > self.least(n):
                    a = min(take, key=lambda k: d[k])
                    self.set_count(n, a, c[a] - 1)
                    d[a] += 1
                    progress = True
                elif give and sum(d.values()) > 0 and placed < self.room(n):
                    b = max(give, key=lambda k: d[k])
                    self.set_count(n, b, c[b] + 1)
                    d[b] -= 1
                    progress = True
            if not progress:
                raise SystemExit("cells per code do not settle: %s" % d)
        raise SystemExit("cells per code do not settle")

    def run(self):
        self.rows()
        self.kinds()
        self.cells()
        return sorted(self.changed)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dry-run", action="store_true")
    args = ap.parse_args()
    job = Rebalance()
    changed = job.run()
    if not args.dry_run:
        for n in changed:
            leveldata.rewrite_record(n, job.rec(n), ("rows", "last_row", "doll_under", "counts"))
    print(" ".join(str(n) for n in changed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
