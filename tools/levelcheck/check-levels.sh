#!/usr/bin/env bash
# Plays every level of the shipped levels configuration headless in the game with a move player
# (blast rule; the objective player unless --player names another) over several seeds, prints one
# line per level and writes the results table of docs/levels.md between its marker comments. It
# builds nothing itself.
#
#   tools/levelcheck/check-levels.sh BUILD/bin/tumbletap [options]
#
# Options:
#   --player NAME    the launcher's move player: random, largest, objective, lookahead or search
#                    (default objective)
#   --seeds N        runs per level, seeds FIRST .. FIRST+N-1 (default 5)
#   --first-seed S   the first seed (default 1)
#   --jobs J         runs at the same time (default: the number of processors)
#   --timeout SEC    wall-clock limit of one run (default 60)
#   --assets DIR     assets folder to play (default: the project's assets)
#   --doc FILE       the Markdown file to update (default: the project's docs/levels.md)
#   --no-doc         print the results only
#   --levels IDS     only these level ids (comma-separated; implies --no-doc)
#   --keep-logs DIR  keep the event and log lines of every run that was not won in DIR
#
# Exit status: 0 when every checked level was won at least once, 1 when one was never won, 2 on
# bad usage or unreadable data.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"

usage() {
    # The comment block at the top of this file.
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
    exit 2
}

[ $# -ge 1 ] || usage
case "$1" in -h | --help) usage ;; esac
exe="$1"
shift
player=objective
seeds=5
firstSeed=1
jobs="$(nproc 2>/dev/null || echo 4)"
timeoutSeconds=60
assets="$root/assets"
doc="$root/docs/levels.md"
writeDoc=1
only=""
keep=""

number() {
    if ! [[ "$2" =~ ^[0-9]+$ ]] || [ "$2" -lt "$3" ]; then
        echo "check-levels: $1 needs a whole number of at least $3" >&2
        exit 2
    fi
}
while [ $# -gt 0 ]; do
    case "$1" in
        --player) player="${2:?--player needs a name}"; shift 2 ;;
        --seeds) number "$1" "${2:-}" 1; seeds="$2"; shift 2 ;;
        --first-seed) number "$1" "${2:-}" 0; firstSeed="$2"; shift 2 ;;
        --jobs) number "$1" "${2:-}" 1; jobs="$2"; shift 2 ;;
        --timeout) number "$1" "${2:-}" 1; timeoutSeconds="$2"; shift 2 ;;
        --assets) assets="${2:?--assets needs a folder}"; shift 2 ;;
        --doc) doc="${2:?--doc needs a file}"; shift 2 ;;
        --no-doc) writeDoc=0; shift ;;
        --levels) only="${2:?--levels needs level ids}"; writeDoc=0; shift 2 ;;
        --keep-logs) keep="${2:?--keep-logs needs a folder}"; shift 2 ;;
        -h | --help) usage ;;
        *) echo "check-levels: unknown option $1" >&2; usage ;;
    esac
done

[ -x "$exe" ] || { echo "check-levels: $exe is not an executable" >&2; exit 2; }
exe="$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")"
[ -f "$assets/Resources/LevelsConfig.json" ] || { echo "check-levels: no $assets/Resources/LevelsConfig.json" >&2; exit 2; }
assets="$(cd "$assets" && pwd)"
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    keep="$(cd "$keep" && pwd)"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/levelcheck-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# Stopped by hand: stop the runs still going too.
trap 'trap - INT TERM; kill $(jobs -p) 2>/dev/null; wait; exit 130' INT TERM

# One line per level row: index, id, moves (clamped like the game does), objectives as "id:amount".
python3 "$here/levelrows.py" rows "$assets" "$only" >"$work/levels.tsv" || exit 2
[ -s "$work/levels.tsv" ] || { echo "check-levels: no level to check" >&2; exit 2; }

# Plays one level with one seed and writes "index seed result movesLeft" to the results folder.
play() {
    local index="$1" id="$2" moves="$3" seed="$4"
    local run="$work/run-$index-$seed"
    mkdir -p "$run/data"
    # Index 0 is a new player's first level, tutorial included; any later row is played by a player
    # who has got that far.
    if [ "$index" -gt 0 ]; then
        printf '{"Level": %d, "LostLevel": -10, "Coins": 100, "MaxScore": 0}\n' "$index" >"$run/data/PlayerData"
    fi
    # Press Start on the target preview, play out every move, give the last checks time, quit.
    printf '[{"wait": 1}, {"button": "Start"}, {"autoTap": %d}, {"wait": 6}, {"quit": true}]\n' \
        "$((moves + 5))" >"$run/script.json"
    local status=0
    TUMBLETAP_ASSETS="$assets" timeout --kill-after=5 "$timeoutSeconds" "$exe" --headless --no-analytics \
        --player "$player" --seed "$seed" --data-dir "$run/data" --level-id "$id" --script "$run/script.json" \
        >"$run/events.txt" 2>"$run/log.txt" || status=$?
    local result
    result="$(awk -v status="$status" '
        /^moves / { left = $2; shakes = 0 }
        /^shake / { ++shakes }
        /^win$/ { if (!done) { print "won", left + 0; done = 1 } }
        /^lose$/ { if (!done) { print "lost", left + 0; done = 1 } }
        END {
            if (done) exit
            # The last tap only shook a tile and no move followed: the auto player found no move.
            if (status == 124 || status == 137) print "timeout", left + 0
            else if (shakes > 0) print "stuck", left + 0
            else print "unfinished", left + 0
        }
    ' "$run/events.txt")"
    echo "$index $seed $result" >"$work/result-$index-$seed"
    if [ -n "$keep" ] && [ "${result%% *}" != won ]; then
        cp "$run/events.txt" "$keep/level-$id-seed-$seed.events"
        cp "$run/log.txt" "$keep/level-$id-seed-$seed.log"
    fi
    rm -rf "$run"
}

running=0
while IFS=$'\t' read -r index id moves _; do
    for ((seed = firstSeed; seed < firstSeed + seeds; ++seed)); do
        play "$index" "$id" "$moves" "$seed" &
        running=$((running + 1))
        if [ "$running" -ge "$jobs" ]; then
            wait -n || true
            running=$((running - 1))
        fi
    done
done <"$work/levels.tsv"
wait

cat "$work"/result-* >"$work/results.txt"
tableArgs=("$work/levels.tsv" "$work/results.txt" "$seeds")
if [ "$writeDoc" -eq 1 ]; then
    tableArgs+=("$doc")
fi
python3 "$here/levelrows.py" table "${tableArgs[@]}"
