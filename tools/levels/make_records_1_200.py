#!/usr/bin/env python3
"""Writes records/0002.txt ... records/0200.txt so that every statement of
constraints_1_200.txt holds. Deterministic: a fixed seed and our own
splitmix64 generator; the same constraints and data give the same files.
The checked-in records were drawn by it once and then fitted to the boards
(make_boards_1_200.py, rebalance_1_200.py); running it again redraws them all.

    make_records_1_200.py [--seed N]
"""

import argparse
import os
import sys
from collections import Counter, deque

import check_records_1_200 as checker
import leveldata
from splitmix64 import SplitMix64

SEED = 0x1A2B3C4D
LEVELS = range(1, 201)
STRETCHES = (range(1, 28), range(28, 124), range(124, 201))
ORDER = [1, 5, 3, 2, 6, 4]
MAX_DARK = 40      # below level 44's 41
MAX_DIAMOND = 44   # below level 51's 45


class Unsolvable(Exception):
    pass


def stretch_of(n):
    return next(i for i, s in enumerate(STRETCHES) if n in s)


def spread(total, bounds, weights):
    """Integers v[i] in [lo, hi] summing to total, roughly in proportion to weights."""
    values = [lo for lo, _ in bounds]
    rest = total - sum(values)
    if rest < 0 or rest > sum(hi - lo for lo, hi in bounds):
        raise Unsolvable("cannot spread %d over bounds summing %d-%d"
                         % (total, sum(lo for lo, _ in bounds), sum(hi for _, hi in bounds)))
    while rest > 0:
        open_ = [i for i, (_, hi) in enumerate(bounds) if values[i] < hi]
        weight = sum(weights[i] for i in open_)
        given = 0
        for i in open_:
            add = min(bounds[i][1] - values[i], int(rest * weights[i] / weight))
            values[i] += add
            given += add
        if given == 0:
            best = max(open_, key=lambda i: weights[i])
            values[best] += 1
            given = 1
        rest -= given
    return values


def max_flow(supply, demand, allowed):
    """Integer transport: supply[i] units of row i to columns of allowed[i], each
    column j receiving exactly demand[j]. Returns flow[i][j] or raises."""
    rows, cols = len(supply), len(demand)
    source, sink = rows + cols, rows + cols + 1
    size = rows + cols + 2
    cap = [dict() for _ in range(size)]

    def edge(a, b, c):
        cap[a][b] = cap[a].get(b, 0) + c
        cap[b].setdefault(a, 0)

    for i in range(rows):
        edge(source, i, supply[i])
        for j in allowed[i]:
            edge(i, rows + j, supply[i])
    for j in range(cols):
        edge(rows + j, sink, demand[j])
    total = 0
    while True:
        parent = {source: None}
        queue = deque([source])
        while queue and sink not in parent:
            a = queue.popleft()
            for b, c in cap[a].items():
                if c > 0 and b not in parent:
                    parent[b] = a
                    queue.append(b)
        if sink not in parent:
            break
        path, b = [], sink
        while parent[b] is not None:
            path.append((parent[b], b))
            b = parent[b]
        push = min(cap[a][b] for a, b in path)
        for a, b in path:
            cap[a][b] -= push
            cap[b][a] += push
        total += push
    if total != sum(supply) or total != sum(demand):
        raise Unsolvable("colour transport short by %d" % (sum(supply) - total))
    return [[cap[rows + j].get(i, 0) if j in allowed[i] else 0 for j in range(cols)] for i in range(rows)]


class Maker:
    def __init__(self, seed):
        self.rng = SplitMix64(seed)
        self.records, self.boards = leveldata.load_all()
        self.constraints = checker.load_constraints()
        self.L = {n: {} for n in LEVELS}        # what is known of each level
        self.read_constraints()

    # ---- the statements -------------------------------------------------------
    def read_constraints(self):
        self.dist, self.totals, self.counts_of, self.sets, self.some = {}, {}, {}, {}, {}
        self.range_values = []
        for _, t in self.constraints:
            kind = t[0]
            if kind == "level":
                self.read_level(int(t[1]), t[2], t[3:])
            elif kind == "dist":
                self.dist[t[2]] = {int(k): int(v) for k, v in (p.split(":") for p in t[3:])}
            elif kind == "total":
                self.totals[t[2]] = int(t[3])
            elif kind == "count":
                self.counts_of[(t[1], t[2])] = int(t[3])
            elif kind == "levels":
                self.sets[(t[1], t[2])] = [int(a) for a in t[3:]]
            elif kind == "some":
                self.some[t[1]] = [int(a) for a in t[2:]]
            elif kind == "range" and t[2] in ("stars", "moves", "fall"):
                self.range_values.append((checker.span_of(t[1]), t[2], [int(a) for a in t[3:]]))

    def read_level(self, n, field, args):
        L = self.L[n]
        if field == "like":
            other = self.records[int(args[0])]
            for k in args[1:]:
                key = {"doll_cells": "dolls"}.get(k, k)
                L[k] = other[key] if key != "counts" else dict(other["counts"])
        elif field == "board":
            L["board"] = int(args[0])
            cells = leveldata.placed_cells(self.boards[int(args[0])])
            L["counts"] = dict(Counter(c for c, _, _ in cells))
            L["last_row"] = len(self.boards[int(args[0])]) - 1
        elif field == "kinds":
            L["placed"], L["E"], L["K"], L["D"] = (int(a) for a in args)
        elif field in ("rows", "moves", "two_color", "fall", "dolls", "last_row", "random", "placed",
                       "coloured", "min_placed", "min_coloured", "min_last_row", "min_rows", "s3",
                       "dolls_on_colour", "dolls_on_random"):
            L[field] = int(args[0])
        elif field == "stars":
            L["stars"] = [int(a) for a in args]
        elif field == "colors":
            L["colors"] = [int(a) for a in args]
        elif field == "doll_cells":
            L["doll_cells"] = [leveldata._cell(a, "constraints") for a in args]
        elif field == "counts":
            L["counts"] = checker.pairs(args)
        elif field.startswith("count:"):
            L.setdefault("exact", {})[int(field[6:])] = int(args[0])
        elif field == "min_counts":
            mins = L.setdefault("mins", {})
            for code, k in checker.pairs(args).items():
                mins[code] = max(mins.get(code, 0), k)
        elif field == "min_sum":
            L["min_sum"] = (int(args[0]), [int(a) for a in args[1:]])
        elif field == "codes_within":
            L["within"] = {int(a) for a in args}
        elif field == "doll_under":
            L["doll_under"] = [a if a == "-" else int(a) for a in args]
        elif field == "doll_under_random":
            L["under_random"] = [leveldata._cell(a, "constraints") for a in args]
        elif field == "dolls_mixed":
            L["mixed"] = True
        else:
            raise SystemExit("maker does not know 'level %d %s'" % (n, field))

    def levelset(self, prop, span="1-200"):
        return self.sets.get((span, prop), [])

    # ---- scalar values ------------------------------------------------------------
    def take(self, field, key, allowed, required=()):
        """Gives every level without a value of field one from the remaining
        multiset of dist[key]; allowed(n, v) limits the choice, required lists
        (levels, value) pairs that must appear once among the open levels."""
        pool = Counter(self.dist[key])
        for n in LEVELS:
            if field in self.L[n]:
                v = self.L[n][field]
                pool[v] -= 1
        if any(v < 0 for v in pool.values()):
            raise Unsolvable("%s: fixed values exceed the distribution %s" % (field, pool))
        open_ = [n for n in LEVELS if field not in self.L[n]]
        for span, value in required:
            if any(self.L[n].get(field) == value for n in span):
                continue
            choices = [n for n in open_ if n in span and allowed(n, value)]
            n = self.rng.pick(choices)
            self.L[n][field] = value
            pool[value] -= 1
            open_.remove(n)
        values = self.rng.shuffle(sorted(pool.elements()))
        # most constrained levels first
        open_.sort(key=lambda n: (sum(1 for v in set(values) if allowed(n, v)), n))
        for n in open_:
            fits = [i for i, v in enumerate(values) if allowed(n, v)]
            if not fits:
                raise Unsolvable("%s: no value left for level %d" % (field, n))
            self.L[n][field] = values.pop(fits[0])

    def scalars(self):
        rng = self.rng
        for span, field, values in self.range_values:
            for n in span:
                if field == "stars":
                    self.L[n].setdefault("stars", values)
                else:
                    self.L[n].setdefault(field, values[0])
        for (span, prop), levels in self.sets.items():
            if prop.startswith("fall="):
                for n in levels:
                    self.L[n]["fall"] = int(prop[5:])
            if prop.startswith("stars="):
                for n in levels:
                    self.L[n]["stars"] = [int(v) for v in prop[6:].split("/")]
        for s, default in zip(STRETCHES, (3, 3, 10)):
            for n in s:
                self.L[n].setdefault("fall", default)
        # stars of levels 1-27: S1 160-630, S3 410-990, so that 7, 23 and 6 keep the extremes
        for n in STRETCHES[0]:
            L = self.L[n]
            if "stars" in L:
                continue
            while True:
                s3 = L.get("s3") or rng.between(45, 99) * 10
                s1 = rng.between(16, min(63, s3 // 10 - 12)) * 10
                s2 = rng.between(s1 // 10 + 5, min(85, s3 // 10 - 5)) * 10
                if [s1, s2, s3] != [300, 400, 500]:
                    L["stars"] = [s1, s2, s3]
                    break

        def rows_ok(n, v):
            L = self.L[n]
            lo, hi = ((10, 18), (8, 20), (10, 20))[stretch_of(n)]
            if not lo <= v <= hi or v == 8 or v == 19:
                return False
            if v < L.get("min_rows", 0) or v < L.get("min_last_row", -1) + 1:
                return False
            if v < L.get("last_row", -1) + 1:
                return False
            if "last_row" in L and n not in self.levelset("bottom_random") and v != L["last_row"] + 1:
                return False
            if n in self.levelset("bottom_random") and v < 12:
                return False
            if n in self.levelset("no_random") and v * 11 > 219:
                return False
            return True

        self.take("rows", "rows", rows_ok,
                  [(STRETCHES[0], 18), (STRETCHES[2], 10), (STRETCHES[2], 20)])
        for n in LEVELS:
            L = self.L[n]
            if "last_row" in L:
                continue
            if n in self.levelset("bottom_random"):
                L["last_row"] = L["rows"] - 1 - rng.between(1, 2)
            else:
                L["last_row"] = L["rows"] - 1

        s1_quota = Counter({20: 2, 25: 2, 30: 12, 35: 2, 40: 1, 50: 1})
        open1 = [n for n in STRETCHES[0] if "moves" not in self.L[n]]
        quota = sorted(s1_quota.elements())
        if len(quota) != len(open1):
            raise Unsolvable("moves quota of levels 1-27 holds %d values for %d levels" % (len(quota), len(open1)))
        for n, v in zip(open1, rng.shuffle(quota)):
            self.L[n]["moves"] = v
        self.take("moves", "moves", lambda n, v: v not in (10, 55, 60) and (stretch_of(n) != 0 or 20 <= v <= 50))
        self.take("two_color", "two_color", lambda n, v: True)

        for n in LEVELS:
            L = self.L[n]
            if "colors" in L:
                L["ncolors"] = len(L["colors"])
            if "doll_cells" in L:
                L.setdefault("dolls", len(L["doll_cells"]))
        two = self.levelset("ncolors=2")
        named = set(self.some.get("offlist", []))
        self.take("ncolors", "ncolors", lambda n, v: (v == 2) == (n in two) and not (v == 6 and n in named))
        for n in LEVELS:
            L = self.L[n]
            if "colors" in L:
                L["ncolors"] = len(L["colors"])

        def dolls_ok(n, v):
            s = stretch_of(n)
            if s == 0 and v > 10 or s == 2 and v > 16:
                return False
            return v not in (14, 20, 22)

        self.take("dolls", "dolls", dolls_ok,
                  [(STRETCHES[0], 10), (STRETCHES[0], 2), (STRETCHES[1], 2), (STRETCHES[2], 2), (STRETCHES[2], 16)])
        for n in LEVELS:
            L = self.L[n]
            if "doll_cells" in L:
                assert len(L["doll_cells"]) == L.setdefault("dolls", len(L["doll_cells"])), n

    # ---- colour lists -----------------------------------------------------------------
    def colour_lists(self):
        member = {c: self.counts_of[("1-200", "color_member=%d" % c)] for c in ORDER}
        for n in LEVELS:
            for c in self.L[n].get("colors", []):
                member[c] -= 1
        open_ = [n for n in LEVELS if "colors" not in self.L[n]]
        open_.sort(key=lambda n: (-self.L[n]["ncolors"], n))
        for n in open_:
            k = self.L[n]["ncolors"]
            noise = {c: self.rng.unit() for c in ORDER}
            best = sorted(ORDER, key=lambda c: (-member[c], noise[c]))[:k]
            self.L[n]["colors"] = [c for c in ORDER if c in best]
            for c in best:
                member[c] -= 1
        if any(member.values()):
            raise Unsolvable("colour memberships left over: %s" % member)

    # ---- placed cells by kind -----------------------------------------------------------
    def known_counts(self, n):
        L = self.L[n]
        if "counts" in L:
            c = L["counts"]
            L["placed"] = sum(c.values())
            L["E"], L["K"], L["D"] = c.get(0, 0), c.get(7, 0), c.get(9, 0)
            L["C"] = L["placed"] - L["E"] - L["K"] - L["D"]
        exact = L.get("exact", {})
        for code, key in ((0, "E"), (7, "K"), (9, "D")):
            if code in exact:
                L[key] = exact[code]
        if "coloured" in L:
            L["C"] = L["coloured"]
        if "random" in L:
            L.setdefault("placed", L["rows"] * 11 - L["random"])
        if n in self.levelset("no_random"):
            L["placed"] = L["rows"] * 11
        if n in self.levelset("only_empty"):
            L["K"] = L["D"] = L["C"] = 0
        if n not in self.levelset("has_diamond"):
            L["D"] = 0
        within = L.get("within")
        if within is not None:
            for code, key in ((0, "E"), (7, "K"), (9, "D")):
                if code not in within:
                    L[key] = 0
        if "placed" in L and all(k in L for k in ("E", "K", "D")):
            L["C"] = L["placed"] - L["E"] - L["K"] - L["D"]

    def min_coloured(self, n):
        L = self.L[n]
        m = sum(v for c, v in L.get("mins", {}).items() if 1 <= c <= 6)
        if "min_sum" in L:
            m = max(m, L["min_sum"][0])
        m = max(m, L.get("min_coloured", 0))
        if n in self.some.get("offlist", []):
            m = max(m, 1)
        if n in self.levelset("no_random"):
            m = max(m, L["dolls"])
        if L.get("doll_under"):
            m = max(m, sum(1 for u in L["doll_under"] if u != "-"))
        if "dolls_on_random" in L and L["dolls_on_random"] == 0:
            m = max(m, L["dolls"])
        if "dolls_on_colour" in L:
            m = max(m, L["dolls_on_colour"])
        if L.get("mixed"):
            m = max(m, 1)
        return m

    def kinds(self):
        rng = self.rng
        for n in LEVELS:
            self.known_counts(n)
        # which levels have empty and dark cells
        has_e = [n for n in LEVELS if self.L[n].get("E", 0) > 0 or self.L[n].get("mins", {}).get(0, 0) > 0
                 or n in self.levelset("only_empty")]
        no_e = [n for n in LEVELS if self.L[n].get("E") == 0]
        need = self.counts_of[("1-200", "has_empty")] - len(has_e)
        pool = [n for n in LEVELS if n not in has_e and n not in no_e]
        for n in rng.shuffle(pool)[:need]:
            has_e.append(n)
        for n in LEVELS:
            if n not in has_e:
                self.L[n]["E"] = 0
            self.L[n]["hasE"] = n in has_e
        for s, span in zip(STRETCHES, ("1-27", "28-123", "124-200")):
            has_k = [n for n in s if self.L[n].get("K", 0) > 0 or self.L[n].get("mins", {}).get(7, 0) > 0]
            no_k = [n for n in s if self.L[n].get("K") == 0]
            need = self.counts_of[(span, "has_dark")] - len(has_k)
            pool = [n for n in s if n not in has_k and n not in no_k]
            if need < 0 or need > len(pool):
                raise Unsolvable("dark levels of %s: %d more needed, %d open" % (span, need, len(pool)))
            for n in rng.shuffle(pool)[:need]:
                has_k.append(n)
            for n in s:
                if n not in has_k:
                    self.L[n]["K"] = 0
                self.L[n]["hasK"] = n in has_k
        for n in LEVELS:
            self.L[n]["hasD"] = n in self.levelset("has_diamond")
        # levels whose empty count is all that is open while their coloured count is fixed
        for n in LEVELS:
            L = self.L[n]
            if "placed" not in L and "C" in L and "K" in L and "D" in L and n not in self.levelset("only_empty"):
                if "E" not in L:
                    lo = max(1, L.get("mins", {}).get(0, 0))
                    L["E"] = rng.between(lo, lo + 12)
                L["placed"] = L["C"] + L["E"] + L["K"] + L["D"]
        # placed per level
        total = self.totals["placed"]
        free = []
        for n in LEVELS:
            L = self.L[n]
            if "placed" in L:
                total -= L["placed"]
                continue
            rows, last = L["rows"], L["last_row"]
            lo = max(25, rows * 11 - 183, L.get("min_placed", 0),
                     self.min_coloured(n) + L["hasE"] + L["hasK"] + L["hasD"]
                     + sum(v for c, v in L.get("mins", {}).items() if c in (0, 7, 9)))
            hi = min(219, (last + 1) * 11, rows * 11 - 1)
            if n in self.levelset("only_empty"):
                hi = min(hi, 60)
            free.append((n, lo, hi))
        weights = [0.6 + 0.8 * rng.unit() for _ in free]
        values = spread(total, [(lo, hi) for _, lo, hi in free], weights)
        for (n, _, _), v in zip(free, values):
            self.L[n]["placed"] = v
        # diamonds, dark, empty, coloured
        for key, total_key, flag, cap, code in (("D", "count:9", "hasD", MAX_DIAMOND, 9),
                                                ("K", "count:7", "hasK", MAX_DARK, 7),
                                                ("E", "count:0", "hasE", 10 ** 6, 0)):
            total = self.totals[total_key]
            free = []
            for n in LEVELS:
                L = self.L[n]
                if key in L:
                    total -= L[key]
                    continue
                others = sum(L.get(k, 0) if k in L else (1 if L["has" + k] else 0)
                             for k in ("D", "K", "E") if k != key)
                room = L["placed"] - others - self.min_coloured(n)
                if n in self.levelset("only_empty") and key == "E":
                    lo = hi = L["placed"]
                else:
                    lo = max(1, L.get("mins", {}).get(code, 0))
                    hi = min(cap, room)
                if hi < lo:
                    raise Unsolvable("level %d: no room for %s (%d-%d)" % (n, key, lo, hi))
                free.append((n, lo, hi))
            weights = [self.L[n]["placed"] * (0.5 + self.rng.unit()) for n, _, _ in free]
            values = spread(total, [(lo, hi) for _, lo, hi in free], weights)
            for (n, _, _), v in zip(free, values):
                self.L[n][key] = v
        for n in LEVELS:
            L = self.L[n]
            c = L["placed"] - L["E"] - L["K"] - L["D"]
            if "C" in L and L["C"] != c:
                raise Unsolvable("level %d coloured %d, kinds give %d" % (n, L["C"], c))
            if c < self.min_coloured(n):
                raise Unsolvable("level %d has %d coloured cells, %d needed" % (n, c, self.min_coloured(n)))
            L["C"] = c

    # ---- coloured cells per colour ----------------------------------------------------------
    def colours(self):
        rng = self.rng
        demand = {c: self.totals["count:%d" % c] for c in ORDER}
        offlist_need = self.counts_of[("1-200", "offlist")]
        named = set(self.some.get("offlist", []))
        rows, supply, allowed, base = [], [], [], []
        for n in LEVELS:
            L = self.L[n]
            if "counts" in L:
                for c in ORDER:
                    demand[c] -= L["counts"].get(c, 0)
                if any(1 <= c <= 6 and c not in L["colors"] for c in L["counts"]):
                    offlist_need -= 1
                    L["off"] = True
        # levels whose fixed minimum codes already lie outside the list
        forced, choosable = [], []
        for n in LEVELS:
            L = self.L[n]
            if "counts" in L:
                continue
            need = {c for c, v in L.get("mins", {}).items() if 1 <= c <= 6 and v > 0}
            inside = {c for c in (L.get("within") or ORDER) if 1 <= c <= 6}
            if any(c not in L["colors"] for c in need) or n in named or (L["C"] > 0 and not inside & set(L["colors"])):
                forced.append(n)
            elif L["C"] > 0 and any(c not in L["colors"] for c in (L.get("within") or ORDER) if 1 <= c <= 6):
                choosable.append(n)
        offlist_need -= len(forced)
        if offlist_need < 0 or offlist_need > len(choosable):
            raise Unsolvable("off-list levels: %d more needed, %d open" % (offlist_need, len(choosable)))
        chosen = set(forced) | set(rng.shuffle(choosable)[:offlist_need])
        for n in LEVELS:
            L = self.L[n]
            if "counts" in L:
                continue
            lower = {c: v for c, v in L.get("mins", {}).items() if 1 <= c <= 6}
            if "min_sum" in L:
                k, codes = L["min_sum"]
                have = sum(lower.get(c, 0) for c in codes)
                if have < k:
                    outside = [c for c in codes if c not in L["colors"]] or codes
                    lower[outside[0]] = lower.get(outside[0], 0) + k - have
            codes = set(L["colors"])
            if L.get("within") is not None:
                codes = {c for c in L["within"] if 1 <= c <= 6}
            L["off"] = n in chosen
            if L["off"]:
                extra = [c for c in ORDER if c not in L["colors"] and (L.get("within") is None or c in L["within"])]
                if not extra:
                    raise Unsolvable("level %d cannot place a colour outside %s" % (n, L["colors"]))
                if not any(c in extra for c in lower):
                    pick = max(extra, key=lambda c: (demand[c], -ORDER.index(c)))
                    lower[pick] = lower.get(pick, 0) + 1
                codes |= set(extra) if L.get("within") is None else codes
                if rng.below(3):
                    codes = set(L["colors"]) | {c for c in lower}
            else:
                codes = {c for c in codes if c in L["colors"]} | set(lower)
            if L.get("within") is not None:
                codes &= L["within"]
            L["lower"] = lower
            if L["C"] == 0:
                continue
            rows.append(n)
            allowed.append(sorted(ORDER.index(c) for c in codes))
            supply.append(L["C"] - sum(lower.values()))
            for c, v in lower.items():
                demand[c] -= v
            if supply[-1] < 0:
                raise Unsolvable("level %d: minimum codes exceed %d coloured cells" % (n, L["C"]))
        dem = [demand[c] for c in ORDER]
        if any(d < 0 for d in dem):
            raise Unsolvable("colour totals overdrawn: %s" % demand)
        # a share in proportion first, the transport for the rest
        for share in (0.7, 0.4, 0.0):
            pre = []
            left = list(dem)
            for i, n in enumerate(rows):
                js = allowed[i]
                weight = sum(dem[j] for j in js) or 1
                part = {}
                for j in js:
                    k = min(left[j], int(share * supply[i] * dem[j] / weight))
                    part[j] = k
                    left[j] -= k
                pre.append(part)
            rest = [supply[i] - sum(pre[i].values()) for i in range(len(rows))]
            try:
                flow = max_flow(rest, left, [set(a) for a in allowed])
                break
            except Unsolvable:
                if share == 0.0:
                    raise
        for i, n in enumerate(rows):
            L = self.L[n]
            counts = Counter({c: v for c, v in L["lower"].items() if v})
            for j in allowed[i]:
                counts[ORDER[j]] += pre[i].get(j, 0) + flow[i][j]
            L["colour_counts"] = counts
        for n in LEVELS:
            L = self.L[n]
            if "counts" in L:
                continue
            counts = {c: v for c, v in L.get("colour_counts", {}).items() if v}
            for code, key in ((0, "E"), (7, "K"), (9, "D")):
                if L[key]:
                    counts[code] = L[key]
            L["counts"] = counts

    # ---- dolls -------------------------------------------------------------------------------
    def dolls(self):
        rng = self.rng
        total = self.totals["dolls_on_colour"]
        free = []
        for n in LEVELS:
            L = self.L[n]
            placed = sum(L["counts"].values())
            coloured = sum(v for c, v in L["counts"].items() if 1 <= c <= 6)
            random_cells = L["rows"] * 11 - placed
            if "board" in L and "doll_cells" in L:
                board = self.boards[L["board"]]
                under = []
                for column, row in L["doll_cells"]:
                    ch = board[row][column] if row < len(board) else "."
                    under.append("-" if ch == "." else int(ch))
                L["doll_under"] = under
            if "doll_under" in L:
                L["dp"] = sum(1 for u in L["doll_under"] if u != "-")
            elif "dolls_on_colour" in L:
                L["dp"] = L["dolls_on_colour"]
            elif L.get("dolls_on_random") == 0:
                L["dp"] = L["dolls"]
            if "dp" in L:
                total -= L["dp"]
                continue
            lo = max(0, L["dolls"] - random_cells)
            hi = min(L["dolls"], coloured)
            if L.get("mixed"):
                lo, hi = max(lo, 1), min(hi, L["dolls"] - 1)
            free.append((n, lo, hi))
        weights = [0.3 + rng.unit() for _ in free]
        values = spread(total, [(lo, hi) for _, lo, hi in free], weights)
        for (n, _, _), v in zip(free, values):
            self.L[n]["dp"] = v
        for n in LEVELS:
            self.place_dolls(n)

    def place_dolls(self, n):
        rng, L = self.rng, self.L[n]
        rows, last = L["rows"], L["last_row"]
        placed = sum(L["counts"].values())
        if "doll_cells" not in L and "board" in L:
            board = self.boards[L["board"]]
            coloured = [(column, row) for row, line in enumerate(board) for column, ch in enumerate(line) if ch in "123456"]
            unplaced = [(column, row) for row in range(rows) for column in range(11)
                        if row >= len(board) or board[row][column] == "."]
            cells = rng.shuffle(coloured)[:L["dp"]] + rng.shuffle(unplaced)[:L["dolls"] - L["dp"]]
            L["doll_cells"] = sorted(cells, key=lambda d: (d[1], d[0]))
            L["doll_under"] = ["-" if row >= len(board) or board[row][column] == "." else int(board[row][column])
                               for column, row in L["doll_cells"]]
            return
        if "doll_cells" not in L:
            inside_free = (last + 1) * 11 - placed
            random_dolls = L["dolls"] - L["dp"]
            for _ in range(1000):
                kinds = rng.shuffle(["c"] * L["dp"] + ["-"] * random_dolls)
                drawn, inside = {}, 0
                for k in kinds:
                    top = last if k == "c" else rows - 1
                    while True:
                        cell = (rng.below(11), rng.below(top + 1))
                        if cell not in drawn:
                            break
                    drawn[cell] = k
                    inside += k == "-" and cell[1] <= last
                if inside <= inside_free:
                    break
            else:
                raise Unsolvable("level %d: no room for its dolls" % n)
            L["doll_cells"] = sorted(drawn, key=lambda d: (d[1], d[0]))
            L["under_random"] = [d for d in L["doll_cells"] if drawn[d] == "-"]
        if "doll_under" in L:
            return
        # covers: which dolls lie on colour and which colour
        cells = L["doll_cells"]
        if "under_random" in L:
            on_colour = [c not in L["under_random"] for c in cells]
        else:
            candidates = [i for i, (column, row) in enumerate(cells) if row <= last]
            rng.shuffle(candidates)
            chosen = set(candidates[:L["dp"]])
            if len(chosen) < L["dp"]:
                raise Unsolvable("level %d: dolls on colour below the last placed row" % n)
            on_colour = [i in chosen for i in range(len(cells))]
        inside_free = (last + 1) * 11 - placed
        inside_random = sum(1 for (column, row), c in zip(cells, on_colour) if not c and row <= last)
        if inside_random > inside_free:
            raise Unsolvable("level %d: %d dolls need unplaced cells, %d exist" % (n, inside_random, inside_free))
        left = Counter({c: v for c, v in L["counts"].items() if 1 <= c <= 6})
        # levels named for dolls on colours outside their list take those first;
        # the other levels of such a statement keep their dolls on listed colours
        outside = 0
        for (span, prop), levels in self.sets.items():
            if prop == "doll_offlist" and n in checker.span_of(span):
                outside = 1 if n in levels else -1
        under = []
        for c in on_colour:
            if not c:
                under.append("-")
                continue
            codes = sorted(k for k in left if left[k] > 0)
            if outside:
                listed = [k for k in codes if (k in L["colors"]) == (outside < 0)]
                codes = listed or codes
            code = self.weighted(codes, [left[k] for k in codes])
            left[code] -= 1
            under.append(code)
        L["doll_under"] = under

    def weighted(self, items, weights):
        x = self.rng.below(sum(weights))
        for item, w in zip(items, weights):
            if x < w:
                return item
            x -= w
        return items[-1]

    # ---- output ------------------------------------------------------------------------------
    def record_text(self, n):
        L = self.L[n]
        lines = ["# values made by make_records_1_200.py; the board is still open" if "board" not in L
                 else "# values made by make_records_1_200.py",
                 "level %d" % n, "rows %d" % L["rows"], "moves %d" % L["moves"],
                 "two_color %d" % L["two_color"], "fall %d" % L["fall"],
                 "stars %d %d %d" % tuple(L["stars"]), "colors " + " ".join(str(c) for c in L["colors"]),
                 "dolls " + (" ".join("%d,%d" % d for d in L["doll_cells"]) or "-"),
                 "doll_under " + " ".join(str(u) for u in L["doll_under"]),
                 "counts " + " ".join("%d:%d" % kv for kv in sorted(L["counts"].items())),
                 "last_row %d" % L["last_row"]]
        if "board" in L:
            lines.append("board %04d" % L["board"])
        return "\n".join(lines) + "\n"

    def run(self):
        self.scalars()
        self.colour_lists()
        self.kinds()
        self.colours()
        self.dolls()
        return {n: self.record_text(n) for n in LEVELS if n != 1}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=SEED)
    args = parser.parse_args()
    for attempt in range(200):
        try:
            texts = Maker(args.seed + attempt).run()
            break
        except Unsolvable as error:
            print("seed %d: %s" % (args.seed + attempt, error), file=sys.stderr)
    else:
        sys.exit("no seed gave a solution")
    for n, text in sorted(texts.items()):
        with open(os.path.join(leveldata.RECORDS, "%04d.txt" % n), "w") as f:
            f.write(text)
    print("wrote records 0002-0200 (seed %d)" % (args.seed + attempt))


if __name__ == "__main__":
    main()
