#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three ways: with AddressSanitizer and
# UndefinedBehaviorSanitizer, as a Release build (timing-dependent faults show in one and not the
# other), and the fuzz targets (clang and libFuzzer) for a short fixed number of runs each; then
# builds the browser build and runs its tests (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# TUMBLETAP_JOBS caps the parallel build and test jobs on a shared machine (default: every core).
jobs="${TUMBLETAP_JOBS:-$(nproc)}"

cmake --preset asan
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

cmake --preset release
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs"
ctest --preset fuzz -j "$jobs"

# The browser build: the same game under Node, then the page in a phone-sized chromium.
bash tests/web/run.sh
