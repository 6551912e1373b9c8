#!/usr/bin/env bash
# Installs what is missing for the desktop game alone (scripts/install-deps.sh
# play: no browser, Emscripten or npm package), makes the release build and
# starts it through the same launcher the installed game uses
# (build/launcher/starhold), which plays in the per-user folder
# $XDG_DATA_HOME/starhold holding the font and "game.sav", so a saved game
# survives rebuilds and fresh checkouts.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh" play
cd "$repo"
cmake --preset release
cmake --build --preset release -j"$(nproc)"
exec "$repo/build/launcher/starhold"
