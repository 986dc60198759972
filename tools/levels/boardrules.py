"""The board rules of every range: parsing constraints/NNNN.txt and checking a
board against them (see "Board constraints" in FORMAT.md). The records of
801-1000 are read as they are; boardrules_1_200.py and boardrules_201_500.py
turn theirs into the same form and add rule kinds of their own.

A board here is a list of rows, each a list of 11 one-character codes:
'.' unplaced, '0' empty, '1'-'6' colours, '7' dark, '9' diamond.
"""

import os
import re
import shlex

import leveldata

HERE = os.path.dirname(os.path.abspath(__file__))
CONSTRAINTS = os.path.join(HERE, "constraints")
COLS = 11
CODES = ".012345679"
COLOURS = "123456"

# Levels whose last row holds no placed cell (those of 801-1000; the other
# ranges add theirs from their records).
LAST_ROW_UNPLACED = {802, 822, 823, 845, 864, 867, 898, 903, 904, 910, 914, 934, 952, 963, 965, 976, 990, 998}
# Levels that place every cell of their board (likewise).
FULL_BOARDS = {812, 813, 814, 831, 836, 841, 849, 870, 917}


class RuleError(Exception):
    pass


def code_set(text):
    """'.0C79' style set: C = any colour 1-6, P = any placed code."""
    out = set()
    for ch in text:
        if ch == "C":
            out.update(COLOURS)
        elif ch == "P":
            out.update("012345679")
        elif ch in CODES:
            out.add(ch)
        else:
            raise RuleError("bad code '%s' in set '%s'" % (ch, text))
    return out


def _numbers(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def region(tokens, rows):
    """Cells (column, row) selected by r=..., c=..., p=even|odd tokens."""
    rs, cs, parity = list(range(rows)), list(range(COLS)), None
    for t in tokens:
        key, _, value = t.partition("=")
        if key == "r":
            rs = _numbers(value)
        elif key == "c":
            cs = _numbers(value)
        elif key == "p":
            parity = 0 if value == "even" else 1
        elif key in ("min", "max"):
            continue
        else:
            raise RuleError("bad region token '%s'" % t)
    return [(c, r) for r in rs for c in cs if parity is None or r % 2 == parity]


def code_map(pairs, symmetric):
    """Map of codes from 'a:b' tokens; symmetric maps exchange both ways."""
    m = {ch: ch for ch in CODES}
    for p in pairs:
        a, b = p.split(":")
        m[a] = b
        if symmetric:
            m[b] = a
    return m


def _opts(tokens):
    """Split trailing options: swap/map a:b.., except K, kind, region tokens."""
    opts = {"map": [], "swap": [], "except": 0, "kind": False, "region": [], "rest": []}
    mode = None
    for t in tokens:
        if t in ("swap", "map"):
            mode = t
        elif t == "except":
            mode = "except"
        elif t == "kind":
            opts["kind"] = True
            mode = None
        elif mode == "except":
            opts["except"] = int(t)
            mode = None
        elif mode in ("swap", "map") and ":" in t:
            opts[mode].append(t)
        elif re.match(r"^[rcp]=", t):
            opts["region"].append(t)
            mode = None
        else:
            opts["rest"].append(t)
            mode = None
    return opts


def parse_constraints(path):
    items = []
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            tokens = shlex.split(line)
            items.append({"kind": tokens[0], "args": tokens[1:], "line": number, "text": line})
    return items


def load_constraints(level):
    path = os.path.join(CONSTRAINTS, "%04d.txt" % level)
    if not os.path.exists(path):
        return None
    return parse_constraints(path)


# ---------------------------------------------------------------- relations

def mirror_partner(kind, c, r):
    if kind == "ends":
        p = 10 - c
    elif kind == "lr":
        p = 10 - c if r % 2 == 0 else 9 - c
    else:  # odd5
        p = 11 - c if r % 2 == 0 else 10 - c
    return p if 0 <= p < COLS else None


def relation_pairs(item, rows):
    """Pairs ((c,r) source, (c,r) target, map) that a symmetry item states;
    the map takes the source code to the code the target must hold."""
    k, a = item["kind"], item["args"]
    pairs = []
    if k == "mirror":
        o = _opts(a[1:])
        m = code_map(o["swap"], True)
        # under an exchange a cell on the axis faces itself, so it holds a code
        # that the exchange leaves alone
        axis = any(m[x] != x for x in CODES)
        cells = set(region(o["region"], rows)) if o["region"] else None
        for r in range(rows):
            for c in range(COLS):
                p = mirror_partner(a[0], c, r)
                if p is None or p < c or (p == c and not axis):
                    continue
                if cells is not None and ((c, r) not in cells or (p, r) not in cells):
                    continue
                pairs.append(((c, r), (p, r), m))
        return pairs, o
    if k == "tbmirror":
        m0 = int(a[0])
        o = _opts(a[1:])
        m = code_map(o["swap"], True) if o["swap"] else code_map(o["map"], False)
        sel = set(region(o["region"], rows)) if o["region"] else None
        axis = any(m[x] != x for x in CODES)
        for d in range(0 if axis else 1, rows):
            top, bot = m0 - d, m0 + d
            if top < 0 or bot >= rows:
                continue
            for c in range(COLS):
                if sel is not None and ((c, top) not in sel or (c, bot) not in sel):
                    continue
                pairs.append(((c, top), (c, bot), m))
        return pairs, o
    if k in ("rowmirror", "repeat"):
        ta, tb = [int(x) for x in a[0].split("-")]
        sa, sb = [int(x) for x in a[1].split("-")]
        o = _opts(a[2:])
        m = code_map(o["swap"], True) if o["swap"] else code_map(o["map"], False)
        for i in range(tb - ta + 1):
            t = ta + i
            s = sa + i if k == "repeat" else sb - i
            for c in range(COLS):
                pairs.append(((c, s), (c, t), m))
        return pairs, o
    if k == "halfturn":
        m0 = int(a[0])
        o = _opts(a[1:])
        m = code_map(o["swap"], True)
        axis = any(m[x] != x for x in CODES)
        seen = set()
        for d in range(0, rows):
            top, bot = m0 - d, m0 + d
            if top < 0 or bot >= rows:
                continue
            for c in range(COLS):
                p = 10 - c if top % 2 == 0 else 9 - c
                if p < 0:
                    continue
                key = tuple(sorted([(c, top), (p, bot)]))
                if key in seen or ((c, top) == (p, bot) and not axis):
                    continue
                seen.add(key)
                pairs.append(((c, top), (p, bot), m))
        return pairs, o
    return None, None


def _cell_list(text):
    return {tuple(int(v) for v in x.split(",")) for x in text.split("/") if x}


def split_pairs(item, rows):
    """(tied pairs, pairs that must differ, exceptions among the tied, kind-only)."""
    pairs, o = relation_pairs(item, rows)
    skip, differ = set(), set()
    for t in o["rest"]:
        if t.startswith("skip="):
            skip = _cell_list(t[5:])
        elif t.startswith("differ="):
            differ = _cell_list(t[7:])
    tied, must = [], []
    for p in pairs:
        a, b = p[0], p[1]
        if a in differ or b in differ:
            must.append(p)
        elif a in skip or b in skip:
            continue
        else:
            tied.append(p)
    return tied, must, o["except"], o["kind"]


def broken_codes(item):
    """What the broken pairs of a symmetry hold: the codes of its second cell
    (`broken=SET`), the two codes of the pair in either order
    (`brokenpair=XY`) and codes one of its cells holds (`brokenhas=SET`),
    each None when not stated."""
    second = both = either = None
    for t in item["args"]:
        if t.startswith("broken="):
            second = code_set(t[7:])
        elif t.startswith("brokenpair="):
            both = sorted(t[11:])
        elif t.startswith("brokenhas="):
            either = code_set(t[10:])
    return second, both, either


def parse_asin(item, rows):
    """Options of an 'asin' item."""
    a = item["args"]
    asin_rule = {"level": int(a[0]), "region": [], "from": None, "change": 0, "add": 0, "less": 0,
            "code": None, "addcode": None, "positions": False, "swap": None, "swapcount": 0, "fit": False,
            "map": {}}
    for t in a[1:]:
        key, _, value = t.partition("=")
        if key in ("r", "c", "p"):
            asin_rule["region"].append(t)
        elif key in ("from", "change", "add", "less", "swapcount"):
            asin_rule[key] = int(value)
        elif key in ("code", "addcode"):
            asin_rule[key] = code_set(value)
        elif key == "map":
            asin_rule["map"] = dict(p.split(":") for p in value.split(","))
        elif key == "keep":
            asin_rule["positions"] = value == "positions"
        elif key == "swap":
            asin_rule["swap"] = tuple(value.split(":"))
        elif t == "fit":
            asin_rule["fit"] = True
        else:
            raise RuleError("bad asin option '%s'" % t)
    cells = region(asin_rule["region"], rows)
    base = min(r for _, r in cells)
    asin_rule["cells"] = [(c, r, r if asin_rule["from"] is None else asin_rule["from"] + (r - base)) for c, r in cells]
    return asin_rule


def ref_code(ref, c, r):
    return ref[r][c] if 0 <= r < len(ref) else "."


def asin_source(asin_rule, ref, c, sr):
    """The code of the earlier board that an asin cell compares with, read
    through the rule's map."""
    x = ref_code(ref, c, sr)
    return asin_rule["map"].get(x, x)


def add_codes(asin_rule):
    return asin_rule["addcode"] if asin_rule["addcode"] is not None else asin_rule["code"]


def asin_tally(asin_rule, b, ref):
    added = removed = changed = swapped = wrongcode = 0
    new_codes = add_codes(asin_rule)
    for c, r, sr in asin_rule["cells"]:
        x, y = asin_source(asin_rule, ref, c, sr), (b[r][c] if r < len(b) else ".")
        if x == ".":
            if y != ".":
                added += 1
                wrongcode += new_codes is not None and y not in new_codes
        elif y == ".":
            removed += 1
        elif asin_rule["positions"]:
            pass
        elif asin_rule["swap"] and (x, y) in (asin_rule["swap"], asin_rule["swap"][::-1]):
            swapped += 1
        elif y != x:
            changed += 1
            wrongcode += asin_rule["code"] is not None and y not in asin_rule["code"]
    return {"add": added, "less": removed, "change": changed, "swapcount": swapped, "wrongcode": wrongcode}


def ref_cells(item, rows, boards, own_level=None, extra=None):
    """Cells {(c,r): code} that an 'asin' item prescribes, or None when the
    referenced board is not at hand."""
    a = item["args"]
    n = int(a[0])
    ref = board_of(n, boards, extra)
    if ref is None:
        return None
    o = _opts(a[1:])
    frm = None
    drop = set()
    for t in o["rest"]:
        if t.startswith("from="):
            frm = int(t[5:])
        elif t.startswith("drop="):
            drop = code_set(t[5:])
    m = code_map(o["map"], False)
    rws = sorted({r for _, r in region(o["region"], rows)})
    base = rws[0]
    out = {}
    for r in rws:
        sr = r if frm is None else frm + (r - base)
        for c in range(COLS):
            ch = ref[sr][c] if sr < len(ref) else "."
            if ch in drop:
                ch = "."
            out[(c, r)] = m[ch] if ch != "." else "."
    return out, o["except"]


def board_of(n, boards, extra=None):
    """Board rows (padded lists) of level n from the data, or None."""
    if extra and n in extra:
        return extra[n]
    rec_path = os.path.join(leveldata.RECORDS, "%04d.txt" % n)
    if not os.path.exists(rec_path):
        return boards.get(n) and [list(x) for x in boards[n]]
    rec = leveldata.parse_record(rec_path)
    if "board" not in rec or rec["board"] not in boards:
        return None
    b = [list(x) for x in boards[rec["board"]]]
    while len(b) < rec["rows"]:
        b.append(["."] * COLS)
    return b


# ---------------------------------------------------------------- checking

def parse_kinds(text):
    m = re.fullmatch(r"empty=(\d+) coloured=(\d+)\[([\d,]*)\] dark=(\d+) diamond=(\d+)", text)
    if not m:
        raise RuleError("bad kinds '%s'" % text)
    colours = set(m.group(3).split(",")) if m.group(3) else set()
    return {"empty": int(m.group(1)), "coloured": int(m.group(2)), "colours": colours,
            "dark": int(m.group(4)), "diamond": int(m.group(5))}


def agreeing(b, ref, rows):
    """How many placed cells of the first rows of b hold what ref holds there."""
    return sum(1 for r in range(min(rows, len(ref))) for c in range(COLS) if b[r][c] != "." and ref[r][c] == b[r][c])


def pad(board_rows, rows):
    b = [list(x) for x in board_rows]
    while len(b) < rows:
        b.append(["."] * COLS)
    return b


def violations(board, record, items, boards, extra=None):
    """List of (message, amount) of every rule that the board breaks."""
    rows = record["rows"]
    out = []

    def bad(msg, amount=1):
        if amount:
            out.append((msg, amount))

    if len(board) > rows:
        bad("placed cells below the last row", sum(ch != "." for row in board[rows:] for ch in row))
    b = board[:rows]
    kinds = parse_kinds(record["kinds"])
    flat = [ch for row in b for ch in row]
    ne, nd, nz = flat.count("0"), flat.count("7"), flat.count("9")
    nc = sum(flat.count(ch) for ch in COLOURS)
    bad("empty %d, want %d" % (ne, kinds["empty"]), abs(ne - kinds["empty"]))
    bad("dark %d, want %d" % (nd, kinds["dark"]), abs(nd - kinds["dark"]))
    bad("diamond %d, want %d" % (nz, kinds["diamond"]), abs(nz - kinds["diamond"]))
    bad("coloured %d, want %d" % (nc, kinds["coloured"]), abs(nc - kinds["coloured"]))
    placed_colours = {ch for ch in flat if ch in COLOURS}
    bad("colours %s, want %s" % (sorted(placed_colours), sorted(kinds["colours"])),
        len(placed_colours ^ kinds["colours"]))
    if any(ch not in CODES for ch in flat):
        bad("unknown code", 1)
    level = record["level"]
    last_placed = any(ch != "." for ch in b[rows - 1])
    if level in LAST_ROW_UNPLACED:
        bad("last row must be unplaced", int(last_placed))
    else:
        bad("last row must hold a placed cell", int(not last_placed))
    if level in FULL_BOARDS:
        bad("every cell must be placed", flat.count("."))
    elif "." not in flat:
        bad("board places every cell but is not one of the full boards", 1)
    dolls = record["dolls"]
    doll_rule, default, dcount = doll_plan_rules(items)
    on_colour = 0
    for (c, r) in dolls:
        if r >= rows:
            bad("doll %d,%d below the board" % (c, r))
            continue
        ch = b[r][c]
        on_colour += ch in COLOURS
        if ch not in "." + COLOURS:
            bad("doll %d,%d on code %s" % (c, r, ch))
        rule = doll_rule.get((c, r), default if default in ("unplaced", "colour") or default.startswith("colour=") else "any")
        if rule == "unplaced" and ch != ".":
            bad("doll %d,%d must be unplaced" % (c, r))
        elif rule == "colour" and ch not in COLOURS:
            bad("doll %d,%d must be on a colour" % (c, r))
        elif rule.startswith("colour=") and ch != rule[7:]:
            bad("doll %d,%d must be on colour %s" % (c, r, rule[7:]))
    if default == "mix" and (on_colour == 0 or on_colour == len(dolls)):
        bad("dolls must lie both on colours and on unplaced cells")
    if default == "someunplaced" and on_colour == len(dolls):
        bad("at least one doll must be unplaced")
    for sset, n in dcount:
        got = sum(1 for (c, r) in dolls if r < rows and b[r][c] in sset)
        bad("%d dolls on %s, want %d" % (got, "".join(sorted(sset)), n), abs(got - n))
    for (c, r) in doll_rule:
        if (c, r) not in dolls:
            bad("doll rule for %d,%d, which is no doll cell" % (c, r))

    for it in items:
        k, a = it["kind"], it["args"]
        where = "line %d (%s)" % (it["line"], it["text"])
        if k in ("unplaced", "empty", "placed"):
            cells = region(a, rows)
            if k == "unplaced":
                n = sum(b[r][c] != "." for c, r in cells)
            elif k == "empty":
                n = sum(b[r][c] != "0" for c, r in cells)
            else:
                n = sum(b[r][c] == "." for c, r in cells)
            bad(where, n)
        elif k == "codes":
            s = code_set(a[0])
            bad(where, sum(b[r][c] not in s for c, r in region(a[1:], rows)))
        elif k == "only":
            s = code_set(a[0])
            inside = set(region(a[1:], rows))
            bad(where, sum(b[r][c] in s for r in range(rows) for c in range(COLS) if (c, r) not in inside))
        elif k == "count":
            want = int(a[0])
            s = code_set(a[1])
            n = sum(b[r][c] in s for c, r in region(a[2:], rows))
            if "min" in a:
                bad(where + ": %d" % n, max(0, want - n))
            else:
                bad(where + ": %d" % n, abs(n - want))
        elif k == "cell":
            c, r = [int(x) for x in a[0].split(",")]
            bad(where, int(b[r][c] != a[1]))
        elif k == "row":
            r = int(a[0])
            bad(where, sum(b[r][c] != a[1][c] for c in range(COLS)))
        elif k in ("mirror", "tbmirror", "rowmirror", "repeat", "halfturn"):
            tied, must, exc, kindonly = split_pairs(it, rows)

            def same(p):
                (c1, r1), (c2, r2), m = p
                x, y = b[r1][c1], b[r2][c2]
                return kind_of(x) == kind_of(y) if kindonly else m[x] == y
            broken = [p for p in tied if not same(p)]
            bad(where + ": %d broken" % len(broken), abs(len(broken) - exc))
            allowed, both, either = broken_codes(it)
            if allowed is not None:
                outside = sum(b[p[1][1]][p[1][0]] not in allowed for p in broken)
                bad(where + ": %d broken pairs hold another code" % outside, outside)
            if both is not None:
                outside = sum(sorted(b[p[0][1]][p[0][0]] + b[p[1][1]][p[1][0]]) != both for p in broken)
                bad(where + ": %d broken pairs hold other codes" % outside, outside)
            if either is not None:
                outside = sum(b[p[0][1]][p[0][0]] not in either and b[p[1][1]][p[1][0]] not in either
                              for p in broken)
                bad(where + ": %d broken pairs without the code named" % outside, outside)
            kept = sum(same(p) for p in must)
            bad(where + ": %d stated exceptions hold" % kept, kept)
        elif k == "asin":
            asin_rule = parse_asin(it, rows)
            ref = board_of(asin_rule["level"], boards, extra)
            if ref is None:
                bad(where + ": board of level %s is not at hand" % a[0])
                continue
            t = asin_tally(asin_rule, b, ref)
            for key in ("add", "less", "change", "swapcount"):
                bad(where + ": %s %d" % (key, t[key]), abs(t[key] - asin_rule[key]))
            bad(where + ": wrong code", t["wrongcode"])
        elif k == "posas":
            ref = board_of(int(a[0]), boards, extra)
            if ref is None:
                bad(where + ": board not at hand")
                continue
            asin_rule = parse_asin(it, rows)
            n = sum((b[r][c] != ".") != (ref_code(ref, c, sr) != ".") for c, r, sr in asin_rule["cells"])
            bad(where + ": %d positions differ" % n, n)
        elif k == "agree0":
            ref = board_of(int(a[0]), boards, extra)
            if ref is None:
                bad(where + ": board not at hand")
                continue
            n = sum(1 for r in range(rows) for c in range(COLS) if b[r][c] == "0" and ref_code(ref, c, r) != "0")
            bad(where + ": %d empty cells not empty there" % n, n)
        elif k == "apart":
            s = code_set(a[0])
            n = 0
            for r in range(rows):
                for c in range(COLS):
                    if b[r][c] in s:
                        for c2, r2 in neighbours(c, r, rows):
                            if (c2, r2) > (c, r) and b[r2][c2] in s:
                                n += 1
            bad(where + ": %d touching pairs" % n, n)
        elif k == "groups":
            bad(where, groups_violations(parse_groups(it, rows), b, rows))
        elif k == "touch":
            # touch SET1 SET2 [REGION]: every cell of the region holding SET1
            # has a neighbour holding SET2
            s1, s2 = code_set(a[0]), code_set(a[1])
            n = sum(1 for c, r in region(a[2:], rows) if b[r][c] in s1
                    and not any(b[y][x] in s2 for x, y in neighbours(c, r, rows)))
            bad(where + ": %d cells apart" % n, n)
        elif k == "vruns":
            # vruns SET N LEN: exactly N runs of LEN cells of one code down a column
            runs = vertical_runs(b, code_set(a[0]), rows)
            n = sum(1 for run in runs if len(run) == int(a[2]))
            bad(where + ": %d runs" % n, abs(n - int(a[1])))
        elif k == "enclosed":
            # enclosed INNER RING sizes=A,B..: the cells of INNER lie in areas
            # that cells of RING close off from the edge, with A, B.. of them
            # in the areas
            inner, ring = code_set(a[0]), code_set(a[1])
            sizes = sorted(int(x) for x in a[2][6:].split(","))
            areas = [g for g in components(b, set(CODES) - ring, False, rows) if any(b[r][c] in inner for c, r in g)]
            n = int(sorted(sum(b[r][c] in inner for c, r in g) for g in areas) != sizes)
            n += sum(any(len(neighbours(c, r, rows)) < 6 for c, r in g) for g in areas)
            bad(where, n)
        elif k == "centres":
            pass
        elif k in ("dolls", "dollcount"):
            pass
        elif k == "agree":
            ref = board_of(int(a[0]), boards, extra)
            if ref is None:
                bad(where + ": board not at hand")
                continue
            n = agreeing(b, ref, rows)
            bad(where + ": %d agree" % n, abs(n - int(a[1])))
        elif k == "positions":
            ref = board_of(int(a[0]), boards, extra)
            if ref is None:
                bad(where + ": board not at hand")
                continue
            o = _opts(a[1:])
            plus = less = 0
            for t in o["rest"]:
                if t.startswith("plus="):
                    plus = int(t[5:])
                if t.startswith("less="):
                    less = int(t[5:])
            extra_n = missing = 0
            for r in range(rows):
                for c in range(COLS):
                    p1 = b[r][c] != "."
                    p2 = r < len(ref) and ref[r][c] != "."
                    extra_n += p1 and not p2
                    missing += p2 and not p1
            bad(where + ": %d extra %d missing" % (extra_n, missing), abs(extra_n - plus) + abs(missing - less))
        elif k == "exchanged":
            # exchanged N X:Y K: same positions as N, K of the cells with X and Y swapped
            ref = board_of(int(a[0]), boards, extra)
            if ref is None:
                bad(where + ": board not at hand")
                continue
            x, y = a[1].split(":")
            want = int(a[2])
            n = sum(1 for r in range(min(rows, len(ref))) for c in range(COLS)
                    if (ref[r][c], b[r][c]) in ((x, y), (y, x)))
            bad(where + ": %d exchanged" % n, abs(n - want))
        elif k in ("doll", "free", "refer"):
            pass
        else:
            bad("unknown constraint '%s' at line %d" % (k, it["line"]))
    return out


def doll_plan_rules(items):
    """Per-cell doll rules, the default rule of the level and dollcount items."""
    rules, default, counts = {}, "any", []
    for it in items:
        if it["kind"] == "doll":
            c, r = [int(x) for x in it["args"][0].split(",")]
            rules[(c, r)] = it["args"][1]
        elif it["kind"] == "dolls":
            default = it["args"][0]
        elif it["kind"] == "dollcount":
            counts.append((code_set(it["args"][0]), int(it["args"][1])))
    return rules, default, counts


def neighbours(c, r, rows):
    if r % 2 == 0:
        cand = [(c - 1, r), (c + 1, r), (c - 1, r - 1), (c, r - 1), (c - 1, r + 1), (c, r + 1)]
    else:
        cand = [(c - 1, r), (c + 1, r), (c, r - 1), (c + 1, r - 1), (c, r + 1), (c + 1, r + 1)]
    return [(x, y) for x, y in cand if 0 <= x < COLS and 0 <= y < rows]


def parse_groups(item, rows):
    a = item["args"]
    asin_rule = {"set": code_set(a[0]), "n": int(a[1]), "min": int(a[2]), "max": int(a[3]),
            "each": False, "sizes": None, "shape": None, "centres": None, "region": [], "check": False,
            "complement": None, "winding": False, "onecolour": False, "edge": None}
    for t in a[4:]:
        key, _, value = t.partition("=")
        if t == "each":
            asin_rule["each"] = True
        elif t == "check":
            asin_rule["check"] = True
        elif t == "winding":
            asin_rule["winding"] = True
        elif t == "onecolour":
            asin_rule["onecolour"] = True
        elif key == "complement":
            asin_rule["complement"] = int(value)
        elif key == "edge":
            asin_rule["edge"] = int(value)
        elif key == "sizes":
            asin_rule["sizes"] = sorted(int(x) for x in value.split(","))
        elif key == "shape":
            asin_rule["shape"] = value
        elif key == "centres":
            asin_rule["centres"] = value
        elif key in ("r", "c", "p"):
            asin_rule["region"].append(t)
        else:
            raise RuleError("bad groups option '%s'" % t)
    return asin_rule


def vertical_runs(b, codes, rows):
    """Maximal runs of cells of one code of the set down a column (successive
    rows touch in the same column)."""
    runs = []
    for c in range(COLS):
        r = 0
        while r < rows:
            if b[r][c] in codes:
                start = r
                while r + 1 < rows and b[r + 1][c] == b[start][c]:
                    r += 1
                runs.append([(c, x) for x in range(start, r + 1)])
            r += 1
    return runs


def components(b, codes, each, rows):
    """Connected groups of cells holding codes of the set (of one code each
    with `each`), as lists of cells."""
    seen = set()
    out = []
    for r in range(rows):
        for c in range(COLS):
            if (c, r) in seen or b[r][c] not in codes:
                continue
            group, stack = [], [(c, r)]
            seen.add((c, r))
            while stack:
                x, y = stack.pop()
                group.append((x, y))
                for nx, ny in neighbours(x, y, rows):
                    if (nx, ny) in seen or b[ny][nx] not in codes:
                        continue
                    if each and b[ny][nx] != b[y][x]:
                        continue
                    seen.add((nx, ny))
                    stack.append((nx, ny))
            out.append(group)
    return out


def shape_cells(shape, c, r, rows):
    """Cells of a hexagon (a cell and its six neighbours), of an upright
    rhombus of four (a cell, the two cells of the next row touching it and the
    cell of the row after touching both) or of a block of four (the cell and
    the next one of its row, and the two cells of the next row that touch the
    second) anchored at (c, r), or None."""
    if shape == "hex":
        ns = neighbours(c, r, rows)
        return [(c, r)] + ns if len(ns) == 6 else None
    if shape == "block":
        below = [(x, y) for x, y in neighbours(c + 1, r, rows) if y == r + 1] if c + 1 < COLS else []
        return [(c, r), (c + 1, r)] + below if len(below) == 2 else None
    if shape == "rhombus":
        below = [(x, y) for x, y in neighbours(c, r, rows) if y == r + 1]
        if len(below) != 2:
            return None
        a, b = below
        last = [p for p in neighbours(a[0], a[1], rows) if p[1] == r + 2 and p in neighbours(b[0], b[1], rows)]
        if len(last) != 1:
            return None
        return [(c, r), a, b, last[0]]
    return None


def groups_violations(asin_rule, b, rows):
    comps = components(b, asin_rule["set"], asin_rule["each"], rows)
    n = abs(len(comps) - asin_rule["n"])
    n += sum(not (asin_rule["min"] <= len(g) <= asin_rule["max"]) for g in comps)
    if asin_rule["sizes"] is not None and sorted(len(g) for g in comps) != asin_rule["sizes"]:
        n += 1
    if asin_rule["shape"] == "block":
        # two cells in each of successive rows
        for g in comps:
            rs = sorted(r for _, r in g)
            n += rs != [rs[0] + i // 2 for i in range(len(rs))] or len(rs) % 2 == 1
    elif asin_rule["shape"]:
        cols = {c for c, _ in region([asin_rule["centres"]], rows)} if asin_rule["centres"] else None
        for g in comps:
            anchors = [(c, r) for c, r in g if sorted(shape_cells(asin_rule["shape"], c, r, rows) or []) == sorted(g)]
            if not anchors or (cols is not None and not any(c in cols for c, _ in anchors)):
                n += 1
    if asin_rule["edge"] is not None:
        n += abs(sum(any(c in (0, COLS - 1) for c, _ in g) for g in comps) - asin_rule["edge"])
    if asin_rule["onecolour"]:
        n += sum(len({b[r][c] for c, r in g} & set(COLOURS)) > 1 for g in comps)
    if asin_rule["complement"] is not None:
        others = set(CODES) - asin_rule["set"]
        if len(components(b, others, False, rows)) != asin_rule["complement"]:
            n += 1
    if asin_rule["region"]:
        inside = set(region(asin_rule["region"], rows))
        n += sum(1 for g in comps for cell in g if cell not in inside)
    return n


def repeated_runs(b, length, tied=None):
    """The first rows of the runs of that many successive rows, placed cells
    in them, that repeat earlier rows. With tied(i, j), a run whose every
    row holding placed cells is tied to the row it repeats does not count."""
    lines = ["".join(row) for row in b]
    for j in range(1, len(lines) - length + 1):
        run = lines[j:j + length]
        if all(set(x) == {"."} for x in run):
            continue
        for i in range(j):
            if lines[i:i + length] == run and (tied is None or not all(
                    set(run[d]) == {"."} or tied(i + d, j + d) for d in range(length))):
                yield j
                break


def repeats_a_run(b, length):
    """Whether some run of that many successive rows, placed cells in it,
    repeats earlier rows."""
    return any(True for _ in repeated_runs(b, length))


def kind_of(ch):
    return "C" if ch in COLOURS else ch


def board_text(board):
    """Rows as stored in boards/: trailing all-unplaced rows left out."""
    lines = ["".join(row) for row in board]
    while lines and set(lines[-1]) == {"."}:
        lines.pop()
    return lines
