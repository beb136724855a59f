#!/usr/bin/env bash
# Instructions per timed call of the board benchmarks, counted by callgrind: repeatable where wall
# times are not. Only the benchmark's timed call is counted (the TimeOnce wrapper: the call itself
# plus two clock reads, about 35 instructions).
#
#   bench/board/instructions.sh [BENCHMARK_BINARY] [NAME...]
#
# NAME is a benchmark name as the binary prints it without "/manual_time" (FirstBoard/10, BlastTap);
# without names, every board benchmark. MIN_TIME (default 0.2) is the benchmark's minimum time
# under valgrind, which runs some fifty times slower.
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in valgrind callgrind_annotate python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh installs it" >&2; exit 2; }
done
binary=${1:-build/release/bench/board/tumbletap_bench_board}
shift || true
names=("$@")
min_time=${MIN_TIME:-0.2}
if [ ${#names[@]} -eq 0 ]; then
    mapfile -t names < <("$binary" --benchmark_list_tests | sed 's|/manual_time$||')
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-24s %14s %8s\n' benchmark instructions calls
for name in "${names[@]}"; do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*TimeOnce*' \
        "$binary" --benchmark_filter="^${name}/manual_time\$" --benchmark_min_time="$min_time" >/dev/null 2>&1
    # The callers of TimeOnce, each with the instructions of its calls and their number.
    callgrind_annotate --tree=caller --threshold=100 "$out/cg" 2>/dev/null | python3 -c '
import re, sys
lines = sys.stdin.read().splitlines()
total = calls = 0
for i, line in enumerate(lines):
    if re.match(r"\s*[\d,]+ .*\*  .*TimeOnce", line):
        j = i - 1
        while j >= 0 and "<" in lines[j]:
            m = re.match(r"\s*([\d,]+) .*\(([\d,]+)x\)", lines[j])
            if m:
                total += int(m.group(1).replace(",", ""))
                calls += int(m.group(2).replace(",", ""))
            j -= 1
print(f"{sys.argv[1]:<24} {total / max(calls, 1):14,.0f} {calls:8}")
' "$name"
done
