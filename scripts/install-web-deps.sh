#!/usr/bin/env bash
# Installs what the browser build and its tests need besides scripts/install-deps.sh: Debian's
# emscripten and node-acorn (its optimiser), lame (the page's sounds as MP3) and rsvg-convert (its
# icons), Node.js with npm, and Debian's chromium for the browser test; then playwright-core from npm
# into tests/web/node_modules (no browser is downloaded: the tests drive the chromium installed here).
# Idempotent: does nothing when everything is there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

packages=(emscripten node-acorn lame librsvg2-bin chromium)
# A Node.js from elsewhere (it brings its own npm) stays; Debian's is installed only when there is none.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

source scripts/apt-packages.sh
install_missing "${packages[@]}"

# The version tests/web/package.json pins (the last that runs on Debian 12's Node.js 18), from its lock.
wanted=$(node -p "require('./tests/web/package.json').dependencies['playwright-core']")
installed=$(node -p "try { require('./tests/web/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$wanted" != "$installed" ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
