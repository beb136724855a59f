#!/usr/bin/env bash
# Atomic count changes (lock-prefixed instructions executed in the simulator's own code) per objective
# playout, with a second, idle thread in the process: the standard library counts shared pointers
# with plain increments while a process has one thread and with atomic ones once it has two, as the
# simulator's workers do. Two callgrind runs of a fixed number of playouts (the same seeds first);
# the difference of their counts over the difference of their playouts.
#
#   bench/session/atomics.sh [SIM_BINARY] [LEVEL] [SHORT] [LONG]
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in valgrind objdump python3 cc; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: bash scripts/install-deps.sh installs it" >&2; exit 2; }
done
binary=$(realpath "${1:-build/release/tools/sim/tumbletap-sim}")
level=${2:-21}
short=${3:-20}
long=${4:-120}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cat >"$out/idle.c" <<'C'
#include <pthread.h>
#include <unistd.h>
static void* idle(void* unused) { (void)unused; for (;;) pause(); return 0; }
__attribute__((constructor)) static void start(void) { pthread_t t; pthread_create(&t, 0, idle, 0); pthread_detach(t); }
C
cc -O2 -shared -fPIC -o "$out/idle.so" "$out/idle.c" -lpthread
count() {
    LD_PRELOAD="$out/idle.so" valgrind --tool=callgrind --dump-instr=yes --compress-pos=no --compress-strings=no \
        --callgrind-out-file="$out/cg$1" "$binary" --level-id "$level" --player objective --playouts "$1" --seed 5 \
        --jobs 1 --out "$out/sim" --no-progress >/dev/null 2>&1
    objdump -d --no-show-raw-insn "$binary" | python3 -c '
import re, sys
locks = {int(m.group(1), 16) for m in re.finditer(r"^\s*([0-9a-f]+):\s+lock ", sys.stdin.read(), re.M)}
total, mine, call = 0, False, False
for line in open(sys.argv[1]):
    if line.startswith("ob="):
        mine = line.strip()[3:] == sys.argv[2]
    elif line.startswith("calls="):
        call = True  # the next cost line is that of the call, not of an instruction
    elif line.startswith("0x"):
        if call:
            call = False
            continue
        parts = line.split()
        if mine and int(parts[0], 16) in locks:
            total += int(parts[2])
print(total)
' "$out/cg$1" "$binary"
}
first=$(count "$short")
second=$(count "$long")
printf 'level %s, objective: %s atomic instructions a playout (playouts %s to %s)\n' "$level" \
    "$(( (second - first) / (long - short) ))" "$((short + 1))" "$long"
