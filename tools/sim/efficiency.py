#!/usr/bin/env python3
"""Shows that wins with more moves left score more: per level, from a simulator run's levels.json.

  tools/sim/efficiency.py LEVELS_JSON [--player NAME] [--markdown]

For each level, the won runs of the player (default: the designed player, `objective`) are split at
their median moves left: the mean score of the wins with fewer moves left against those with more,
and the least-squares slope of the score over the moves left (what a move left adds on average; the
finale turns each into a rocket). Exit status 1 when a level's slope is not above 0, 2 on bad input.
"""

import argparse
import json
import sys


def halves(by_left, wins):
    """Mean scores of the wins below and above the median moves left (ties go to neither half)."""
    runs = [(left, score) for left, (score, count) in enumerate(zip(by_left, wins)) for _ in range(count)]
    if not runs:
        return None, None
    runs.sort()
    median = runs[len(runs) // 2][0]
    low = [score for left, score in runs if left < median]
    high = [score for left, score in runs if left > median]
    mean = lambda values: sum(values) / len(values) if values else None
    return mean(low), mean(high)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("levels_json")
    parser.add_argument("--player", default="objective")
    parser.add_argument("--markdown", action="store_true", help="print the table as markdown")
    args = parser.parse_args()
    try:
        with open(args.levels_json, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as error:
        print(f"efficiency: cannot read {args.levels_json}: {error}", file=sys.stderr)
        return 2
    flat = []
    rows = []
    for level in data.get("levels", []):
        played = level.get("players", {}).get(args.player)
        if not played:
            continue
        slope = played.get("score_per_move_left")
        low, high = halves(played.get("win_score_by_moves_left", []), played.get("wins_by_moves_left", []))
        wins = played.get("wins", 0)
        if slope is None or slope <= 0:
            flat.append(level["Lvl"])
        fmt = lambda v, d=1: "-" if v is None else f"{v:.{d}f}"
        rows.append((level["Lvl"], wins, fmt(low), fmt(high), fmt(slope, 2)))
    if args.markdown:
        print("| Lvl | Wins | Mean score, fewer moves left | Mean score, more moves left | Points per move left |")
        print("|---:|---:|---:|---:|---:|")
        for row in rows:
            print("| " + " | ".join(str(v) for v in row) + " |")
    else:
        for row in rows:
            print("level {}: {} wins, mean score {} (fewer moves left) / {} (more), {} per move left".format(*row))
    if flat:
        print(f"efficiency: no gain from moves left on level(s) {', '.join(map(str, flat))}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
