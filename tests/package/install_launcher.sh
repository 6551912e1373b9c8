#!/usr/bin/env bash
# `cmake --install` lays the game out under the prefix, exactly as given and
# without the Debian package's layout, and the installed launcher runs the
# game in the player's own folder: $XDG_DATA_HOME/starhold when that is an
# absolute path, else ~/.local/share/starhold, copying the game's own font
# there only when it is missing, and the window's icon whenever it differs
# (and starting the game without one). The game is swapped for a stub that
# reports the folder it was started in, so no display is needed.
# Usage: install_launcher.sh CMAKE BUILD_DIR LAUNCHER GAME FONT ICON [OTHER_FILE...]
#        (the files relative to the prefix)
set -euo pipefail
cmake=$1 build=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" # a relative XDG_DATA_HOME that slipped through lands here
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
diff <(printf '%s\n' "$@" | LC_ALL=C sort) <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >&2 ||
    fail "not exactly these files installed: $*"
launcher=$prefix/$1 game=$prefix/$2 font=$prefix/$3 icon=$prefix/$4
placed_icon=$(basename "$icon") # the name the game looks for, as the build writes it
[ -x "$launcher" ] && [ -x "$game" ] || fail "launcher or game not executable"

printf '#!/bin/sh\npwd\nexit 7\n' >"$game"

# Runs the launcher given as $1 with HOME in the work folder and the rest of
# the arguments as extra environment; sets RAN_IN and STATUS.
launch() {
    local launcher=$1
    shift
    STATUS=0
    RAN_IN=$(env -u XDG_DATA_HOME HOME="$work/home" "$@" "$launcher") || STATUS=$?
}

# XDG_DATA_HOME setting | folder the game must run in
cases=(
    "XDG_DATA_HOME=$work/data|$work/data/starhold"
    "|$work/home/.local/share/starhold"
    "XDG_DATA_HOME=relative/data|$work/home/.local/share/starhold"
)
for case in "${cases[@]}"; do
    setting=${case%%|*} folder=${case#*|}
    rm -rf "$work/home" "$work/data"
    launch "$launcher" $setting
    [ "$STATUS" = 7 ] || fail "[$setting] status $STATUS, not the game's 7"
    [ "$RAN_IN" = "$folder" ] || fail "[$setting] game ran in '$RAN_IN', not $folder"
    cmp -s "$font" "$folder/DejaVuSans.ttf" || fail "[$setting] font not placed in $folder"
    cmp -s "$icon" "$folder/$placed_icon" || fail "[$setting] icon not placed in $folder"
done

# A font already in the folder stays as it is.
echo "the player's own" >"$folder/DejaVuSans.ttf"
launch "$launcher"
[ "$(cat "$folder/DejaVuSans.ttf")" = "the player's own" ] || fail "the player's font was replaced"

# An icon of another version is replaced; without an installed icon the game
# starts all the same.
echo "an older icon" >"$folder/$placed_icon"
launch "$launcher"
cmp -s "$icon" "$folder/$placed_icon" || fail "an older icon was kept"
mv "$icon" "$work/icon"
launch "$launcher"
[ "$STATUS" = 7 ] || fail "status $STATUS without an installed icon"
mv "$work/icon" "$icon"

# Started through a link elsewhere, the launcher still finds the game and its
# icon beside itself.
mkdir -p "$work/elsewhere"
ln -s "$launcher" "$work/elsewhere/starhold"
rm "$folder/$placed_icon"
launch "$work/elsewhere/starhold"
[ "$STATUS" = 7 ] && [ "$RAN_IN" = "$folder" ] || fail "through a link: status $STATUS in '$RAN_IN'"
[ -f "$folder/$placed_icon" ] || fail "through a link: no icon placed"

rm "$game"
launch "$launcher" 2>"$work/err.txt"
[ "$STATUS" = 1 ] || fail "status $STATUS without the game"
grep -q "game program is missing" "$work/err.txt" || fail "no message without the game"
echo "ok"
