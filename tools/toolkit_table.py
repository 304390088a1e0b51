"""The table of toolkits (toolkits.txt at the top of the source tree) as
Python reads it: one dict per row, in the table's order, keyed by the
column names of its header with "-" for none ("" or [])."""

import os

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "toolkits.txt")
# The columns whose value is a list separated by ",".
_LISTS = {"layers", "modules", "packages", "defines", "test-modules", "debs"}


def _cells(line):
    return [cell.strip() for cell in line.split("|")]


def rows(path=TABLE):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    header = next(line for line in reversed(lines) if line.startswith("#") and "|" in line)
    columns = _cells(header.lstrip("#"))
    found = []
    for line in lines:
        if not line.strip() or line.startswith("#"):
            continue
        cells = _cells(line)
        if len(cells) != len(columns):
            raise ValueError(f"{path}: {len(cells)} fields instead of {len(columns)} in {line!r}")
        row = {}
        for column, cell in zip(columns, cells):
            value = "" if cell == "-" else cell
            row[column] = [v for v in value.split(",") if v] if column in _LISTS else value
        found.append(row)
    return found


def by_program(path=TABLE):
    """The rows keyed by their program's file name."""
    return {row["program"]: row for row in rows(path)}
