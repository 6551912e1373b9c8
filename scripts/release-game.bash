# Sourced by the screenshot scripts: sets `game` to the game binary given ($1),
# or to the release build's, made here, and exports STARHOLD_SIM, the
# simulator beside it (a build's programs lie side by side) unless set.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ -n "${1:-}" ]; then
    game=$1
else
    (cd "$repo" && cmake --preset release && cmake --build --preset release -j"$(nproc)" \
        --target starhold starhold-sim) >/dev/null
    game=$repo/build/starhold
fi
export STARHOLD_SIM="${STARHOLD_SIM:-$(dirname "$(realpath "$game")")/starhold-sim}"
