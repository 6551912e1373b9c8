#!/usr/bin/env bash
# The game at the desktop's scale: on a 3840x2160 screen with STARHOLD_SCALE=2 it
# plays a 1920x1080 game drawn twice as large. The new galaxy is the one a
# 1920x1080 display gets, the capital's disc lies at twice its position, text
# is drawn at the screen's resolution, and clicks at the drawn places of the
# capital, a star in reach and the dispatch panel's controls send the fleet.
# A game made on the whole screen at scale 1, loaded at scale 2, is shown whole.
# Also: an unusable option is refused with the usage and status 2.
source "$(dirname "$0")/common.bash" "$@"
SCALE=2
LOGICAL_W=1920
LOGICAL_H=1080
PLAYER_COLOUR="65 105 225"

for args in "--scale 9" "--scale" "--scale two" "--fullscreen"; do
    status=0
    (cd "$WORK" && exec "$GAME" $args) >/dev/null 2>"$WORK/usage.txt" || status=$?
    [ "$status" = 2 ] || fail "starhold $args: status $status, not 2"
    grep -q '^usage: starhold \[--scale S\]' "$WORK/usage.txt" || fail "starhold $args: no usage"
done

# Retries a screen question until its answer passes a test: the game draws one
# frame per pass, and a 3840x2160 frame takes a while under Xvfb.
# Usage: settle TEST_FUNCTION screen_query ARGS...; leaves the answer in ANSWER.
settle() {
    local test=$1 deadline=$((SECONDS + 60))
    shift
    while [ $SECONDS -lt $deadline ]; do
        ANSWER=$(screen_query "$@" 2>/dev/null) || ANSWER=
        "$test" && return 0
        sleep 0.3
    done
    return 1
}

export STARHOLD_SCALE=$SCALE
start_xvfb 3840x2160
with_font
first_second=$(date +%s)
start_game
wait_for_game
save_now
last_second=$(date +%s)

# The same galaxy as a 1920x1080 game made in the same clock second.
seed=
for ((second = first_second; second <= last_second; second++)); do
    "$STARHOLD_SIM" --clock "$second" --display "${LOGICAL_W}x$LOGICAL_H" \
        --save "$WORK/logical.sav" || fail "the simulator wrote no save"
    if cmp -s "$WORK/game.sav" "$WORK/logical.sav"; then seed=$second; fi
done
[ -n "$seed" ] || fail "no ${LOGICAL_W}x$LOGICAL_H game of seconds $first_second..$last_second" \
    "matches the game's save"

capital=$(save_query capital 1)
capital_star=($(save_star "$capital")) # x y owner ships
disc_x=$(awk -v x="${capital_star[0]}" -v k=$SCALE 'BEGIN { printf "%d", k * x }')
disc_y=$(awk -v y="${capital_star[1]}" -v k=$SCALE 'BEGIN { printf "%d", k * y }')
xdotool mousemove 0 $((SCREEN_H - 1)) # no tooltip over the stars
players_colour() { [ "$ANSWER" = "$PLAYER_COLOUR" ]; }
settle players_colour colour "$disc_x" "$disc_y" ||
    fail "the capital at ${capital_star[0]},${capital_star[1]} is not drawn at $disc_x,$disc_y"

# The speed figure in the top-left corner, drawn from a font of twice the size:
# its fully inked pixels span 21 lines (8 at scale 1, where more of its edge is
# a blend).
figure=($(screen_query extent fafafa 0 0 99 59)) || fail "no speed figure"
text_height=$((figure[3] - figure[1] + 1))
[ "$text_height" -ge 20 ] && [ "$text_height" -le 24 ] ||
    fail "the speed figure is $text_height lines high"

source_at=($(save_query point "$capital" $LOGICAL_W $LOGICAL_H))
target=($(save_query dispatch_target $LOGICAL_W $LOGICAL_H)) # index x y
[ "${capital_star[3]}" -ge 37 ] || fail "the capital holds only ${capital_star[3]} ships"
click_at $((SCALE * source_at[0])) $((SCALE * source_at[1])) 1
click_at $((SCALE * target[1])) $((SCALE * target[2])) 1
# The panel where the game states it placed it (logical pixels), drawn there
# at twice its size.
wait_for_state '"screen":"dispatch"'
size=($(panel_geometry dispatch size))
panel_left=$((SCALE * $(state_field panelX)))
panel_top=$((SCALE * $(state_field panelY)))
panel_shown() {
    panel=($ANSWER) # left top right bottom, screen pixels
    [ ${#panel[@]} = 4 ] || return 1
    panel_w=$((panel[2] - panel[0] + 1))
    panel_h=$((panel[3] - panel[1] + 1))
    near "${panel[0]}" "$panel_left" && near "${panel[1]}" "$panel_top" &&
        near "$panel_w" $((SCALE * size[0])) && near "$panel_h" $((SCALE * size[1]))
}
# The frame the game drew may take a moment to reach the screen.
settle panel_shown box $((panel_left - 8)) $((panel_top - 8)) \
    $((panel_left + SCALE * size[0] + 8)) $((panel_top + SCALE * size[1] + 8)) ||
    fail "no dispatch panel of twice its size at $panel_left,$panel_top: '$ANSWER'"

# A control of the panel, clicked at its centre where it is drawn: the digits 3
# and 7 of the digit row, then Send.
click_control() {
    local at
    at=($(panel_control_centre dispatch "$@"))
    click_at $((panel_left + SCALE * at[0])) $((panel_top + SCALE * at[1])) 1
}
click_control digit 3
click_control digit 7
click_control send
quit_game

expect_only_fleet "$capital" "${capital_star[3]}" "${target[0]}" 37
[ "$(save_word tick)" = $NEW_GAME_TICK ] || fail "the game ran: tick $(save_word tick)"
# The galaxy of a 3840x2160 game on the 1920x1080 logical display: the map
# view scales it down just enough for it to fit (to about half), and the screen
# scale doubles that, so each capital lies at about its own position on the
# screen; unfitted it would lie at twice it, off the screen.
sim_save "${SCREEN_W}x$SCREEN_H" 1700000000
start_game
wait_for_game
xdotool mousemove 0 $((SCREEN_H - 1))
whole() { [ -n "$ANSWER" ] && awk -v k="$ANSWER" 'BEGIN { exit !(k >= 1 && k < 1.1) }'; }
settle whole view_scale "$WORK/game.sav" || fail "the saved galaxy is not shown whole: '$ANSWER'"
quit_game

echo "ok: at scale $SCALE on ${SCREEN_W}x$SCREEN_H the galaxy of a ${LOGICAL_W}x$LOGICAL_H game" \
    "(second $seed); speed figure $text_height lines high; dispatch panel ${panel[*]}" \
    "(${panel_w}x$panel_h); 37 ships sent from star $capital to star ${target[0]};" \
    "a ${SCREEN_W}x$SCREEN_H save shown at screen scale $ANSWER"
