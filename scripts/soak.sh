#!/usr/bin/env bash
# Soak: plays LEVELS levels (default 2000) in one headless run of the game built with AddressSanitizer
# and UndefinedBehaviorSanitizer, the board checked after every move (--check-board), and prints the
# resident memory as it goes. Fails on a board fault, a sanitizer report or a run that does not end.
#   bash scripts/soak.sh [LEVELS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-2000}"
seed="${2:-1}"
every=10  # seconds between two memory samples

bash scripts/install-deps.sh
cmake --preset asan
cmake --build --preset asan -j "$(nproc)" --target tumbletap

work="$(mktemp -d "${TMPDIR:-/tmp}/tumbletap-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# From the menu: each level started, played by the simple player, then on to the next one (after a
# win) or the same one again (after a loss).
python3 - "$levels" >"$work/script.json" <<'PY'
import json, sys
level = [{"wait": 0.6}, {"button": "Start"}, {"autoTap": 200}, {"wait": 3}, {"button": "Next"}, {"button": "Restart"}]
print(json.dumps([{"wait": 0.5}, {"button": "Play"}] + level * int(sys.argv[1]) + [{"quit": True}]))
PY

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build/asan/bin/tumbletap --headless --no-analytics --check-board --scene menu --seed "$seed" \
    --data-dir "$work/data" --script "$work/script.json" >"$work/events" 2>"$work/log" &
pid=$!
start=$(date +%s)
played() { grep -cE '^(win|lose)$' "$work/events" || true; }
rss() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || echo "-"; }
printf '%8s %8s %10s\n' "seconds" "levels" "RSS (MB)"
first_rss=""
last_rss=""
while kill -0 "$pid" 2>/dev/null; do
    now=$(rss)
    if [ "$now" != "-" ]; then
        first_rss="${first_rss:-$now}"
        last_rss="$now"
        printf '%8d %8d %10s\n' "$(($(date +%s) - start))" "$(played)" "$now"
    fi
    sleep "$every"
done
status=0
wait "$pid" || status=$?
faults=$(grep -c '^board-check FAILED' "$work/events" || true)
echo "levels played: $(played) in $(($(date +%s) - start)) s; resident memory ${first_rss} MB at the first sample, ${last_rss} MB at the last"
grep -E '^Board checks' "$work/log" || true
if [ "$status" -ne 0 ] || [ "$faults" -ne 0 ]; then
    echo "FAILED: exit status $status, $faults board faults; the end of the log:"
    grep -E 'board-check FAILED' "$work/events" | head -20 || true
    tail -40 "$work/log"
    exit 1
fi
