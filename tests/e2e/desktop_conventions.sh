#!/usr/bin/env bash
# The game keeps a desktop program's conventions: --help prints the usage on
# standard output and exits with 0, --version prints the version, an unknown
# option prints the usage on the error stream and exits with 2; the window's
# class is the desktop entry's, so a dock groups it with its launcher, and the
# window shows the icon found beside the font, or plays on without one.
source "$(dirname "$0")/common.bash" "$@"
entry=$(echo "$E2E_DIR"/../../packaging/*.desktop)

"$GAME" --help >"$WORK/out.txt" 2>"$WORK/err.txt" || fail "--help exited with $?"
grep -q '^usage: starhold' "$WORK/out.txt" || fail "--help printed no usage"
[ ! -s "$WORK/err.txt" ] || fail "--help wrote on the error stream"
[ "$("$GAME" --version)" = "starhold ${STARHOLD_VERSION:?the build names the version}" ] ||
    fail "--version: $("$GAME" --version)"
status=0
"$GAME" --bogus >"$WORK/out.txt" 2>"$WORK/err.txt" || status=$?
[ "$status" = 2 ] && grep -q '^usage: starhold' "$WORK/err.txt" && [ ! -s "$WORK/out.txt" ] ||
    fail "an unknown option: status $status, the usage not on the error stream alone"

start_xvfb
with_font
start_game
wait_for_game
expect_window_identity "$entry" none
quit_game

# The build leaves the icon beside the game, named as the entry's Icon.
icon="$(dirname "$GAME")/$(sed -n 's/^Icon=//p' "$entry").png"
cp "$icon" "$WORK/"
start_game
wait_for_game
expect_window_identity "$entry" "$icon"
quit_game
echo "ok"
