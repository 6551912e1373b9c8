#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the game in a
# per-user folder holding the font and "game.sav", so a saved game survives
# rebuilds and fresh checkouts.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$repo/build" -DCMAKE_BUILD_TYPE=Release -DSTARHOLD_SANITIZE=OFF
cmake --build "$repo/build" -j"$(nproc)"

data_home="${XDG_DATA_HOME:-}"
case "$data_home" in
/*) ;;                                  # only an absolute path counts
*) data_home="$HOME/.local/share" ;;
esac
folder="$data_home/starhold"
mkdir -p "$folder"
[ -f "$folder/DejaVuSans.ttf" ] || cp "$repo/assets/DejaVuSans.ttf" "$folder/"
cd "$folder"
exec "$repo/build/starhold"
