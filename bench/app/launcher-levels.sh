#!/usr/bin/env bash
# The headless launcher playing the shipped level 10 by the auto player to its end (the moves, then
# the lose check 2.5 s after the last one), one process per level, as
# `tumbletap --headless --level-id 10 --script` runs it for a player past the first level. Prints the
# processor time per level (user + system, process start included) and the levels per second of one
# core, and the same for a run that quits at once (the process start alone).
# usage: bench/app/launcher-levels.sh [BUILD_DIR] [RUNS]   (default build/release, 20)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-build/release}/bin/tumbletap
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo '[{"wait": 1.0}, {"button": "Start"}, {"autoTap": 200}, {"wait": 3.0}, {"quit": true}]' >"$work/level.json"
echo '[{"quit": true}]' >"$work/quit.json"

# One run of `script` on fresh saves of a player past the first level; its event lines in $work/out.
play() {
    rm -rf "$work/data" && mkdir "$work/data"
    echo '{"Level": 9, "LostLevel": -10, "Coins": 100, "MaxScore": 0}' >"$work/data/PlayerData"
    "$game" --headless --no-analytics --data-dir "$work/data" --seed 1 --level-id 10 --script "$1" \
        >"$work/out" 2>"$work/log"
}

TIMEFORMAT='%3U %3S'
measure() {
    local script=$1 total=0
    for ((i = 0; i < runs; i++)); do
        { time play "$script"; } 2>"$work/time"
        total=$(awk -v t="$total" '{ printf "%.4f", t + $1 + $2 }' "$work/time")
    done
    awk -v t="$total" -v n="$runs" 'BEGIN { printf "%.1f ms of processor time a run, %.0f runs a second per core\n", 1000 * t / n, n / t }'
}

play "$work/level.json" || { echo "the level run failed:" >&2; tail -5 "$work/log" >&2; exit 1; }
grep -qE '^(win|lose)$' "$work/out" || { echo "the level did not end" >&2; tail -5 "$work/out" >&2; exit 1; }
echo "level 10 by the auto player: $(measure "$work/level.json")"
echo "process start alone:         $(measure "$work/quit.json")"
