#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game in its window.
# Extra arguments go to the game (see `tumbletap --help`), e.g. --headless --script examples/win.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tumbletap tumbletap-scenario
exec ./build/release/bin/tumbletap "$@"
