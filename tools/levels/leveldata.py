"""Reads the level data files (records/ and boards/, see FORMAT.md)."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
RECORDS = os.path.join(HERE, "records")
BOARDS = os.path.join(HERE, "boards")


class DataError(Exception):
    pass


def _cell(text, where):
    m = re.fullmatch(r"(\d+),(\d+)", text)
    if not m:
        raise DataError("%s: bad cell '%s'" % (where, text))
    return int(m.group(1)), int(m.group(2))  # (column, row)


def parse_record(path):
    record = {"path": path}
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            key, _, value = line.partition(" ")
            where = "%s:%d" % (os.path.basename(path), number)
            value = value.strip()
            if key in ("level", "rows", "moves", "two_color", "fall", "last_row"):
                record[key] = int(value)
            elif key == "stars":
                record[key] = [int(v) for v in value.split()]
                if len(record[key]) != 3:
                    raise DataError("%s: three star values expected" % where)
            elif key == "colors":
                record[key] = [int(v) for v in value.split()]
            elif key == "flags":
                record[key] = [int(v) for v in value.split()]
            elif key == "dolls":
                record[key] = [] if value == "-" else [_cell(v, where) for v in value.split()]
            elif key == "ice":
                level, cell = value.split()
                record.setdefault("ice", []).append((int(level), _cell(cell, where)))
            elif key == "counts":
                record[key] = {int(k): int(v) for k, v in (p.split(":") for p in value.split())}
            elif key == "doll_under":
                record[key] = [v if v == "-" else int(v) for v in value.split()]
            elif key in ("kinds", "layout"):
                record[key] = value
            elif key == "board":
                record[key] = int(value)
            else:
                raise DataError("%s: unknown key '%s'" % (where, key))
    for key in ("level", "rows", "moves", "two_color", "fall", "stars", "colors", "dolls"):
        if key not in record:
            raise DataError("%s: missing '%s'" % (os.path.basename(path), key))
    return record


def parse_board(path):
    rows = []
    with open(path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not re.fullmatch(r"[.0-79]{11}", line):
                raise DataError("%s:%d: bad board row '%s'" % (os.path.basename(path), number, line))
            rows.append(line)
    return rows


def placed_cells(board_rows):
    """(colour, column, row) in row-major order."""
    cells = []
    for row, line in enumerate(board_rows):
        for column, ch in enumerate(line):
            if ch != ".":
                cells.append((int(ch), column, row))
    return cells


def _record_line(key, rec):
    if key == "dolls":
        return "dolls " + (" ".join("%d,%d" % d for d in rec["dolls"]) or "-")
    if key == "doll_under":
        return "doll_under " + " ".join(str(u) for u in rec["doll_under"])
    if key == "counts":
        return "counts " + " ".join("%d:%d" % kv for kv in sorted(rec["counts"].items()) if kv[1])
    return "%s %d" % (key, rec[key])


def rewrite_record(level, rec, keys):
    """Writes the lines of keys of a record file anew from rec, the other lines as they are."""
    path = os.path.join(RECORDS, "%04d.txt" % level)
    with open(path) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        key = line.split(" ", 1)[0]
        if key in keys:
            lines[i] = _record_line(key, rec)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def set_board_line(level, board):
    """Points the record of level at board file number board."""
    path = os.path.join(RECORDS, "%04d.txt" % level)
    with open(path) as f:
        lines = [line for line in f.read().splitlines() if not line.startswith("board ")]
    lines.append("board %04d" % board)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def load_all():
    records = {}
    for name in sorted(os.listdir(RECORDS)):
        if name.endswith(".txt"):
            record = parse_record(os.path.join(RECORDS, name))
            if name != "%04d.txt" % record["level"]:
                raise DataError("%s holds level %d" % (name, record["level"]))
            records[record["level"]] = record
    boards = {}
    for name in sorted(os.listdir(BOARDS)):
        if name.endswith(".txt"):
            boards[int(name[:-4])] = parse_board(os.path.join(BOARDS, name))
    for level, record in records.items():
        if "board" in record and record["board"] not in boards:
            raise DataError("level %d refers to a missing board %04d" % (level, record["board"]))
    return records, boards
