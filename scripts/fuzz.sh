#!/usr/bin/env bash
# Fuzzes every reader of outside data for longer than CI does: builds the fuzz targets (clang,
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer), then runs each one for SECONDS
# (default 300), all at once, from the seed corpus, the inputs found before and the public JSON
# parser corpus when it is there. A crashing input is kept in build/fuzz/fuzz-work/NAME/artifacts/.
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     e.g. bash scripts/fuzz.sh 600 levels_config saves
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

seconds="${1:-300}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(levels_config saves config_assets scenario_file level_link studio_import launcher_script)
fi

cmake --preset fuzz
cmake --build --preset fuzz -j "${TUMBLETAP_JOBS:-$(nproc)}"

json_corpus=../shared/testdata/jsontestsuite/test_parsing
pids=()
for name in "${targets[@]}"; do
    work="build/fuzz/fuzz-work/$name"
    mkdir -p "$work/corpus" "$work/artifacts"
    extra=()
    if [ -d "$json_corpus" ] && [ "$name" != saves ]; then
        extra+=("$json_corpus")
    fi
    echo "fuzzing $name for $seconds s (log: $work/fuzz.log)"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build/fuzz/tests/fuzz/tumbletap_fuzz_$name" -max_total_time="$seconds" -max_len=65536 \
        -rss_limit_mb=2048 -timeout=20 -dict=tests/fuzz/tumbletap.dict -artifact_prefix="$work/artifacts/" \
        "$work/corpus" "tests/fuzz/corpus/$name" "${extra[@]}" >"$work/fuzz.log" 2>&1 &
    pids+=("$!")
done

status=0
for i in "${!pids[@]}"; do
    name="${targets[$i]}"
    if wait "${pids[$i]}"; then
        echo "$name: $(grep -E '^(Done|#[0-9]+.*DONE)' "build/fuzz/fuzz-work/$name/fuzz.log" | tail -1)"
    else
        echo "$name: FAILED, see build/fuzz/fuzz-work/$name/fuzz.log and its artifacts"
        status=1
    fi
done
exit $status
