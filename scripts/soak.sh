#!/usr/bin/env bash
# Soak: plays LEVELS levels (default 2000) in one headless run of the game built with AddressSanitizer
# and UndefinedBehaviorSanitizer, the board checked after every move (--check-board), and prints the
# resident memory as it goes. Fails on a board fault, a sanitizer report or a run that does not end.
# The sanitizer keeps only 16 MB of freed memory back for its use-after-free checks (256 MB by default),
# so what grows is the game's own. TUMBLETAP_SOAK_PRESET=release plays the Release build instead, for
# the memory of the game as shipped.
# A scripted headless run has no limit of game time: it plays as many levels as asked.
#   bash scripts/soak.sh [LEVELS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-2000}"
seed="${2:-1}"
preset="${TUMBLETAP_SOAK_PRESET:-asan}"
every=5  # seconds between two memory samples

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j "${TUMBLETAP_JOBS:-$(nproc)}" --target tumbletap

work="$(mktemp -d "${TMPDIR:-/tmp}/tumbletap-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# From the menu: each level started, played by the simple player, then on to the next one (after a
# win) or the same one again (after a loss).
python3 - "$levels" >"$work/script.json" <<'PY'
import json, sys
level = [{"wait": 0.6}, {"button": "Start"}, {"autoTap": 200}, {"wait": 3}, {"button": "Next"}, {"button": "Restart"}]
print(json.dumps([{"wait": 0.5}, {"button": "Play"}] + level * int(sys.argv[1]) + [{"quit": True}]))
PY

ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/$preset/bin/tumbletap" --headless --no-analytics --check-board --scene menu --seed "$seed" \
    --data-dir "$work/data" --script "$work/script.json" >"$work/events" 2>"$work/log" &
pid=$!
start=$(date +%s)
played() { grep -cE '^(win|lose)$' "$work/events" || true; }
field() { awk -v key="$1:" '$1 == key {printf "%.1f", $2 / 1024}' "/proc/$pid/status" 2>/dev/null || true; }
# The first sample once the menu is up (the start-up itself is not the figure), then every few seconds
# and once more as the script quits; the peak as the system counted it.
until grep -q '^scene 1$' "$work/events" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do
    sleep 0.2
done
printf '%8s %8s %10s\n' "seconds" "levels" "RSS (MB)"
first_rss=""
last_rss=""
peak_rss=""
sample() {
    local now
    now=$(field VmRSS)
    if [ -n "$now" ]; then
        first_rss="${first_rss:-$now}"
        last_rss="$now"
        peak_rss="$(field VmHWM)"
        printf '%8d %8d %10s\n' "$(($(date +%s) - start))" "$(played)" "$now"
    fi
}
while kill -0 "$pid" 2>/dev/null; do
    sample
    for _ in $(seq $((every * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        # The last sample: the script has played its levels and is about to quit.
        if [ "$(played)" -ge "$levels" ]; then
            sample
            break 2
        fi
        sleep 0.1
    done
done
status=0
wait "$pid" || status=$?
faults=$(grep -c '^board-check FAILED' "$work/events" || true)
echo "levels played: $(played) in $(($(date +%s) - start)) s; resident memory ${first_rss} MB at the menu," \
    "${last_rss} MB after the last level, ${peak_rss} MB at the peak"
grep -E '^Board checks' "$work/log" || true
# Fewer levels than asked (a run that stopped early) is a failure, not a figure.
if [ "$status" -ne 0 ] || [ "$faults" -ne 0 ] || [ "$(played)" -lt "$levels" ]; then
    echo "FAILED: exit status $status, $faults board faults, $(played) of $levels levels; the end of the log:"
    grep -E 'board-check FAILED' "$work/events" | head -20 || true
    tail -40 "$work/log"
    exit 1
fi
