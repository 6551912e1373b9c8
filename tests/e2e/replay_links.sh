#!/usr/bin/env bash
# Replays as links: starhold --link prints a link to the page (the published
# address, or the settings' page_address) for a match the game recorded; the
# simulator plays that link to the game's save byte for byte; starhold LINK
# watches it from its start, and from the moment of its t=, saving nothing. A
# cut link, the page's address alone and a link that is no base64url are
# refused as damaged, in the player's words; a link of other rules with the
# detail a file of them gets.
source "$(dirname "$0")/common.bash" "$@"
record_autopilot_match 600
cp "$WORK/game.replay" "$WORK/match.starhold-replay"
saved=$(md5sum "$WORK/game.sav" "$WORK/game.replay")

PUBLISHED=https://starhold.github.io/starhold/
link=$(cd "$WORK" && "$GAME" --link match.starhold-replay) || fail "no link: $link"
[[ $link == "$PUBLISHED#r="* ]] || fail "the link is not to the published page: ${link:0:80}"
OWN=http://127.0.0.1:8000/games/
echo "page_address=$OWN" >>"$SETTINGS_FILE"
[[ $(cd "$WORK" && "$GAME" --link match.starhold-replay) == "$OWN#r="* ]] ||
    fail "the link does not follow the settings' page_address"
"$STARHOLD_SIM" --replay "$link" --save "$WORK/from-link.sav" || fail "the simulator refused the link"
cmp "$WORK/from-link.sav" "$WORK/game.sav" || fail "the link's replay does not lead to the game's save"

start_game "$link"
wait_for_state '"view":"replay"' "\"tick\":$NEW_GAME_TICK" "\"replayStart\":$NEW_GAME_TICK"
quit_game
start_game "$link&t=0:07"
wait_for_state '"view":"replay"' "\"tick\":$((NEW_GAME_TICK + 7 * 60))" '"replayPlaying":false'
quit_game
[ "$(md5sum "$WORK/game.sav" "$WORK/game.replay")" = "$saved" ] || fail "watching a link touched the save"

# The replay with another rules signature, as a file and as a link.
"$PYTHON" - "$link" "$WORK/other.starhold-replay" >"$WORK/other-link.txt" <<'EOF'
import base64, gzip, sys
link, file = sys.argv[1], sys.argv[2]
head, replay = link.split("#r=")
raw = bytearray(gzip.decompress(base64.urlsafe_b64decode(replay + "=" * (-len(replay) % 4))))
raw[24] ^= 1  # the rules signature's first letter, after the magic, the version and its length
packed = gzip.compress(bytes(raw))
open(file, "wb").write(packed)
print(head + "#r=" + base64.urlsafe_b64encode(packed).decode().rstrip("="))
EOF
(cd "$WORK" && "$GAME" --replay other.starhold-replay >/dev/null 2>"$WORK/err.txt") &&
    fail "the file of other rules was watched"
other_rules=$(grep -o 'recorded with other rules.*' "$WORK/err.txt") ||
    fail "the file of other rules was not refused for them"

refused() { # link, the start of a line the error stream must hold
    local status=0 line
    (cd "$WORK" && "$GAME" "$1" >/dev/null 2>"$WORK/err.txt") || status=$?
    [ $status = 2 ] || fail "${1:0:60}... was watched (status $status)"
    while IFS= read -r line; do [[ $line == "$2"* ]] && return 0; done <"$WORK/err.txt"
    fail "${1:0:60}... is not refused with \"$2\""
}
at=$((${#PUBLISHED} + 3)) # where the replay starts, after "#r="
refused "$(cat "$WORK/other-link.txt")" "This link is not a replay this version of Starhold can play: $other_rules"
refused "${link:0:at + 1961}" "This link is cut short or damaged: its replay is 1961 characters of base64url"
refused "${link:0:at + 1960}" "This link is cut short or damaged: its replay is not gzip"
refused "$OWN" "This link is cut short or damaged: it holds no replay (no r= after its #)"
refused "${link/\#r=H/#r=+}" "This link is cut short or damaged: character 0 of its replay is not base64url"
refused "$link&t=7" "This link is cut short or damaged: its moment \"7\" is not minutes:seconds"
echo "ok: a ${#link}-character link watched from its start and at 0:07, and played to the save; six links refused"
