#!/usr/bin/env bash
# Installs what is missing for the page (scripts/install-deps.sh web), builds
# the web page into build-web/ and serves it on http://127.0.0.1:8000 (loopback
# only) until interrupted. The saved game lives in the browser's storage for
# that address.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh" web
cd "$repo"
cmake --preset web
cmake --build --preset web -j"$(nproc)"
echo "Starhold: open http://127.0.0.1:8000/ in a browser (Ctrl+C stops the server)"
# Python's server, with the types it may not know for the page's files.
exec python3 -c '
import functools, http.server, sys
handler = http.server.SimpleHTTPRequestHandler
handler.extensions_map.update({".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})
http.server.test(HandlerClass=functools.partial(handler, directory=sys.argv[1]), port=8000, bind="127.0.0.1")
' "$repo/build-web"
