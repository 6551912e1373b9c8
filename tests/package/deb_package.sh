#!/usr/bin/env bash
# The Debian package: exactly Debian's layout for games, with the Allegro
# runtime and the system font declared, valid AppStream metadata, apt would
# install it here, and unpacked into a throwaway root its launcher starts the
# game under Xvfb in the player's folder with the system's font and the
# package's icon, whose window a dock matches with the desktop entry, and
# where Escape leaves the save beside the font; its simulator runs.
# Usage: deb_package.sh DIST_DIR   (as deb_build.sh leaves it)
set -euo pipefail
dist=$1
debs=("$dist"/starhold_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
root=$dist/root
rm -rf "$root"
dpkg -x "$deb" "$root"

source "$(dirname "$0")/../e2e/common.bash" "$root/usr/games/starhold" \
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# The desktop entry and the metainfo are named by the AppStream id.
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
id=$(basename "${metainfo[0]}" .metainfo.xml)
expected="usr/games/starhold
usr/games/starhold-sim
usr/lib/games/starhold/starhold
usr/share/applications/$id.desktop
usr/share/doc/starhold/changelog.gz
usr/share/doc/starhold/copyright
usr/share/icons/hicolor/256x256/apps/starhold.png
usr/share/icons/hicolor/scalable/apps/starhold.svg
usr/share/man/man6/starhold-sim.6.gz
usr/share/man/man6/starhold.6.gz
usr/share/metainfo/$id.metainfo.xml
usr/share/mime/packages/$id.xml"
diff <(echo "$expected") <(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >&2 ||
    fail "the package holds other files than these: $expected"

depends=$(dpkg-deb -f "$deb" Depends)
for package in liballegro5.2 liballegro-ttf5.2 liballegro-audio5.2 liballegro-image5.2 zlib1g libspeechd2 \
    fonts-dejavu-core; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if command -v apt-get >/dev/null; then
    apt-get install -s "$deb" 2>&1 | grep -q "^Inst starhold " || fail "apt would not install it"
fi

# The metainfo's launchable is the desktop entry, whose Exec is the launcher
# (given the file it opens) and whose icon is in the package.
appstreamcli validate-tree --no-net "$root" >&2 || fail "appstreamcli rejects the installed tree"
entry=$root/usr/share/applications/$id.desktop
[ -x "$root/usr/games/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")" ] || fail "the desktop entry's Exec is not the launcher"
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg" ] ||
    fail "the desktop entry's icon is not in the package"

export HOME=$WORK/home XDG_DATA_HOME=$WORK/data
folder=$XDG_DATA_HOME/starhold
start_xvfb
start_game
wait_for_game
expect_window_identity "$entry" "$root/usr/share/icons/hicolor/256x256/apps/starhold.png"
quit_game
grep -qx "did not open" "$WORK/out.txt" || fail "no 'did not open' on a first start"
"$PYTHON" "$E2E_DIR/savefile.py" "$folder/game.sav" check "$SCREEN_W" "$SCREEN_H" ||
    fail "no sound save in $folder"
cmp -s "$FONT" "$folder/DejaVuSans.ttf" || fail "the system's font was not placed in $folder"
"$root/usr/games/starhold-sim" --clock 1 --save "$WORK/sim.sav" || fail "the package's simulator did not play"
echo "ok: $(basename "$deb"), Depends: $depends"
