#!/usr/bin/env bash
# Instructions a playout of Playout/objective (or the benchmark named), counted by callgrind over the
# whole binary: two runs of a fixed number of playouts (the same seeds first), the difference of their
# totals over the difference of their playouts, so the start-up and the reading are left out.
#
#   bench/session/instructions.sh [BENCHMARK_BINARY] [NAME] [SHORT] [LONG]
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in valgrind callgrind_annotate; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh installs it" >&2; exit 2; }
done
binary=${1:-build/release/bench/session/tumbletap_bench_session}
name=${2:-Playout/objective}
short=${3:-10}
long=${4:-60}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
total() {
    TUMBLETAP_BENCH_ITERATIONS=$1 valgrind --tool=callgrind --callgrind-out-file="$out/cg$1" \
        "$binary" --benchmark_filter="^${name}(/iterations:[0-9]+)?\$" >/dev/null 2>&1
    callgrind_annotate "$out/cg$1" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
first=$(total "$short")
second=$(total "$long")
printf '%s: %s instructions a playout (playouts %s to %s)\n' "$name" \
    "$(( (second - first) / (long - short) ))" "$((short + 1))" "$long"
