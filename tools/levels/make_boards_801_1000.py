#!/usr/bin/env python3
"""Makes the boards of levels 801-1000 that the data leaves open, from their
records and constraints/NNNN.txt, deterministically (a splitmix64 generator
seeded by the level number). Every level with a constraints file gets its board
made: boards/NNNN.txt is written and the record gets its 'board NNNN' line.

    make_boards_801_1000.py [--dry-run | --check] [LEVEL...]
"""

import argparse
import math
import os
import sys

import boardrules as br
import leveldata
from splitmix64 import SplitMix64

IDENT = {ch: ch for ch in br.CODES}


def compose(f, g):
    """x -> f(g(x))."""
    return {x: f[g[x]] for x in br.CODES}


def inverse(m):
    inv = {}
    for x, y in m.items():
        if y in inv:
            return None
        inv[y] = x
    return inv


def _cell_groups(cells, rows):
    left, out = set(cells), []
    while left:
        start = min(left, key=lambda x: (x[1], x[0]))
        group, stack = [], [start]
        left.discard(start)
        while stack:
            x = stack.pop()
            group.append(x)
            for n in br.neighbours(x[0], x[1], rows):
                if n in left:
                    left.discard(n)
                    stack.append(n)
        out.append(group)
    return out


class Layout:
    """Cells grouped into orbits that symmetry items tie together."""

    def __init__(self, record, items, boards, dolls_plan, rng, extra, grow=True):
        self.record = record
        self.items = items
        self.rows = rows = record["rows"]
        self.kinds = br.parse_kinds(record["kinds"])
        self.rng = rng
        allowed = {}
        base = set(br.CODES)
        if self.kinds["empty"] == 0:
            base.discard("0")
        if self.kinds["dark"] == 0:
            base.discard("7")
        if self.kinds["diamond"] == 0:
            base.discard("9")
        for ch in br.COLOURS:
            if ch not in self.kinds["colours"]:
                base.discard(ch)
        if record["level"] in br.FULL_BOARDS:
            base.discard(".")
        for r in range(rows):
            for c in range(br.COLS):
                allowed[(c, r)] = set(base)
        if record["level"] in br.LAST_ROW_UNPLACED:
            for c in range(br.COLS):
                allowed[(c, rows - 1)] &= {"."}
        relations = []
        self.soft = []
        for cell, rule in dolls_plan.items():
            if rule == "unplaced":
                allowed[cell] &= {"."}
            elif rule == "colour":
                allowed[cell] &= set(br.COLOURS)
            elif rule.startswith("colour="):
                allowed[cell] &= {rule[7:]}
            else:
                allowed[cell] &= set("." + br.COLOURS)
        ordered = [it for it in items if it["kind"] not in ("asin", "posas")] + \
            [it for it in items if it["kind"] in ("asin", "posas")]
        for it in ordered:
            k, a = it["kind"], it["args"]
            if k in ("unplaced", "empty", "placed", "codes"):
                s = {"unplaced": {"."}, "empty": {"0"}, "placed": br.code_set("P")}.get(k)
                cells = br.region(a if k != "codes" else a[1:], rows)
                if k == "codes":
                    s = br.code_set(a[0])
                for cell in cells:
                    allowed[cell] &= s
            elif k == "only":
                s = br.code_set(a[0])
                inside = set(br.region(a[1:], rows))
                for cell in allowed:
                    if cell not in inside:
                        allowed[cell] -= s
            elif k == "cell":
                c, r = [int(x) for x in a[0].split(",")]
                allowed[(c, r)] &= {a[1]}
            elif k == "row":
                for c, ch in enumerate(a[1]):
                    allowed[(c, int(a[0]))] &= {ch}
            elif k in ("asin", "posas"):
                asin_rule = br.parse_asin(it, rows)
                ref = br.board_of(asin_rule["level"], boards, extra)
                if ref is None:
                    continue
                free_cells = [(c, r) for c, r, sr in asin_rule["cells"] if br.ref_code(ref, c, sr) == "."]
                held = [(c, r) for c, r, sr in asin_rule["cells"] if br.ref_code(ref, c, sr) != "."]
                placed_codes = br.code_set("P")
                target = asin_rule["code"] or placed_codes
                add_target = br.add_codes(asin_rule) or placed_codes
                free_cells = [x for x in free_cells if allowed[x] & add_target]
                held_ok = [x for x in held if allowed[x] & target]
                rng.shuffle(free_cells)
                rng.shuffle(held_ok)
                rng.shuffle(held)
                free_cells.sort(key=lambda x: "." in allowed[x])
                src = {(c, r): br.asin_source(asin_rule, ref, c, sr) for c, r, sr in asin_rule["cells"]}
                # cells that cannot keep their code here are the first to be left unplaced
                held.sort(key=lambda x: ("." not in allowed[x], src[x] in allowed[x]))
                if asin_rule["fit"]:
                    less, changed = self._fit_moves(asin_rule, held, src, allowed, target, add_target)
                else:
                    if asin_rule["change"] and not asin_rule["less"]:
                        held = held_ok
                    less = set(held[:asin_rule["less"]])
                    changed = set(held[asin_rule["less"]:asin_rule["less"] + asin_rule["change"]])
                added = set(free_cells[:asin_rule["add"]])
                for c, r, sr in asin_rule["cells"]:
                    x = br.asin_source(asin_rule, ref, c, sr)
                    cell = (c, r)
                    if k == "posas":
                        allowed[cell] &= {"."} if x == "." else placed_codes
                    elif x == ".":
                        if cell in added:
                            allowed[cell] &= add_target
                        else:
                            allowed[cell] &= {"."}
                    elif cell in less:
                        allowed[cell] &= {"."}
                    elif cell in changed:
                        allowed[cell] &= target - {x}
                    elif asin_rule["positions"]:
                        allowed[cell] &= placed_codes
                    elif asin_rule["swap"] and x in asin_rule["swap"]:
                        allowed[cell] &= set(asin_rule["swap"])
                    else:
                        allowed[cell] &= {x}
            elif k in ("mirror", "tbmirror", "rowmirror", "repeat", "halfturn"):
                tied, must, exc, kindonly = br.split_pairs(it, rows)
                if not kindonly:
                    relations.append([list(tied), exc])
        self.allowed = allowed
        for it in items:
            if it["kind"] == "groups" and grow:
                self._grow_groups(it)
        for rel in relations:
            rng.shuffle(rel[0])
        broken = [set() for _ in relations]
        for attempt in range(30):
            ok, conflicts = self._build(relations, broken)
            if ok is None:
                raise br.RuleError("level %d: cells tied by a rule without exceptions cannot agree (%s)"
                                   % (self.record["level"], conflicts))
            if not any(conflicts) and all(len(broken[i]) == exc for i, (_, exc) in enumerate(relations)):
                break
            for i, (pairs, exc) in enumerate(relations):
                broken[i] |= conflicts[i]
                if len(broken[i]) > exc:
                    broken[i] = set()
                    rng.shuffle(pairs)
                elif len(broken[i]) < exc and not conflicts[i]:
                    idx = [j for j in range(len(pairs)) if j not in broken[i] and self._breakable(pairs[j])]
                    rng.shuffle(idx)
                    broken[i] |= set(idx[:exc - len(broken[i])])
        else:
            raise br.RuleError("level %d: exceptions of the symmetries do not fit" % self.record["level"])
        for i, (pairs, exc) in enumerate(relations):
            if len(broken[i]) != exc:
                raise br.RuleError("level %d: exceptions of a symmetry do not fit" % self.record["level"])
            for j in broken[i]:
                self.soft.append(("differ", pairs[j]))

    def _group_total(self, asin_rule):
        codes, k = asin_rule["set"], self.kinds
        total = 0
        for ch, key in (("0", "empty"), ("7", "dark"), ("9", "diamond")):
            if ch in codes:
                total += k[key]
        colours = codes & set(br.COLOURS)
        if colours:
            if k["colours"] <= colours:
                total += k["coloured"]
            else:
                for it in self.items:
                    if it["kind"] == "count" and br.code_set(it["args"][1]) == codes and len(it["args"]) == 2:
                        return int(it["args"][0])
                return None
        return total

    def _grow_groups(self, item):
        """Places the groups that a 'groups' item asks for and keeps its codes
        out of every other cell; with `complement=N` until the other cells
        fall into N connected areas."""
        asin_rule = br.parse_groups(item, self.rows)
        if asin_rule["complement"] is None:
            return self._grow_once(item)
        saved = {k: set(v) for k, v in self.allowed.items()}
        for _ in range(3000):
            self._grow_once(item)
            rest = {cell for cell, opts in self.allowed.items() if not (opts & asin_rule["set"])}
            if len(_cell_groups(rest, self.rows)) == asin_rule["complement"]:
                return
            self.allowed = {k: set(v) for k, v in saved.items()}
        raise br.RuleError("level %d: the other cells never fall into %d areas" % (self.record["level"], asin_rule["complement"]))

    def _grow_once(self, item):
        rng, rows, allowed = self.rng, self.rows, self.allowed
        asin_rule = br.parse_groups(item, rows)
        if asin_rule["check"]:
            return
        total = self._group_total(asin_rule)
        if total is None:
            return
        if asin_rule["sizes"]:
            sizes = list(asin_rule["sizes"])
        else:
            sizes = [asin_rule["min"]] * asin_rule["n"]
            rest = total - sum(sizes)
            while rest > 0:
                i = rng.below(len(sizes))
                if sizes[i] < asin_rule["max"]:
                    sizes[i] += 1
                    rest -= 1
            rng.shuffle(sizes)
        if sum(sizes) != total:
            raise br.RuleError("level %d: groups do not add up" % self.record["level"])
        inside = set(br.region(asin_rule["region"], rows)) if asin_rule["region"] else set(allowed)
        centre_cols = None
        if asin_rule["centres"]:
            centre_cols = {c for c, _ in br.region([asin_rule["centres"]], rows)}
        codes = sorted(asin_rule["set"])
        colour_cycle = [ch for ch in codes if ch in self.kinds["colours"] or ch not in br.COLOURS]
        rng.shuffle(colour_cycle)
        used, blocked = set(), set()
        # cells already bound to the set's codes start groups of their own
        forced = {cell for cell, opts in allowed.items() if opts and opts <= asin_rule["set"]}
        plan = []
        sizes.sort(reverse=True)
        if asin_rule["each"] and all(len(allowed[cell]) == 1 for cell in forced):
            # cells of different codes do not join under `each`
            fgroups = []
            for code in sorted({next(iter(allowed[cell])) for cell in forced}):
                fgroups += _cell_groups({cell for cell in forced if allowed[cell] == {code}}, rows)
        else:
            fgroups = _cell_groups(forced, rows)
        if (len(sizes) == 1 and len(fgroups) > 1) or len(fgroups) > len(sizes):
            fgroups = [self._join(fgroups, asin_rule)]
        for group in fgroups:
            fits = [x for x in sizes if x >= len(group)]
            if not fits:
                raise br.RuleError("level %d: fixed cells make a group of %d" % (self.record["level"], len(group)))
            size = rng.pick(fits)
            sizes.remove(size)
            plan.append((size, group))
        plan += [(size, None) for size in sizes]
        if asin_rule["shape"]:
            # groups that fixed cells make already stand; the others are placed
            for _size, group in plan:
                for x in group or []:
                    used.add(x)
                for x in group or []:
                    blocked.update(n for n in br.neighbours(x[0], x[1], rows) if n not in used)
            self._place_shapes(asin_rule, [p for p in plan if p[1] is None], used, blocked, inside, centre_cols,
                               colour_cycle)
            plan = []
        for index, (size, start) in enumerate(plan):
            want = colour_cycle[index % len(colour_cycle)] if asin_rule["each"] else None
            if want is not None and start:
                opts = set.intersection(*(allowed[x] for x in start)) & asin_rule["set"]
                want = sorted(opts)[0] if want not in opts and opts else want

            def ok(cell):
                if cell in used or cell in blocked or cell not in inside:
                    return False
                opts = allowed[cell] & asin_rule["set"]
                return bool(opts) if want is None else want in opts
            seeds = [(c, r) for r in range(rows) for c in range(br.COLS)]
            rng.shuffle(seeds)
            cells = None
            for seed in ([None] if start else seeds):
                if asin_rule["shape"]:
                    if centre_cols is not None and seed[0] not in centre_cols:
                        continue
                    got = br.shape_cells(asin_rule["shape"], seed[0], seed[1], rows)
                    if got and all(ok(x) for x in got):
                        cells = got
                        break
                    continue
                if start:
                    got = list(start)
                elif ok(seed):
                    got = [seed]
                else:
                    continue
                while len(got) < size:
                    inset = set(got)
                    frontier = sorted({n for x in got for n in br.neighbours(x[0], x[1], rows)
                                       if n not in inset and ok(n)})
                    if not frontier:
                        break
                    if asin_rule["winding"] and rng.below(4):
                        least = min(sum(m in inset for m in br.neighbours(f[0], f[1], rows)) for f in frontier)
                        frontier = [f for f in frontier
                                    if sum(m in inset for m in br.neighbours(f[0], f[1], rows)) == least]
                    got.append(rng.pick(frontier))
                if len(got) == size:
                    cells = got
                    break
            if cells is None:
                raise br.RuleError("level %d: no room for a group of %d" % (self.record["level"], size))
            for x in cells:
                used.add(x)
                allowed[x] = {want} if want is not None else allowed[x] & asin_rule["set"]
            for x in cells:
                for n in br.neighbours(x[0], x[1], rows):
                    if n not in used:
                        blocked.add(n)
        for cell in allowed:
            if cell not in used:
                allowed[cell] = allowed[cell] - asin_rule["set"]

    def _join(self, groups, asin_rule):
        """One connected set holding all the groups, joined by shortest paths
        over cells that may take the set's codes."""
        rows, allowed = self.rows, self.allowed
        joined = set(groups[0])
        for g in groups[1:]:
            if joined & set(g):
                continue
            prev = {x: None for x in joined}
            queue, hit = list(joined), None
            target = set(g)
            while queue and hit is None:
                nxt = []
                for x in queue:
                    for n in br.neighbours(x[0], x[1], rows):
                        if n in prev or not (allowed[n] & asin_rule["set"]):
                            continue
                        prev[n] = x
                        if n in target:
                            hit = n
                            break
                        nxt.append(n)
                    if hit:
                        break
                queue = nxt
            if hit is None:
                raise br.RuleError("level %d: cells of one group cannot be joined" % self.record["level"])
            x = hit
            while x is not None and x not in joined:
                joined.add(x)
                x = prev[x]
            joined |= target
        return sorted(joined, key=lambda x: (x[1], x[0]))

    def _place_shapes(self, asin_rule, plan, used, blocked, inside, centre_cols, colour_cycle):
        rng, rows, allowed = self.rng, self.rows, self.allowed
        count = len(plan)
        cands = []
        for r in range(rows):
            for c in range(br.COLS):
                if centre_cols is not None and c not in centre_cols:
                    continue
                got = br.shape_cells(asin_rule["shape"], c, r, rows)
                if got and all(x not in used and x not in blocked and x in inside and allowed[x] & asin_rule["set"]
                               for x in got):
                    cands.append(got)
        rng.shuffle(cands)
        halo = [set(g) | {n for x in g for n in br.neighbours(x[0], x[1], rows)} for g in cands]
        chosen = []
        budget = [200000]

        def dfs(start):
            if len(chosen) == count:
                return True
            for i in range(start, len(cands)):
                budget[0] -= 1
                if budget[0] < 0:
                    return False
                if any(set(cands[i]) & halo[j] for j in chosen):
                    continue
                chosen.append(i)
                if dfs(i + 1):
                    return True
                chosen.pop()
            return False
        if not dfs(0):
            raise br.RuleError("level %d: no room for the shapes" % self.record["level"])
        for index, i in enumerate(chosen):
            want = colour_cycle[index % len(colour_cycle)] if asin_rule["each"] else None
            for x in cands[i]:
                used.add(x)
                allowed[x] = {want} if want is not None and want in allowed[x] else allowed[x] & asin_rule["set"]

    def _fit_moves(self, asin_rule, held, src, allowed, target, add_target):
        """The cells of the earlier board to leave unplaced and to change:
        first those that cannot keep their code here, then, for the unplaced
        ones, cells of the kinds that the earlier board holds more of than
        this one (counting the changed and added cells whose kind is known),
        and changed cells of the kind they change to."""
        want = {"0": self.kinds["empty"], "7": self.kinds["dark"], "9": self.kinds["diamond"],
                "C": self.kinds["coloured"]}
        surplus = {k: -n for k, n in want.items()}
        for x in held:
            surplus[br.kind_of(src[x])] += 1
        add_kinds = {br.kind_of(t) for t in add_target}
        if len(add_kinds) == 1:
            surplus[add_kinds.pop()] += asin_rule["add"]
        less, changed = [], []
        either = []
        for x in held:
            if src[x] in allowed[x]:
                continue
            can_change = bool((allowed[x] & target) - {src[x]}) and asin_rule["change"] > 0
            if can_change and "." in allowed[x]:
                either.append(x)
            elif can_change:
                changed.append(x)
            elif "." in allowed[x]:
                less.append(x)
        for x in either:
            (changed if len(changed) < asin_rule["change"] else less).append(x)
        for x in less:
            surplus[br.kind_of(src[x])] -= 1
        for x in changed:
            to = {br.kind_of(t) for t in (allowed[x] & target) - {src[x]}}
            if len(to) == 1 and to != {br.kind_of(src[x])}:
                surplus[br.kind_of(src[x])] -= 1
                surplus[to.pop()] += 1
        rest = [x for x in held if x not in less and x not in changed and src[x] in allowed[x]]
        for x in rest:
            if len(less) < asin_rule["less"] and "." in allowed[x] and surplus[br.kind_of(src[x])] > 0:
                less.append(x)
                surplus[br.kind_of(src[x])] -= 1
        for x in rest:
            if len(less) < asin_rule["less"] and "." in allowed[x] and x not in less:
                less.append(x)
        kinds = {br.kind_of(t) for t in target}
        for x in sorted(rest, key=lambda x: br.kind_of(src[x]) not in kinds):
            if len(changed) < asin_rule["change"] and x not in less and (allowed[x] & target) - {src[x]}:
                changed.append(x)
        return set(less), set(changed)

    def _breakable(self, pair):
        u, v, m = pair
        return any(m[x] != y for x in self.allowed[u] for y in self.allowed[v])

    def _build(self, relations, broken):
        """Ties cells by the relations' pairs (all but the broken ones).
        Returns (True, conflicts per relation); pairs that cannot agree are
        reported as conflicts (None when a rule without exceptions fails)."""
        comp = {cell: (cell, IDENT) for cell in self.allowed}
        members = {cell: [(cell, IDENT)] for cell in self.allowed}
        values = {cell: [v for v in br.CODES if v in self.allowed[cell]] for cell in self.allowed}
        conflicts = [set() for _ in relations]
        for i, (pairs, exc) in enumerate(relations):
            for j, (u, v, m) in enumerate(pairs):
                if j in broken[i]:
                    continue
                ru, fu = comp[u]
                rv, fv = comp[v]
                if ru == rv:
                    keep = [x for x in values[ru] if m[fu[x]] == fv[x]]
                    if not keep:
                        if exc == 0:
                            return None, (u, v)
                        conflicts[i].add(j)
                        continue
                    if len(keep) != len(values[ru]):
                        values[ru] = keep
                    continue
                inv_fv = inverse(fv)
                if inv_fv is not None:
                    h = compose(inv_fv, compose(m, fu))  # rv = h(ru)
                    keep = [x for x in values[ru] if h[x] in values[rv]]
                    if not keep:
                        if exc == 0:
                            return None, (u, v)
                        conflicts[i].add(j)
                        continue
                    for cell, g in members.pop(rv):
                        g2 = compose(g, h)
                        comp[cell] = (ru, g2)
                        members[ru].append((cell, g2))
                    del values[rv]
                    values[ru] = keep
                    continue
                inv_m, inv_fu = inverse(m), inverse(fu)
                if inv_m is None or inv_fu is None:
                    raise br.RuleError("level %d: a one-way code map meets another rule" % self.record["level"])
                h = compose(inv_fu, compose(inv_m, fv))  # ru = h(rv)
                keep = [x for x in values[rv] if h[x] in values[ru]]
                if not keep:
                    if exc == 0:
                        return None, (u, v)
                    conflicts[i].add(j)
                    continue
                for cell, g in members.pop(ru):
                    g2 = compose(g, h)
                    comp[cell] = (rv, g2)
                    members[rv].append((cell, g2))
                del values[ru]
                values[rv] = keep
        self.orbits = [(members[r], values[r]) for r in sorted(members, key=lambda x: (x[1], x[0]))]
        return True, conflicts


def make_board(record, items, boards, dolls_plan, extra=None, steps=60000, attempt=0):
    level = record["level"]
    rng = SplitMix64(level * 0x100000001B3 + 12345 + attempt * 0x9E3779B9)
    lay = Layout(record, items, boards, dolls_plan, rng, extra)
    rows = lay.rows
    kinds = lay.kinds
    cells_total = rows * br.COLS
    placed = kinds["empty"] + kinds["coloured"] + kinds["dark"] + kinds["diamond"]
    weight = {".": cells_total - placed, "0": kinds["empty"], "7": kinds["dark"], "9": kinds["diamond"]}
    ncol = max(1, len(kinds["colours"]))
    for ch in br.COLOURS:
        weight[ch] = kinds["coloured"] / ncol if ch in kinds["colours"] else 0
    board = [["."] * br.COLS for _ in range(rows)]
    values = []
    for members, vals in lay.orbits:
        if not vals:
            raise br.RuleError("level %d: the rules leave a cell without any code" % level)
        tot = sum(weight[v] + 0.01 for v in vals)
        x = rng.unit() * tot
        choice = vals[-1]
        for v in vals:
            x -= weight[v] + 0.01
            if x <= 0:
                choice = v
                break
        values.append(choice)
        for cell, f in members:
            board[cell[1]][cell[0]] = f[choice]

    def cost_of(b):
        return sum(a for _, a in br.violations(b, record, items, boards, extra)) + soft_cost(b)

    def soft_cost(b):
        n = 0
        for kind, ((c1, r1), (c2, r2), m) in lay.soft:
            if m[b[r1][c1]] == b[r2][c2]:
                n += 1
        return n

    # fast search on the counts and on the rules that single cells decide
    counts = {ch: 0 for ch in br.CODES}
    for row in board:
        for ch in row:
            counts[ch] += 1
    terms = []  # [function(board) -> amount over the cells it watches, cells]
    watch = {}

    def add_term(fn, cells):
        terms.append(fn)
        for cell in cells:
            watch.setdefault(cell, set()).add(len(terms) - 1)

    for kind, ((c1, r1), (c2, r2), m) in lay.soft:
        add_term(lambda b, c1=c1, r1=r1, c2=c2, r2=r2, m=m: int(m[b[r1][c1]] == b[r2][c2]), [(c1, r1), (c2, r2)])
    for it in items:
        k, a = it["kind"], it["args"]
        if k in ("mirror", "tbmirror", "rowmirror", "repeat", "halfturn"):
            tied, must, exc, kindonly = br.split_pairs(it, rows)
            for (c1, r1), (c2, r2), m in must:
                add_term(lambda b, c1=c1, r1=r1, c2=c2, r2=r2, m=m: int(m[b[r1][c1]] == b[r2][c2]),
                         [(c1, r1), (c2, r2)])
            if kindonly:
                for (c1, r1), (c2, r2), m in tied:
                    add_term(lambda b, c1=c1, r1=r1, c2=c2, r2=r2:
                             int(br.kind_of(b[r1][c1]) != br.kind_of(b[r2][c2])), [(c1, r1), (c2, r2)])
    for it in items:
        if it["kind"] == "count":
            want, sset = int(it["args"][0]), br.code_set(it["args"][1])
            cells = br.region(it["args"][2:], rows)
            at_least = "min" in it["args"]

            def count_term(b, want=want, sset=sset, cells=cells, at_least=at_least):
                n = sum(b[r][c] in sset for c, r in cells)
                return max(0, want - n) if at_least else abs(n - want)
            add_term(count_term, cells)
    agree_terms = []
    for it in items:
        if it["kind"] == "agree":
            ref = br.board_of(int(it["args"][0]), boards, extra)
            if ref is not None:
                agree_terms.append([ref, int(it["args"][1]), 0])
    dcount_terms = [(sset, k) for sset, k in br.doll_plan_rules(items)[2]]
    dolls = [cell for cell in record["dolls"] if cell[1] < rows]
    last_unplaced = level in br.LAST_ROW_UNPLACED

    def agree_at(t, c, r, ch):
        ref = t[0]
        return ch != "." and r < len(ref) and ref[r][c] == ch

    for t in agree_terms:
        t[2] = sum(agree_at(t, c, r, board[r][c]) for r in range(rows) for c in range(br.COLS))
    term_val = [fn(board) for fn in terms]

    def global_cost(cn):
        s = abs(cn["0"] - kinds["empty"]) + abs(cn["7"] - kinds["dark"]) + abs(cn["9"] - kinds["diamond"])
        s += abs(sum(cn[ch] for ch in br.COLOURS) - kinds["coloured"])
        for ch in br.COLOURS:
            if ch in kinds["colours"]:
                s += cn[ch] == 0
            else:
                s += cn[ch]
        last = sum(board[rows - 1][c] != "." for c in range(br.COLS))
        s += (last > 0) if last_unplaced else (last == 0)
        for t in agree_terms:
            s += abs(t[2] - t[1])
        for sset, k in dcount_terms:
            s += abs(sum(board[r][c] in sset for c, r in dolls) - k)
        return s

    cur = global_cost(counts) + sum(term_val)
    movable = [i for i, (_, vals) in enumerate(lay.orbits) if len(vals) > 1]

    def apply(i, new):
        members = lay.orbits[i][0]
        touched = set()
        for cell, f in members:
            c, r = cell
            was, now = board[r][c], f[new]
            counts[was] -= 1
            counts[now] += 1
            for t in agree_terms:
                t[2] += agree_at(t, c, r, now) - agree_at(t, c, r, was)
            board[r][c] = now
            touched |= watch.get(cell, set())
        values[i] = new
        return touched

    temp = 1.0
    for step in range(steps):
        if cur == 0 or not movable:
            break
        i = rng.pick(movable)
        vals = lay.orbits[i][1]
        changes = []
        if rng.below(3) == 0:
            j = rng.pick(movable)
            if j != i and values[j] in vals and values[i] in lay.orbits[j][1] and values[i] != values[j]:
                changes = [(i, values[j]), (j, values[i])]
        if not changes:
            new = rng.pick(vals)
            if new == values[i]:
                continue
            changes = [(i, new)]
        undo = [(k, values[k]) for k, _ in changes]
        saved_terms = {}
        for k, v in changes:
            for t in apply(k, v):
                saved_terms.setdefault(t, term_val[t])
        for t in saved_terms:
            term_val[t] = terms[t](board)
        nc = global_cost(counts) + sum(term_val)
        if nc <= cur or rng.unit() < math.exp(-(nc - cur) / temp):
            cur = nc
        else:
            for k, v in reversed(undo):
                apply(k, v)
            for t, v in saved_terms.items():
                term_val[t] = v
        temp = max(0.05, temp * 0.9995)

    # full search on every rule
    full = cost_of(board)
    temp = 0.5
    step = 0
    while full and movable and step < steps // 10:
        step += 1
        i = rng.pick(movable)
        members, vals = lay.orbits[i]
        new = rng.pick(vals)
        old = values[i]
        if new == old:
            continue
        for cell, f in members:
            board[cell[1]][cell[0]] = f[new]
        nf = cost_of(board)
        if nf <= full or rng.unit() < math.exp(-(nf - full) / temp):
            values[i] = new
            full = nf
        else:
            for cell, f in members:
                board[cell[1]][cell[0]] = f[old]
        temp = max(0.05, temp * 0.999)
    return board, full


# ---------------------------------------------------------------- dolls

# Dolls on colours 1-6 that a group of levels holds in all; the groups without
# a figure of their own share what the pack figure leaves.
DOLL_COLOUR_TOTALS = [((826, 850), 47), ((851, 875), 17), ((951, 975), 82)]
PACK_DOLLS_ON_COLOUR = 448


def doll_counts_of_board(record, board):
    rows = [list(x) for x in board]
    on = 0
    for c, r in record["dolls"]:
        if r < len(rows) and rows[r][c] in br.COLOURS:
            on += 1
    return on


def plan_dolls(records, boards, open_levels, remake=None):
    """Decides for every doll of the open levels whether it lies on a colour or
    on an unplaced cell, so that the group and pack figures hold. With remake
    (a set of levels), the other levels keep what their boards hold under
    their dolls and only the dolls of remake are planned."""
    plans, flexible, limits = {}, {}, {}
    fixed_on = {}
    for n in range(801, 1001):
        rec = records[n]
        if n not in open_levels:
            b = boards.get(rec.get("board"))
            fixed_on[n] = doll_counts_of_board(rec, b) if b else 0
            continue
        items = br.load_constraints(n)
        rules, default, dcount = br.doll_plan_rules(items)
        if remake is not None and n not in remake and rec.get("board") in boards:
            b = br.pad(boards[rec["board"]], rec["rows"])
            plans[n] = {(c, r): rules.get((c, r), "unplaced" if b[r][c] == "." else "colour")
                        for c, r in rec["dolls"]}
            flexible[n] = []
            on = sum(1 for c, r in rec["dolls"] if b[r][c] != ".")
            limits[n] = (on, on)
            continue
        kinds = br.parse_kinds(rec["kinds"])
        lay_plan = {cell: "any" for cell in rec["dolls"]}
        try:
            lay = Layout(rec, items, boards, lay_plan, SplitMix64(n), {}, grow=False)
        except br.RuleError as e:
            print(e)
            continue
        plan, flex = {}, []
        orbit_of = {}
        for oi, (members, _) in enumerate(lay.orbits):
            for cell, _f in members:
                orbit_of[cell] = oi
        tied_to = {}
        for cell in rec["dolls"]:
            tied_to.setdefault(orbit_of.get(cell), []).append(cell)
        for cell in rec["dolls"]:
            rule = rules.get(cell)
            if rule is None and (default in ("unplaced", "colour") or default.startswith("colour=")):
                rule = default
            can_colour = kinds["coloured"] > 0 and bool(lay.allowed[cell] & set(br.COLOURS))
            can_unplaced = "." in lay.allowed[cell]
            if rule is None:
                group = tied_to[orbit_of.get(cell)]
                if can_colour and can_unplaced:
                    if group[0] == cell:
                        flex.append(tuple(group))
                    continue
                rule = "colour" if can_colour else "unplaced"
            plan[cell] = rule
        total = len(rec["dolls"])
        lo, hi = 0, total
        if default == "mix":
            lo, hi = 1, total - 1
        elif default == "someunplaced":
            hi = total - 1
        for sset, k in dcount:
            if sset == set(br.COLOURS) or len(kinds["colours"] - sset) == 0 or kinds["colours"] <= sset:
                lo, hi = k, k
            else:
                lo = max(lo, k)
        plans[n], flexible[n], limits[n] = plan, flex, (lo, hi)
    rng = SplitMix64(0xD011)

    def fixed_colour(n):
        if n not in plans:
            return fixed_on.get(n, 0)
        return sum(1 for r in plans[n].values() if r != "unplaced")

    def put(n, group, rule):
        for cell in group:
            plans[n][cell] = rule

    # meet each level's own bounds first
    for n in plans:
        lo, hi = limits[n]
        have = fixed_colour(n)
        while have < lo and flexible[n]:
            g = flexible[n].pop(0)
            put(n, g, "colour")
            have += len(g)
        while have + sum(len(g) for g in flexible[n]) > hi and flexible[n]:
            put(n, flexible[n].pop(), "unplaced")
    groups = []
    covered = set()
    for (a, b), want in DOLL_COLOUR_TOTALS:
        levels = list(range(a, b + 1))
        covered.update(levels)
        groups.append((levels, want))
    rest = [n for n in range(801, 1001) if n not in covered]
    rest_want = PACK_DOLLS_ON_COLOUR - sum(w for _, w in groups)
    groups.append((rest, rest_want))
    short = []
    for levels, want in groups:
        have = sum(fixed_colour(n) for n in levels)
        need = want - have
        pool = [(n, g) for n in levels if n in flexible for g in flexible[n]]
        rng.shuffle(pool)
        pool.sort(key=lambda x: len(x[1]))
        room = {n: limits[n][1] - fixed_colour(n) for n in levels if n in plans}
        for n, g in pool:
            if need >= len(g) and room[n] >= len(g):
                put(n, g, "colour")
                room[n] -= len(g)
                need -= len(g)
            else:
                put(n, g, "unplaced")
        if need:
            short.append((levels[0], levels[-1], need))
    return plans, short


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dry-run", action="store_true")
    ap.add_argument("--check", action="store_true",
                    help="make the boards in memory and fail when a checked-in board differs")
    ap.add_argument("levels", nargs="*", type=int)
    args = ap.parse_args()
    records, boards = leveldata.load_all()
    # every level with a constraints file has a made board (made anew each run)
    open_levels = [n for n in range(801, 1001) if br.load_constraints(n) is not None]
    # a check or a run for named levels keeps the dolls of the other boards as they are
    remake = set(args.levels) if args.check or args.levels else None
    plans, short = plan_dolls(records, boards, set(open_levels), remake)
    for a, b, need in short:
        print("dolls of levels %d-%d: %d more on colours needed than the rules allow" % (a, b, need))
    wanted = args.levels or open_levels
    extra = {}
    failed = []
    for n in wanted:
        rec = records[n]
        items = br.load_constraints(n)
        if items is None or n not in plans:
            print("level %d: no open board with constraints" % n)
            failed.append(n)
            continue
        error = None
        for attempt in range(12):
            try:
                board, cost = make_board(rec, items, boards, plans[n], extra,
                                         steps=60000 * (1 + attempt % 3), attempt=attempt)
            except br.RuleError as e:
                error, cost = e, None
                continue
            if not cost:
                break
        if cost is None:
            print(error)
            failed.append(n)
            continue
        if cost:
            failed.append(n)
            for msg, a in br.violations(board, rec, items, boards, extra):
                print("level %d: %s" % (n, msg))
            continue
        extra[n] = board
        if args.check:
            if boards.get(rec.get("board")) != br.board_text(board):
                print("level %d: the checked-in board differs from the made one" % n)
                failed.append(n)
            continue
        if not args.dry_run:
            write_board(n, board)
        print("level %d: made" % n)
    if failed:
        print("not made: %s" % " ".join(str(n) for n in failed))
        return 1
    return 0


def write_board(n, board):
    with open(os.path.join(leveldata.BOARDS, "%04d.txt" % n), "w") as f:
        for line in br.board_text(board):
            f.write(line + "\n")
    leveldata.set_board_line(n, n)

if __name__ == "__main__":
    sys.exit(main())
