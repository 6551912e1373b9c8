#!/usr/bin/env bash
# What the game tells the player, as it states it: the pause sign shows while
# paused, over no star, and goes once the game runs; pointing at a fleet
# states its owner, ships and destination; S, L, N, D, M and C each give
# their notice.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
# A galaxy played a while, so that fleets fly; its replay beside it, as the
# game keeps one, so that no notice of a replay starting afresh shows.
"$STARHOLD_SIM" --clock 1700000000 --ticks 3000 --save "$WORK/game.sav" \
    --record "$WORK/game.replay" >/dev/null || fail "the simulator wrote no save"
start_game
wait_for_game

pause_sign='"text":"Paused: a right click on empty space runs the game"'
wait_for_state '"paused":true' "$pause_sign"
# The sign's box ("left top right bottom") holds no star's centre, nor comes near one.
sign_box=$(sed -E 's/.*"text":"Paused:[^"]*","box":\[([^]]*)\].*/\1/; s/,/ /g' "$WORK/state.json")
save_query stars | awk -v box="$sign_box" '
    BEGIN { split(box, b, " ") }
    $2 > b[1] - 8 && $2 < b[3] + 8 && $3 > b[2] - 8 && $3 < b[4] + 8 { print; bad = 1 }
    END { exit bad }' || fail "the pause sign ($sign_box) lies over a star"

# No star lies within 20 px of the bottom-left corner: a right click there is
# on empty space, which runs the game, and the sign goes with the pause.
xdotool mousemove 5 1075 click 3
wait_for_state '"paused":false'
[[ $(cat "$WORK/state.json") != *"$pause_sign"* ]] || fail "the pause sign stays while the game runs"
xdotool click 3
wait_for_state '"paused":true' "$pause_sign"

# S saves the paused world, so the save holds the fleets where they stand.
rm "$WORK/game.sav"
save_now
wait_for_state '"notice":"Game saved"'

# A fleet outside every star's square and clear of the other fleets, and the
# ships of the fleets flying with it: "x y owner ships destination".
read -r fleet_x fleet_y owner ships destination < <("$STARHOLD_SIM" --dump "$WORK/game.sav" | "$PYTHON" -c '
import json, sys
world = json.load(sys.stdin)
stars = world["stars"]
fleets = [f for f in world["fleets"] if f["slot"] <= world["fleet_high"] and f["owner"] != 0]
def clear(f):
    return all(abs(f["x"] - s["x"]) >= 24 or abs(f["y"] - s["y"]) >= 24 for s in stars) and all(
        (g["x"], g["y"]) == (f["x"], f["y"]) or abs(g["x"] - f["x"]) + abs(g["y"] - f["y"]) > 24
        for g in fleets)
for f in fleets:
    if clear(f):
        together = [g for g in fleets if (g["x"], g["y"], g["owner"], g["target_star"]) ==
                    (f["x"], f["y"], f["owner"], f["target_star"])]
        print(f["x"], f["y"], f["owner"], sum(g["ships"] for g in together), f["target_star"])
        break
') || true
[ -n "${destination:-}" ] || fail "no fleet flies clear of the stars and the other fleets"
xdotool mousemove "$fleet_x" "$fleet_y"
wait_for_state "\"owner\":$owner" "\"ships\":$ships" "\"destination\":$destination"
xdotool mousemove 5 1075
wait_for_state '"fleet":null'

# Each key that acts says so.
for key_and_notice in \
    'd|Autopilot on' \
    'd|Autopilot off' \
    'm|Sound off' \
    'm|Sound on' \
    'c|Colour-blind marks on' \
    'c|Colour-blind marks off' \
    'l|Saved game loaded' \
    'n|Game saved\nA new galaxy'; do
    xdotool key "${key_and_notice%%|*}"
    wait_for_state "\"notice\":\"${key_and_notice#*|}\""
done
# The new galaxy opens paused, and says so.
wait_for_state '"paused":true' "$pause_sign"
quit_game
echo "ok: the pause sign at $sign_box; fleet of $ships ships of empire $owner to star $destination"
