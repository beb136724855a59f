#!/usr/bin/env bash
# Builds the page and measures its frames and memory while levels are played (bench/web/frames.mjs).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only >/dev/null
node bench/web/frames.mjs "$@"
