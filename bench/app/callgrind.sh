#!/usr/bin/env bash
# Instructions per iteration of the game benchmarks' timed loops, counted by callgrind: repeatable
# where times are not (a shared machine). usage: bench/app/callgrind.sh [BUILD_DIR] (default build/release)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
bench=$build/bench/app/tumbletap_bench_game
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A fixed number of iterations a benchmark, so the count divides exactly (no trial runs counted).
iterations=200
for name in IdleGameSceneFrame/0 IdleGameSceneFrame/1 MovingBoardFrame/0 MovingBoardFrame/1 HeadlessLevelByAutoTap; do
    runs=$iterations
    [ "$name" = HeadlessLevelByAutoTap ] && runs=3
    TUMBLETAP_BENCH_ITERATIONS=$runs valgrind --tool=callgrind --callgrind-out-file="$out/cg" \
        --toggle-collect='*Timed*' "$bench" --benchmark_filter="^$name(/iterations:[0-9]+)?\$" >"$out/log" 2>/dev/null
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo "$name: $((total / runs)) instructions per iteration ($runs iterations)"
done
