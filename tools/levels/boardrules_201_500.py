"""Board rules of levels 201-500 (see "Boards of levels 201-500" in FORMAT.md).

Their records give exact counts per code and the last placed row instead of
the `kinds` line of 801-1000; `prepare` turns them into the record and the
rules that the board maker and `boardrules.violations` understand. The rule
kinds added here (`distinct_rows`, `posrepeat`) are checked by `violations`
below.
"""

import boardrules as br
import leveldata

FIRST, LAST = 201, 500
# Their boards derive from boards of levels 1-200 and are made with those.
DERIVED_ELSEWHERE = {394, 395, 396, 397, 399, 403, 404, 405, 406, 431}
OWN_KINDS = ("distinct_rows", "no_runs", "posrepeat", "copy", "within")


def kinds_text(counts):
    colours = sorted(str(c) for c in counts if 1 <= c <= 6)
    return "empty=%d coloured=%d[%s] dark=%d diamond=%d" % (
        counts.get(0, 0), sum(n for c, n in counts.items() if 1 <= c <= 6), ",".join(colours),
        counts.get(7, 0), counts.get(9, 0))


def _item(text, line=0):
    tokens = text.split()
    return {"kind": tokens[0], "args": tokens[1:], "line": line, "text": text + " (record)"}


def prepare(record, items):
    """(record with `kinds`, the level's rules plus those its record states).
    Registers the level's board shape (full board, unplaced last row) with
    boardrules."""
    rec = dict(record)
    counts = record["counts"]
    rows, last = record["rows"], record["last_row"]
    rec["kinds"] = kinds_text(counts)
    level = record["level"]
    if sum(counts.values()) == rows * br.COLS:
        br.FULL_BOARDS.add(level)
    if last < rows - 1:
        br.LAST_ROW_UNPLACED.add(level)
    out = list(items or [])
    for it in items or []:
        out.extend(expand(it, rows))
    for code in sorted(counts):
        if 1 <= code <= 6:
            out.append(_item("count %d %d" % (counts[code], code)))
    if last < rows - 1:
        out.append(_item("unplaced r=%d-%d" % (last + 1, rows - 1)))
    if items is None:
        return rec, out
    # the rows without placed cells are listed: every other row up to the
    # last placed one holds a placed cell
    empty_rows = set()
    for it in out:
        if it["kind"] == "unplaced" and all(t.startswith("r=") for t in it["args"]):
            empty_rows.update(r for _, r in br.region(it["args"], rows))
    for r in range(last + 1):
        if r not in empty_rows:
            out.append(_item("count 1 P r=%d min" % r))
    return rec, out


def _options(args):
    opts = {"region": [], "from": None, "keep": set(br.CODES), "map": {}, "skip": set(), "plus": set(),
            "codes": br.code_set("P")}
    for t in args:
        key, _, value = t.partition("=")
        if key in ("r", "c", "p"):
            opts["region"].append(t)
        elif key == "from":
            opts["from"] = int(value)
        elif key in ("keep", "codes"):
            opts[key] = br.code_set(value)
        elif key == "map":
            opts["map"] = dict(p.split(":") for p in value.split(","))
        elif key in ("skip", "plus"):
            opts[key] = br._cell_list(value)
        else:
            raise br.RuleError("bad option '%s'" % t)
    return opts


def expand(item, rows):
    """`copy` and `within` as the single-cell rules they stand for, taken
    from the other level's board as the data holds it."""
    k, a = item["kind"], item["args"]
    if k not in ("copy", "within"):
        return []
    ref = br.board_of(int(a[0]), _boards())
    if ref is None:
        return [_item("cell 0,0 ?")]  # reported as a bad rule
    out = []
    if k == "copy":
        # copy N [REGION] [from=R] [keep=SET] [map=a:b,..] [skip=CELLS]:
        # cells whose code in N's board is in SET hold it here (mapped)
        o = _options(a[1:])
        cells = br.region(o["region"], rows)
        base = min(r for _, r in cells)
        for c, r in cells:
            sr = r if o["from"] is None else o["from"] + r - base
            x = br.ref_code(ref, c, sr)
            if x in o["keep"] and (c, r) not in o["skip"]:
                out.append(_item("cell %d,%d %s" % (c, r, o["map"].get(x, x))))
        return out
    # within N SET [REGION] [plus=CELLS] [codes=SET2]: outside N's cells of
    # SET (and the cells named), the region holds no code of SET2 (placed codes)
    sset = br.code_set(a[1])
    o = _options(a[2:])
    rest = "".join(ch for ch in br.CODES if ch not in o["codes"])
    for c, r in br.region(o["region"], rows):
        if br.ref_code(ref, c, r) not in sset and (c, r) not in o["plus"]:
            out.append(_item("codes %s c=%d r=%d" % (rest, c, r)))
    return out


_BOARDS = {}


def _boards():
    if not _BOARDS:
        _BOARDS.update(leveldata.load_all()[1])
    return _BOARDS


def maker_items(items):
    return [it for it in items if it["kind"] not in OWN_KINDS]


def _row_classes(items, rows):
    """Rows that the repeat rules of the level make equal, as a union-find."""
    parent = list(range(rows))

    def find(x):
        while parent[x] != x:
            parent[x] = parent[parent[x]]
            x = parent[x]
        return x
    for it in items:
        k, a = it["kind"], it["args"]
        if k not in ("repeat", "rowmirror", "tbmirror"):
            continue
        if any(t in ("map", "swap", "except", "kind") or t.startswith(("r=", "c=", "p=", "skip", "differ"))
               for t in a[1:]):
            continue
        pairs, _ = br.relation_pairs(it, rows)
        for (c1, r1), (c2, r2), _m in pairs:
            parent[find(r1)] = find(r2)
    return find


def own_violations(board, record, items, boards=None):
    rows = record["rows"]
    out = []
    for it in items:
        k, a = it["kind"], it["args"]
        where = "line %d (%s)" % (it["line"], it["text"])
        if k == "distinct_rows":
            # rows holding placed cells differ unless the level's repeats tie them
            find = _row_classes(items, rows)
            seen = {}
            n = 0
            for r in range(rows):
                line = "".join(board[r])
                if set(line) == {"."}:
                    continue
                if line in seen and find(seen[line]) != find(r):
                    n += 1
                seen.setdefault(line, r)
            if n:
                out.append((where + ": %d rows repeat others" % n, n))
        elif k == "no_runs":
            # no_runs K: no K successive rows holding placed cells repeat
            # earlier rows, unless the level's repeats tie them
            find = _row_classes(items, rows)
            n = sum(1 for _ in br.repeated_runs(board[:rows], int(a[0]), lambda i, j: find(i) == find(j)))
            if n:
                out.append((where + ": %d runs repeat earlier rows" % n, n))
        elif k == "posrepeat":
            # posrepeat A-B C-D: rows A.. place the positions rows C.. place
            ta, tb = [int(x) for x in a[0].split("-")]
            sa, _sb = [int(x) for x in a[1].split("-")]
            n = sum((board[ta + i][c] != ".") != (board[sa + i][c] != ".")
                    for i in range(tb - ta + 1) for c in range(br.COLS))
            if n:
                out.append((where + ": %d positions differ" % n, n))
    return out


def violations(board, record, items, boards, extra=None):
    return br.violations(board, record, maker_items(items), boards, extra) + \
        own_violations(board, record, items, boards)
