#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and plays the example scenario.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tumbletap-scenario
./build/release/tools/scenario/tumbletap-scenario "${1:-examples/first-move.json}"
