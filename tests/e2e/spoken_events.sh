#!/usr/bin/env bash
# Plays by ear: every step is checked only by what the game says (the texts it
# writes to STARHOLD_SPOKEN_FILE, as speech-dispatcher would speak them). The
# game is started, the capital and a star in its reach are picked and read
# out, 90 ships sent take the star, I reads the summary, S says the save; the
# save then holds the star. With speech=1 and no speech service the game plays
# on silent and says so once on the error stream.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
wait_to_hear 0 "Game saved" # start_paused_game's S
capital=$CAPITAL
source_at=($CAPITAL_AT)
target=($(save_query dispatch_target "$SCREEN_W" "$SCREEN_H")) # index x y
name=$(save_query name "${target[0]}")

click_at 5 $((SCREEN_H - 5)) 3 # a right click on empty space starts the game
wait_to_hear "$HEARD_LINES" "Game running"
# The fastest speed, so the fleet is there in a few seconds.
xdotool key $(printf 'equal %.0s' $(seq 40))
click_at "${source_at[@]}" 1
wait_to_hear "$HEARD_LINES" "Sol, yours, * ships, production 10, * in reach"
click_at "${target[1]}" "${target[2]}" 1
wait_to_hear "$HEARD_LINES" "$name, *, * ships, production *, in reach"
xdotool key KP_9 KP_0 Return
wait_to_hear "$HEARD_LINES" "$name captured from *"
captured=$HEARD
xdotool key i
wait_to_hear "$HEARD_LINES" "You hold * stars with * ships, and * ships in flight. Rank * of * by stars. *"
summary=$HEARD
xdotool key s
wait_to_hear "$HEARD_LINES" "Game saved"
quit_game
owner=$(save_star "${target[0]}" | cut -d' ' -f3)
[ "$owner" = 1 ] || fail "the save has star ${target[0]} ($name) held by empire $owner"
! grep -q "^speech:" "$WORK/err.txt" || fail "speech is off, yet: $(cat "$WORK/err.txt")"
echo "ok: heard \"$captured\" and \"$summary\"; the save holds $name"

if [ -x /usr/bin/speech-dispatcher ]; then
    echo "skipped: a speech service is installed, so speech=1 would speak"
    exit 0
fi
printf 'hint_shown=1\nspeech=1\n' >"$SETTINGS_FILE"
start_game
wait_for_game
xdotool key s
wait_to_hear 0 "Game saved"
xdotool key s
wait_to_hear "$HEARD_LINES" "Game saved"
quit_game
[ "$(grep -c "^speech: no speech service" "$WORK/err.txt")" = 1 ] ||
    fail "no speech service was not said once: $(cat "$WORK/err.txt")"
echo "ok: with speech=1 and no speech service: $(grep "^speech:" "$WORK/err.txt")"
