#!/usr/bin/env python3
"""Fits the moves and objective amounts of levels to the designed curve with the simulator.

  tools/sim/retune.py SIM [--config FILE] [--curve FILE] [--levels IDS] [--playouts N] [--seed S]
                          [--jobs J] [--scales FROM:TO:STEP] [--stars-only] [--no-refine]
                          [--derived-stars IDS] [--dry-run]

SIM is a built tumbletap-sim. For every scale of the grid, the levels are played by the designed
player (the curve's, normally `objective`) with their objective amounts times that scale and moves
without limit: how many moves each won run used gives the pass rate for every move limit at once
(the objective player never looks at the moves left, so a run that used k moves wins under any limit
of k or more). Each level then takes the scale and the moves whose pass rate comes closest to its
designed rate, preferring moves near the level's own; the moves never fall below what the tap rule
needs (the tiles of each objective in threes), so no level becomes impossible under it. Then a
fresh sample of twice the playouts (seed S+1) moves each level's moves one up or down where that
comes closer (a move shifts the rate by several points). Last, the retuned levels are played once
more and their "StarScores" are set from the scores of the won runs
(one star: any win; two: the median win; three: the best fifth of wins).

The configuration is rewritten in place (or printed with --dry-run): the levels keep their ids,
order and every other field; new objective rows are named after what they ask (`Three012x15`, or
`...Mixed` for unequal amounts) and the rows there were stay, also those no level names any more
(another configuration, a test or a scenario may name them). The objective ids, the
number of tile ids, boards and spawn rows are the designer's: change them by hand first when a level
cannot reach its rate (the report says so). Tune with another seed than the one the curve is
checked with, so that the check measures a fresh sample.

Exit status: 0 done, 1 a level could not be brought into its band, 2 bad usage or unreadable data.
"""

import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
KEYS = ["Tile01", "Tile02", "Tile03", "Tile04", "Tile05", "Tile06"]
COUNT_WORDS = ["None", "One", "Two", "Three", "Four", "Five", "Six"]
# Moves without limit: the largest the shipped clamp range allows.
UNLIMITED = 99
# How much a move away from the level's own, and a scale away from 1, weigh against a point of pass rate.
MOVE_WEIGHT = 0.15
SCALE_WEIGHT = 2.0


def fail(message):
    print(f"retune: {message}", file=sys.stderr)
    sys.exit(2)


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as error:
        fail(f"cannot read {path}: {error}")


def row_named(table, name):
    for row in table:
        if str(row.get("Name", "")).lower() == str(name).lower():
            return row
    return None


def targets_of(config, level):
    """The objective amount per tile id in play, as the game reads it (six 10s for a missing row)."""
    row = row_named(config.get("Targets", []), level.get("TargetType", ""))
    ids = int(level.get("TilesAmount", 0))
    return [(int(row.get(key, 0)) if row else 10) if i < ids else 0 for i, key in enumerate(KEYS)]


def tap_moves(amounts):
    """The moves the tap rule needs at least: each objective's tiles three at a time."""
    return sum(math.ceil(a / 3) for a in amounts if a > 0)


def scaled(amounts, scale):
    return [max(1, round(a * scale)) if a > 0 else 0 for a in amounts]


def row_name(amounts):
    ids = [i for i, a in enumerate(amounts) if a > 0]
    head = COUNT_WORDS[len(ids)] + "".join(str(i) for i in ids)
    values = {amounts[i] for i in ids}
    return head + (f"x{values.pop()}" if len(values) == 1 else "Mixed")


def simulate(sim, config, levels, player, playouts, seed, jobs, work, tag):
    folder = Path(work) / tag
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / "config.json"
    path.write_text(json.dumps(config), encoding="utf-8")
    command = [sim, "--config", str(path), "--player", player, "--playouts", str(playouts), "--seed",
               str(seed), "--out", str(folder), "--no-progress", "--level-id", ",".join(map(str, levels))]
    if jobs:
        command += ["--jobs", str(jobs)]
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        fail(f"the simulator failed ({done.returncode}): {done.stderr.strip()}")
    return {entry["Lvl"]: entry for entry in load(folder / "levels.json")["levels"]}


def pass_by_moves(entry, player):
    """Pass rate for each move limit 0..UNLIMITED, from the wins by moves used."""
    figures = entry["players"][player]
    wins, rates = 0, []
    for count in figures["wins_by_moves_used"]:
        wins += count
        rates.append(wins / figures["playouts"])
    return rates


def best_fit(level, amounts, curves, designed, band):
    """The (cost, scale, moves, rate) closest to the designed rate; None when nothing fits the band."""
    own_moves = int(level.get("Moves", 0))
    best = None
    for scale, rates in curves.items():
        trial = scaled(amounts, scale)
        least = max(5, tap_moves(trial))
        for moves in range(least, min(UNLIMITED, len(rates) - 1) + 1):
            rate = rates[moves]
            if not band[0] <= rate <= band[1]:
                continue
            cost = abs(rate - designed) * 100 + MOVE_WEIGHT * abs(moves - own_moves) + \
                SCALE_WEIGHT * abs(math.log(scale))
            if best is None or cost < best[0]:
                best = (cost, scale, moves, rate)
    return best


def closest_moves(level, amounts, rates_by_delta, designed):
    """The change of moves (-1, 0 or +1) whose measured rate is closest to the designed one, within
    the tap rule's moves and the clamp range; no change on a tie."""
    least = max(5, tap_moves(amounts))
    allowed = {d: r for d, r in rates_by_delta.items() if least <= int(level["Moves"]) + d <= UNLIMITED}
    return min(allowed, key=lambda d: (abs(allowed[d] - designed), abs(d))) if allowed else 0


def refine(args, config, chosen, ids, design, player, work):
    """Each level's moves one up or down where a fresh, larger sample says that is closer: a move
    shifts the rate by several points, and the fit saw one sample only."""
    rates = {level_id: {} for level_id in ids}
    for delta in (-1, 0, 1):
        trial = json.loads(json.dumps(config))
        for level in trial["Levels"]:
            if level.get("Lvl") in rates:
                level["Moves"] = int(level["Moves"]) + delta
        played = simulate(args.sim, trial, ids, player, 2 * args.playouts, args.seed + 1, args.jobs, work,
                          f"refine{delta}")
        for level_id, entry in played.items():
            rates[level_id][delta] = entry["players"][player]["pass_rate"]
    for level in chosen:
        level_id = level["Lvl"]
        delta = closest_moves(level, targets_of(config, level), rates[level_id], float(design[level_id]["pass"]))
        if delta:
            print(f"level {level_id}: moves {level['Moves']} -> {int(level['Moves']) + delta} "
                  f"({rates[level_id][0]:.1%} -> {rates[level_id][delta]:.1%})")
            level["Moves"] = int(level["Moves"]) + delta


def write_config(config, path):
    """The configuration in the shipped layout: one row per line."""
    def rows(name, items):
        body = ",\n".join("        " + json.dumps(item, ensure_ascii=False) for item in items)
        return f'    "{name}": [\n{body}\n    ]'
    parts = [rows(key, config[key]) for key in config if isinstance(config[key], list)]
    text = "{\n" + ",\n".join(parts) + "\n}\n"
    if path is None:
        sys.stdout.write(text)
        return
    temporary = Path(str(path) + ".tmp")
    temporary.write_text(text, encoding="utf-8")
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sim")
    parser.add_argument("--config", default=str(ROOT / "assets/Resources/LevelsConfig.json"))
    parser.add_argument("--curve", default=str(ROOT / "tools/sim/DesignedCurve.json"))
    parser.add_argument("--levels", default="", help="only these level ids (comma-separated)")
    parser.add_argument("--playouts", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1001)
    parser.add_argument("--jobs", type=int, default=0)
    parser.add_argument("--scales", default="0.5:2.5:0.05")
    parser.add_argument("--stars-only", action="store_true", help="keep moves and objectives, set the stars")
    parser.add_argument("--no-refine", action="store_true",
                        help="no second sample to move each level's moves one up or down")
    parser.add_argument("--derived-stars", default="1",
                        help="level ids that keep the derived star scale (comma-separated; default: 1, "
                             "whose scale the first-level tests rely on)")
    parser.add_argument("--dry-run", action="store_true", help="print the configuration instead")
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        fail(f"{args.sim} is not an executable")

    config = load(args.config)
    curve = load(args.curve)
    player = curve.get("player", "objective")
    if not isinstance(config.get("Levels"), list) or not config["Levels"]:
        fail(f"{args.config} holds no level rows")
    wanted = {int(i) for i in args.levels.split(",") if i.strip()} if args.levels else None
    chosen = [level for level in config["Levels"] if wanted is None or level.get("Lvl") in wanted]
    ids = [level["Lvl"] for level in chosen]
    tolerance = float(curve.get("tolerance", 0.05))
    design = {entry["Lvl"]: entry for entry in curve.get("levels", [])}
    missing = [i for i in ids if i not in design]
    if missing:
        fail(f"the curve has no designed rate for level(s) {', '.join(map(str, missing))}")
    try:
        start, stop, step = (float(v) for v in args.scales.split(":"))
    except ValueError:
        fail("--scales needs FROM:TO:STEP")
    scales = [round(start + i * step, 4) for i in range(int(round((stop - start) / step)) + 1)]

    work = tempfile.mkdtemp(prefix="retune-")
    base = {level["Lvl"]: targets_of(config, level) for level in chosen}
    unfit = []
    if not args.stars_only:
        curves = {level_id: {} for level_id in ids}
        for number, scale in enumerate(scales):
            trial = json.loads(json.dumps(config))
            for level in trial["Levels"]:
                if level.get("Lvl") in base:
                    row = dict(zip(KEYS, scaled(base[level["Lvl"]], scale)), Name=f"retune-{level['Lvl']}")
                    trial["Targets"].append(row)
                    level["TargetType"] = row["Name"]
                    level["Moves"] = UNLIMITED
            played = simulate(args.sim, trial, ids, player, args.playouts, args.seed, args.jobs, work,
                              f"scale-{scale}")
            for level_id, entry in played.items():
                curves[level_id][scale] = pass_by_moves(entry, player)
            print(f"retune: scale {scale} played ({number + 1} of {len(scales)})", file=sys.stderr)

        for level in chosen:
            level_id = level["Lvl"]
            designed = float(design[level_id]["pass"])
            band = (float(design[level_id].get("low", max(0.0, designed - tolerance))),
                    float(design[level_id].get("high", min(1.0, designed + tolerance))))
            fit = best_fit(level, base[level_id], curves[level_id], designed, band)
            if fit is None:
                unfit.append(level_id)
                print(f"level {level_id}: no scale and moves reach {designed:.0%} (band {band[0]:.0%} to "
                      f"{band[1]:.0%}) above the tap rule's moves; change its objectives or tile ids",
                      file=sys.stderr)
                continue
            _, scale, moves, rate = fit
            amounts = scaled(base[level_id], scale)
            print(f"level {level_id}: moves {level.get('Moves')} -> {moves}, objectives "
                  f"{base[level_id][:level['TilesAmount']]} -> {amounts[:level['TilesAmount']]}, "
                  f"{rate:.1%} for {designed:.0%}")
            level["Moves"] = moves
            # A row of its own, named after what it asks; levels that ask the same share one.
            name, suffix = row_name(amounts), 2
            candidate = name
            while True:
                existing = row_named(config["Targets"], candidate)
                if existing is None:
                    config["Targets"].append(dict(Name=candidate, **dict(zip(KEYS, amounts))))
                    break
                if [int(existing.get(key, 0)) for key in KEYS] == amounts:
                    break
                candidate, suffix = f"{name}{suffix}", suffix + 1
            level["TargetType"] = candidate

    if not args.stars_only and not args.no_refine:
        refine(args, config, chosen, ids, design, player, work)

    # Stars from the won runs of the levels as they are now.
    played = simulate(args.sim, config, ids, player, args.playouts, args.seed, args.jobs, work, "stars")
    derived = {int(i) for i in args.derived_stars.split(",") if i.strip()}
    for level in chosen:
        stars = played[level["Lvl"]]["players"][player]["suggested_stars"]
        if stars and level["Lvl"] not in derived:
            level["StarScores"] = stars
    write_config(config, None if args.dry_run else args.config)
    return 1 if unfit else 0


if __name__ == "__main__":
    sys.exit(main())
