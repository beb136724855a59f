#!/usr/bin/env bash
# Instructions per iteration of the game benchmarks' timed loops, counted by callgrind: repeatable
# where times are not (a shared machine). usage: bench/app/callgrind.sh [BUILD_DIR] (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bench=$build/bench/app/tumbletap_bench_game
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in IdleGameSceneFrame/0 IdleGameSceneFrame/1 MovingBoardFrame/0 MovingBoardFrame/1 HeadlessLevelByAutoTap; do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*Timed*' \
        "$bench" --benchmark_filter="^$name\$" --benchmark_min_time=0.05 >"$out/log" 2>/dev/null
    iterations=$(awk -v n="$name" '$1 == n { print $6 }' "$out/log")
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo "$name: $((total / iterations)) instructions per iteration ($iterations iterations)"
done
