#!/usr/bin/env bash
# Installs what is missing, builds the browser build of the game (build/web/page) and serves it on
# 127.0.0.1 (the address is printed; open it in a browser here; for a phone, serve build/web/page
# over HTTPS). Options: --port N (default 8080), --build-only (build, do not serve).
set -euo pipefail
cd "$(dirname "$0")/.."
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
        --port) port="$2"; shift 2 ;;
        --build-only) serve=0; shift ;;
        *) echo "usage: scripts/web.sh [--port N] [--build-only]" >&2; exit 2 ;;
    esac
done
bash scripts/install-web-deps.sh
export NODE_PATH=/usr/share/nodejs
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "${TUMBLETAP_JOBS:-$(nproc)}"
echo "The page is in build/web/page ($(cat build/web/page/build.txt))"
if [ "$serve" -eq 1 ]; then
    exec node scripts/web-serve.mjs build/web/page --port "$port"
fi
