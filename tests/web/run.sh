#!/usr/bin/env bash
# The browser build's tests, after the native ones (scripts/test.sh): builds the page, then
#  - the same game: the headless game under Node against the native one, line by line;
#  - the page on a phone: Debian's chromium plays it by touch (page.test.mjs).
# TUMBLETAP_NATIVE names the native executable to compare with (default build/asan/bin/tumbletap).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web.sh --build-only
node --test --test-concurrency=1 --test-reporter=spec tests/web/
