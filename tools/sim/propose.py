#!/usr/bin/env python3
"""Proposes level rows for their designed pass rates by searching with the simulator.

  tools/sim/propose.py SIM --plan FILE [--config FILE] [--curve FILE] [--playouts N] [--seed S]
                           [--jobs J] [--scales FROM:TO:STEP] [--dry-run]

SIM is a built tumbletap-sim. The plan names each new level (its `Lvl`, `Pack` and the moves it
should be near) and the variants it may take: board size and shape, number of tile ids, the ids
with objectives and their base amount, the spawn row. New spawn rows come with the plan
("TileDistribution"). Every variant of every level is played at once by the curve's player with
moves without limit, for each scale of the objective amounts; the wins by moves used give the pass
rate of every move limit. Each level then takes the variant, scale and moves that come closest to
its designed rate (from the curve), near the plan's moves and the base amounts, never below the
moves the tap rule needs. The rows are appended to the configuration in the plan's order (or
printed with --dry-run) with the objective rows they name; their star scores come next, from
`retune.py --stars-only --levels ...`. The designer keeps the final say: edit the rows, run
`retune.py` on them, check them with `tumbletap-sim --check`.

Exit status: 0 done, 1 a level had no variant in its band (it is left out and named), 2 bad usage.
"""

import argparse
import json
import os
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import retune  # noqa: E402  (the same fitting, on other rows)

# Where the variants are numbered while they are played; no shipped level uses these ids.
TRIAL_IDS = 100000


def variant_row(level, variant, number):
    amounts = [0] * 6
    for tile_id in variant["Objectives"]:
        amounts[tile_id] = int(variant["Amount"])
    row = {
        "Lvl": TRIAL_IDS + number,
        "Pack": level["Pack"],
        "Rows": variant["Rows"],
        "Columns": variant["Columns"],
        "GridShape": variant.get("GridShape", 0),
        "TilesAmount": variant["TilesAmount"],
        "Moves": retune.UNLIMITED,
        "TargetType": f"propose-{number}",
        "SpawnDistribution": variant.get("SpawnDistribution", "Even"),
    }
    return row, amounts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sim")
    parser.add_argument("--plan", required=True)
    parser.add_argument("--config", default=str(retune.ROOT / "assets/Resources/LevelsConfig.json"))
    parser.add_argument("--curve", default=str(retune.ROOT / "tools/sim/DesignedCurve.json"))
    parser.add_argument("--playouts", type=int, default=400)
    parser.add_argument("--seed", type=int, default=2001)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--scales", default="0.6:2.0:0.1")
    parser.add_argument("--dry-run", action="store_true", help="print the configuration instead")
    args = parser.parse_args()
    if not os.access(args.sim, os.X_OK):
        retune.fail(f"{args.sim} is not an executable")
    config = retune.load(args.config)
    plan = retune.load(args.plan)
    curve = retune.load(args.curve)
    player = curve.get("player", "objective")
    tolerance = float(curve.get("tolerance", 0.05))
    design = {entry["Lvl"]: entry for entry in curve.get("levels", [])}
    existing = {level["Lvl"] for level in config.get("Levels", [])}
    levels = plan.get("levels", [])
    for level in levels:
        if level.get("Lvl") in existing:
            retune.fail(f"level {level.get('Lvl')} is in the configuration already")
        if level.get("Lvl") not in design:
            retune.fail(f"the curve has no designed rate for level {level.get('Lvl')}")
        if not level.get("variants"):
            retune.fail(f"level {level.get('Lvl')} has no variants")
    for row in plan.get("TileDistribution", []):
        if retune.row_named(config["TileDistribution"], row["Name"]) is None:
            config["TileDistribution"].append(row)
    try:
        start, stop, step = (float(v) for v in args.scales.split(":"))
    except ValueError:
        retune.fail("--scales needs FROM:TO:STEP")
    scales = [round(start + i * step, 4) for i in range(int(round((stop - start) / step)) + 1)]

    # Every variant as a trial row of its own.
    trials, owner = [], {}
    for level in levels:
        for variant in level["variants"]:
            row, amounts = variant_row(level, variant, len(trials))
            owner[row["Lvl"]] = (level, variant, amounts)
            trials.append(row)
    ids = [row["Lvl"] for row in trials]
    work = tempfile.mkdtemp(prefix="propose-")
    curves = {trial_id: {} for trial_id in ids}
    for number, scale in enumerate(scales):
        trial = json.loads(json.dumps(config))
        trial["Levels"] = []
        for row in trials:
            _, _, amounts = owner[row["Lvl"]]
            trial["Targets"].append(dict(zip(retune.KEYS, retune.scaled(amounts, scale)), Name=row["TargetType"]))
            trial["Levels"].append(row)
        played = retune.simulate(args.sim, trial, ids, player, args.playouts, args.seed, args.jobs, work,
                                 f"scale-{scale}")
        for trial_id, entry in played.items():
            curves[trial_id][scale] = retune.pass_by_moves(entry, player)
        print(f"propose: scale {scale} played ({number + 1} of {len(scales)})", file=sys.stderr)

    unfit = []
    for level in levels:
        level_id = level["Lvl"]
        designed = float(design[level_id]["pass"])
        band = (float(design[level_id].get("low", max(0.0, designed - tolerance))),
                float(design[level_id].get("high", min(1.0, designed + tolerance))))
        best = None
        for trial_id, (owning, variant, amounts) in owner.items():
            if owning is not level:
                continue
            fit = retune.best_fit({"Moves": level.get("Moves", 25)}, amounts, curves[trial_id], designed, band)
            if fit and (best is None or fit[0] < best[0][0]):
                best = (fit, variant, amounts)
        if best is None:
            unfit.append(level_id)
            print(f"level {level_id}: no variant reaches {designed:.0%}", file=sys.stderr)
            continue
        (_, scale, moves, rate), variant, amounts = best
        amounts = retune.scaled(amounts, scale)
        name, suffix = retune.row_name(amounts), 2
        candidate = name
        while True:
            found = retune.row_named(config["Targets"], candidate)
            if found is None:
                config["Targets"].append(dict(Name=candidate, **dict(zip(retune.KEYS, amounts))))
                break
            if [int(found.get(key, 0)) for key in retune.KEYS] == amounts:
                break
            candidate, suffix = f"{name}{suffix}", suffix + 1
        config["Levels"].append({
            "Lvl": level_id, "Pack": level["Pack"], "Rows": variant["Rows"], "Columns": variant["Columns"],
            "GridShape": variant.get("GridShape", 0), "TilesAmount": variant["TilesAmount"], "Moves": moves,
            "TargetType": candidate, "SpawnDistribution": variant.get("SpawnDistribution", "Even"),
        })
        print(f"level {level_id}: {variant['Rows']}x{variant['Columns']} shape {variant.get('GridShape', 0)}, "
              f"{variant['TilesAmount']} ids, {candidate}, {variant.get('SpawnDistribution', 'Even')}, "
              f"{moves} moves: {rate:.1%} for {designed:.0%}")
    retune.write_config(config, None if args.dry_run else args.config)
    return 1 if unfit else 0


if __name__ == "__main__":
    sys.exit(main())
