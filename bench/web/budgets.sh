#!/usr/bin/env bash
# Builds the page and measures its budgets in chromium (bench/web/budgets.mjs says what and how).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only >/dev/null
node bench/web/budgets.mjs "$@"
