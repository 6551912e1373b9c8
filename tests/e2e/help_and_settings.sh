#!/usr/bin/env bash
# A first start shows the hint until the game runs, and never again; F1 opens
# the help and Escape only closes it; C turns the colour-blind marks on and M mutes (with no sound device, silently
# and with no message); the
# settings file is written, read on the next start (the marks stay on), and a
# damaged one means the defaults and a message.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
fresh_settings

start_game
wait_for_game
wait_for_state '"hint":true' '"paused":true'
xdotool key F1
wait_for_state '"view":"help"'
xdotool key Escape
wait_for_state '"view":"none"'
xdotool key h
wait_for_state '"view":"help"'
xdotool click 1
wait_for_state '"view":"none"'
# No star is placed within 20 px of the bottom-left corner.
click_at 5 $((SCREEN_H - 5)) 3
wait_for_state '"paused":false' '"hint":false'
xdotool key c m
wait_for_state '"marks":true' '"muted":true'
quit_game
grep -qx hint_shown=1 "$SETTINGS_FILE" || fail "the hint's going was not kept: $(cat "$SETTINGS_FILE")"
grep -qx marks=1 "$SETTINGS_FILE" || fail "the marks were not kept: $(cat "$SETTINGS_FILE")"
grep -qx muted=1 "$SETTINGS_FILE" || fail "the mute was not kept: $(cat "$SETTINGS_FILE")"

start_game
wait_for_game
wait_for_state '"hint":false' '"marks":true' '"muted":true'
quit_game

echo "volume=loud" >"$SETTINGS_FILE"
start_game
wait_for_game
wait_for_state '"hint":true' '"marks":false'
[ "$(grep -c . "$WORK/err.txt")" = 1 ] || fail "more than the settings' message: $(cat "$WORK/err.txt")"
grep -q "settings: .*volume" "$WORK/err.txt" || fail "no message on the damaged settings: $(cat "$WORK/err.txt")"
quit_game
echo "ok"
