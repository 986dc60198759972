"""Board rules of levels 1-200 and of the later levels that use their boards.

The records of 2-200 carry `counts`, `last_row` and `doll_under` instead of
`kinds`; a board of theirs covers rows 0 to `last_row` (rows below are left to
the random fill). Rule kinds added here, on top of those of boardrules.py:

    asmap N REGION a:b... [from=R] [skip=CELLS]
        read through the map (code a of this board as b, the others as they
        are), the region holds what level N's board holds there
    shared N
        level N uses this board as well: its record is met too
    sameon N SET
        wherever level N's board holds a code of SET, this board holds it too
    notas N SET
        no cell holds a code of SET that level N's board holds there as well
    modrows N P
        every placed cell (c, r) of level N's board holds the code of this
        board's cell (c, r mod P)
    near N REGION [maprows=LIST a:b...] K
        exactly K cells of the region hold a code other than level N's there
        (in the rows of LIST, read through the map a:b)
    norepeat [except=LIST]
        no row holding a placed cell repeats an earlier row (the rows of
        LIST aside)
"""

import boardrules as br
import leveldata

NEW_KINDS = ("asmap", "shared", "norepeat", "sameon", "notas", "modrows", "near", "movedolls", "fitcounts")

# Boards that the data gives; they are never made here.
GIVEN = {1, 29, 31, 32, 33, 106, 117, 150, 188, 191}
# 431 comes first: level 97 is made from it; 405 and 406 are made from 36 and 37.
LEVELS = [431] + [n for n in range(2, 201) if n not in GIVEN] + [405, 406]
# Lower level -> later levels that use its board.
SHARED = {25: [394], 26: [395], 27: [396], 28: [397], 30: [399], 34: [403], 45: [404]}
# Later levels whose own boards derive from a board of 1-200.
DERIVED = [405, 406, 431]


def kinds_text(counts):
    colours = sorted(c for c in counts if 1 <= c <= 6)
    return "empty=%d coloured=%d[%s] dark=%d diamond=%d" % (
        counts.get(0, 0), sum(counts[c] for c in colours), ",".join(str(c) for c in colours),
        counts.get(7, 0), counts.get(9, 0))


def adapt(record):
    """The record as boardrules.violations reads it: rows 0 to last_row,
    kinds from counts, the dolls inside those rows."""
    rec = dict(record)
    rec["rows"] = record["last_row"] + 1
    rec["kinds"] = kinds_text(record["counts"])
    rec["dolls"] = [d for d in record["dolls"] if d[1] <= record["last_row"]]
    return rec


def cells_of(text):
    return [tuple(int(v) for v in x.split(",")) for x in text.split("/") if x]


def parse_asmap(item):
    a = item["args"]
    asin_rule = {"level": int(a[0]), "region": [], "map": {}, "from": None, "skip": set()}
    for t in a[1:]:
        key, _, value = t.partition("=")
        if key in ("r", "c", "p"):
            asin_rule["region"].append(t)
        elif key == "from":
            asin_rule["from"] = int(value)
        elif key == "skip":
            asin_rule["skip"] = set(cells_of(value))
        elif ":" in t:
            x, y = t.split(":")
            asin_rule["map"][x] = y
        else:
            raise br.RuleError("bad asmap option '%s'" % t)
    return asin_rule


def asmap_cells(asin_rule, rows):
    """(cell, row of the other board) pairs of the region."""
    cells = [x for x in br.region(asin_rule["region"], rows) if x not in asin_rule["skip"]]
    base = min(r for _, r in br.region(asin_rule["region"], rows))
    return [((c, r), r if asin_rule["from"] is None else asin_rule["from"] + r - base) for c, r in cells]


def repeated_rows(board, allowed=()):
    """(row, earlier row) pairs of placed rows that repeat an earlier one."""
    out = []
    for i, row in enumerate(board):
        if set(row) == {"."} or i in allowed:
            continue
        for j in range(i):
            if list(board[j]) == list(row):
                out.append((i, j))
                break
    return out


def record_failures(board, record, items, boards, extra=None):
    """Failures of a board (padded rows) against a record of the early kind."""
    out = []
    rows, last = record["rows"], record.get("last_row")
    flat = [ch for row in board for ch in row]
    counts = {}
    for ch in flat:
        if ch != ".":
            counts[int(ch)] = counts.get(int(ch), 0) + 1
    if counts != record["counts"]:
        out.append("counts %s, want %s" % (counts, record["counts"]))
    placed_rows = [r for r, row in enumerate(board) if set(row) != {"."}]
    if not placed_rows or placed_rows[-1] != last:
        out.append("last placed row %s, want %d" % (placed_rows[-1] if placed_rows else None, last))
    if last >= rows:
        out.append("last row %d outside %d rows" % (last, rows))
    for i, (c, r) in enumerate(record["dolls"]):
        ch = board[r][c] if r < len(board) else "."
        if ch not in "." + br.COLOURS:
            out.append("doll %d,%d on code %s" % (c, r, ch))
        under = record.get("doll_under")
        if under is not None:
            want = "." if under[i] == "-" else str(under[i])
            if ch != want:
                out.append("doll %d,%d on %s, want %s" % (c, r, ch, want))
    rec = adapt(record)
    known = [it for it in items if it["kind"] not in NEW_KINDS]
    for msg, _ in br.violations(br.pad(board, rec["rows"])[:rec["rows"]], rec, known, boards, extra):
        if msg.startswith("board places every cell") or msg.startswith("doll "):
            continue  # covered above, for rows that end at last_row
        out.append(msg)
    if rows * br.COLS == sum(counts.values()) and last != rows - 1:
        out.append("a full board must reach the last row")
    for it in items:
        if it["kind"] == "asmap":
            asin_rule = parse_asmap(it)
            ref = br.board_of(asin_rule["level"], boards, extra)
            if ref is None:
                out.append("line %d: board of level %d not at hand" % (it["line"], asin_rule["level"]))
                continue
            n = 0
            for (c, r), sr in asmap_cells(asin_rule, len(board)):
                mine = board[r][c]
                n += asin_rule["map"].get(mine, mine) != br.ref_code(ref, c, sr)
            if n:
                out.append("line %d (%s): %d cells differ" % (it["line"], it["text"], n))
        elif it["kind"] in ("sameon", "notas", "modrows", "near"):
            ref = br.board_of(int(it["args"][0]), boards, extra)
            if ref is None:
                out.append("line %d: board of level %s not at hand" % (it["line"], it["args"][0]))
                continue
            n = sum(1 for _ in rule_misses(it, board, ref))
            if it["kind"] == "near":
                n = abs(n - int(it["args"][-1]))
            if n:
                out.append("line %d (%s): %d cells wrong" % (it["line"], it["text"], n))
        elif it["kind"] == "norepeat":
            allowed = []
            for t in it["args"]:
                if t.startswith("except="):
                    allowed = br._numbers(t[7:])
            rep = repeated_rows(board, allowed)
            if rep:
                out.append("line %d: rows repeat %s" % (it["line"], rep))
    return out


def board_failures(level, records, boards, extra=None):
    """Every failure of the board of a level of this range, with the records of
    the later levels that share it."""
    rec = records[level]
    items = br.load_constraints(level) or []
    b = br.board_of(level, boards, extra)
    if b is None:
        return ["no board"]
    b = br.pad(b, rec["rows"])
    out = ["level %d: %s" % (level, m) for m in record_failures(b, rec, items, boards, extra)]
    for it in items:
        if it["kind"] == "shared":
            user = records[int(it["args"][0])]
            if user.get("board") not in (None, rec.get("board", level)):
                out.append("level %d: its board is not %04d" % (user["level"], level))
            ub = br.pad(b, user["rows"])
            for m in record_failures(ub, user, [], boards, extra):
                out.append("level %d: %s" % (user["level"], m))
    return out


def rule_cells(item, ref, rows):
    """(cell of this board, codes it may hold) that sameon, notas and modrows
    items fix; near items give the region's cells with N's code."""
    k, a = item["kind"], item["args"]
    out = []
    if k == "near":
        reg = [t for t in a[1:-1] if t[:2] in ("r=", "c=", "p=")]
        for c, r in br.region(reg, rows):
            out.append(((c, r), br.ref_code(ref, c, r)))
        return out
    for r in range(len(ref)):
        for c in range(br.COLS):
            x = ref[r][c]
            if k == "sameon" and x in br.code_set(a[1]):
                out.append(((c, r), {x}))
            elif k == "notas" and x in br.code_set(a[1]):
                out.append(((c, r), set(br.CODES) - {x}))
            elif k == "modrows" and x != ".":
                out.append(((c, r % int(a[1])), {x}))
    return out


def rule_misses(item, board, ref):
    for (c, r), want in rule_cells(item, ref, len(board)):
        have = board[r][c] if r < len(board) else "."
        if item["kind"] == "near":
            m, maprows = {}, ()
            for t in item["args"][1:-1]:
                if t.startswith("maprows="):
                    maprows = br._numbers(t[8:])
                elif ":" in t:
                    m[t.split(":")[0]] = t.split(":")[1]
            if r in maprows:
                have = m.get(have, have)
            if have != want:
                yield (c, r)
        elif have not in want:
            yield (c, r)
