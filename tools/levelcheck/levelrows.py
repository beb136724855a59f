"""Reads the levels configuration for check-levels.sh and writes its results table.

  levelrows.py rows ASSETS [IDS]                       one tab-separated line per level row
  levelrows.py table LEVELS RESULTS SEEDS [DOC]         the per-level summary; DOC gets the table

The rows are read the way the game reads them: absent values are 0, sizes, tile ids and moves are
clamped by Entities/GeneralConfig, table rows are found by name ignoring case (six 10s when none
matches) and GridShape k picks the k-th shape of the level's size after the first.
"""

import json
import statistics
import sys
from pathlib import Path

PACKS = ["Sweets", "Vegetables", "Travel", "Food", "Festival", "Colors"]
PACK_NUMBERS = {"0": "Sweets", "1": "Vegetables", "2": "Travel", "3": "Food", "4": "Festival", "9": "Colors"}
BEGIN = "<!-- levelcheck:begin -->"
END = "<!-- levelcheck:end -->"


def fail(message):
    print(f"check-levels: {message}", file=sys.stderr)
    sys.exit(2)


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        fail(f"cannot read {path}: {error}")


def number(row, key):
    value = row.get(key, 0) if isinstance(row, dict) else 0
    if isinstance(value, bool) or not isinstance(value, (int, float)):
        return 0
    if isinstance(value, float) and not value.is_integer():
        return 0
    # Like the game: a value outside the int32 range is the default.
    return int(value) if -2**31 <= value < 2**31 else 0


def text(row, key):
    value = row.get(key, "") if isinstance(row, dict) else ""
    return value if isinstance(value, str) else ""


def clamp(value, limits, key):
    low, high = number(limits.get(key, {}), "min"), number(limits.get(key, {}), "max")
    return low if value < low else high if value > high else value


def lookup(table, name):
    for row in table if isinstance(table, list) else []:
        if isinstance(row, dict) and text(row, "Name").lower() == name.lower():
            return [number(row, f"Tile0{i}") for i in range(1, 7)]
    return [10] * 6


def shape_text(shapes, rows, columns, index):
    same = [s["LevelGenerationShape"] for s in shapes
            if isinstance(s, dict) and isinstance(s.get("LevelGenerationShape"), list)
            and len(s["LevelGenerationShape"]) == rows
            and all(isinstance(r, list) and len(r) == columns for r in s["LevelGenerationShape"])]
    if index < 1 or index >= len(same):
        return "full" if index == 0 else f"full ({index} names no shape)"
    cells = [code for line in same[index] for code in line]
    blocks = cells.count(1)
    parts = [f"{blocks} block{'s' if blocks != 1 else ''}"] if blocks else []
    parts += [f"{cells.count(2)} glass"] if cells.count(2) else []
    return f"{index} ({', '.join(parts) or 'no blocks'})"


def rows(assets, only):
    resources = Path(assets) / "Resources"
    config = load(resources / "LevelsConfig.json")
    limits = load(resources / "Entities" / "GeneralConfig.json")
    database = load(resources / "Entities" / "BoardShapeDatabase.json")
    shapes = database.get("shapes", []) if isinstance(database, dict) else []
    if not isinstance(config, dict) or not isinstance(config.get("Levels"), list):
        fail("the levels configuration holds no Levels list")
    wanted = {int(i) for i in only.replace(",", " ").split()} if only.strip() else None
    seen = set()
    for index, row in enumerate(config["Levels"]):
        level = number(row, "Lvl")
        if level in seen:
            print(f"check-levels: level id {level} (row {index}) repeats an earlier id; "
                  "playing by id reaches the earlier row", file=sys.stderr)
        if level <= 0:
            print(f"check-levels: row {index} has the level id {level}; playing by id cannot reach it",
                  file=sys.stderr)
        seen.add(level)
        if wanted is not None and level not in wanted:
            continue
        height = clamp(number(row, "Rows"), limits, "Rows")
        width = clamp(number(row, "Columns"), limits, "Columns")
        tiles = clamp(number(row, "TilesAmount"), limits, "UniqueTilesAmount")
        moves = clamp(number(row, "Moves"), limits, "Moves")
        pack = text(row, "Pack")
        pack = pack if pack in PACKS else PACK_NUMBERS.get(pack, f"random ({pack or 'none'})")
        targets = lookup(config.get("Targets"), text(row, "TargetType"))[:tiles]
        objectives = " ".join(f"{i}:{v}" for i, v in enumerate(targets) if v > 0) or "none"
        print("\t".join(str(v) for v in (
            index, level, moves, pack, f"{height}x{width}",
            shape_text(shapes if isinstance(shapes, list) else [], height, width, number(row, "GridShape")),
            tiles, objectives)))


def table(levels_path, results_path, seeds, doc):
    results = {}
    for line in Path(results_path).read_text(encoding="utf-8").split("\n"):
        parts = line.split()
        if len(parts) == 4:
            results.setdefault(int(parts[0]), []).append((parts[2], int(parts[3])))
    lines = ["| # | Lvl | Pack | Size | Shape | Tile ids | Moves | Objectives | Won | Median moves used |",
             "|---:|---:|---|---|---|---:|---:|---|---:|---:|"]
    never = []
    for entry in Path(levels_path).read_text(encoding="utf-8").splitlines():
        index, level, moves, pack, size, shape, tiles, objectives = entry.split("\t")
        runs = results.get(int(index), [])
        used = [int(moves) - left for result, left in runs if result == "won"]
        others = sorted({result for result, _ in runs} - {"won"})
        median = "-" if not used else f"{statistics.median(used):g}"
        won = f"{len(used)}/{seeds}"
        note = ", ".join(f"{sum(1 for r, _ in runs if r == kind)} {kind}" for kind in others)
        note = f" ({note})" if note else ""
        print(f"level {level:>3} (row {index:>2}): won {won}, median moves used {median} of {moves}{note}")
        if not used:
            never.append(level)
        lines.append(f"| {index} | {level} | {pack} | {size} | {shape} | {tiles} | {moves} | {objectives} "
                     f"| {won}{note} | {median} |")
    if doc:
        path = Path(doc)
        block = BEGIN + "\n" + "\n".join(lines) + "\n" + END
        old = path.read_text(encoding="utf-8") if path.exists() else ""
        if BEGIN in old and END in old.split(BEGIN, 1)[1]:
            before, rest = old.split(BEGIN, 1)
            new = before + block + rest.split(END, 1)[1]
        else:
            new = old + ("\n" if old and not old.endswith("\n") else "") + block + "\n"
            print(f"check-levels: {doc} had no table markers; the table was added at its end")
        path.write_text(new, encoding="utf-8")
        print(f"wrote the table of {doc}")
    if never:
        print(f"never won: level {', '.join(never)}")
        return 1
    return 0


def main(argv):
    if len(argv) >= 2 and argv[0] == "rows":
        rows(argv[1], argv[2] if len(argv) > 2 else "")
        return 0
    if len(argv) in (4, 5) and argv[0] == "table":
        return table(argv[1], argv[2], argv[3], argv[4] if len(argv) == 5 else None)
    fail("usage: levelrows.py rows ASSETS [IDS] | table LEVELS RESULTS SEEDS [DOC]")
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
