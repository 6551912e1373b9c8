#!/usr/bin/env bash
# Makes docs/screenshot.png: starts the game under Xvfb in a fresh folder,
# resumes it until the world has run the given number of ticks, then picks the player's capital as a source and points
# at its nearest star, so the picture shows the range line and a tooltip.
# With MARKS=1 the colour-blind marks are on (docs/screenshot-marks.png).
# Usage: [MARKS=1] scripts/screenshot.sh [game binary] [ticks of play] [output PNG]
# (default game: the release build's, built here; the simulator is the one
# beside the game, or STARHOLD_SIM)
set -euo pipefail
source "$(dirname "$0")/release-game.bash" "${1:-}"
ticks="${2:-3000}"
output="$(realpath -m "${3:-$repo/docs/screenshot.png}")"
source "$repo/tests/e2e/common.bash" "$game" "$repo/assets/DejaVuSans.ttf"
start_xvfb
with_font
[ "${MARKS:-0}" != 1 ] || echo marks=1 >>"$SETTINGS_FILE"

# Save at once to read where the stars are.
start_game
wait_for_game
save_now
save_query stars >"$WORK/stars.txt"
read -r sol_x sol_y near_x near_y < <(awk '
    { x[NR] = $2; y[NR] = $3; owner[NR] = $4 }
    END {
        for (i = 1; i <= NR; i++) if (owner[i] == 1) s = i
        best = -1
        for (i = 1; i <= NR; i++) {
            if (i == s) continue
            d = (x[i] - x[s]) ^ 2 + (y[i] - y[s]) ^ 2
            if (best < 0 || d < best) { best = d; n = i }
        }
        printf "%d %d %d %d\n", x[s], y[s], x[n], y[n]
    }' "$WORK/stars.txt")

# Resume with a right click on empty space (no star lies near the corner).
xdotool mousemove 5 1075
sleep 0.2
xdotool click 3
# Key S saves without stopping the game; the saved tick tells how far it got.
while [ "$(save_word tick)" -lt $((10000 + ticks)) ]; do
    sleep 2
    xdotool key s
    sleep 0.5
done
xdotool mousemove "$sol_x" "$sol_y"
sleep 0.2
xdotool click 1
sleep 0.2
xdotool mousemove "$near_x" "$near_y"
sleep 0.5
mkdir -p "$(dirname "$output")"
import -silent -window root "$output"
xdotool key Escape
wait_for_exit
echo "tick $(save_word tick): $output"
