#!/usr/bin/env bash
# The Debian package: built with CPack from a release build, it declares the
# Allegro runtime packages, apt would install it here, and unpacked into a
# throwaway root its launcher starts the game under Xvfb in the player's
# folder, where Escape leaves the save beside the font.
# Usage: deb_package.sh CMAKE CPACK SOURCE_DIR BUILD_DIR BINDIR DATADIR
set -euo pipefail
cmake=$1 cpack=$2 source_dir=$3 build=$4 bindir=$5 datadir=$6

"$cmake" -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTARHOLD_SANITIZE=OFF \
    -DSTARHOLD_FUZZ=OFF -DSTARHOLD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
"$cmake" --build "$build" -j2 >/dev/null
rm -rf "$build/dist" "$build/root"
(cd "$build" && "$cpack" -G DEB -B "$build/dist" >/dev/null)
debs=("$build"/dist/starhold_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package: ${debs[*]}" >&2; exit 1; }
deb=${debs[0]}
dpkg -x "$deb" "$build/root"
usr=$build/root/usr

source "$(dirname "$0")/../e2e/common.bash" "$usr/$bindir/starhold" "$usr/$datadir/starhold/DejaVuSans.ttf"

depends=$(dpkg-deb -f "$deb" Depends)
for package in liballegro5.2 liballegro-ttf5.2; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
if command -v apt-get >/dev/null; then
    apt-get install -s "$deb" 2>&1 | grep -q "^Inst starhold " || fail "apt would not install it"
fi

entry=$usr/$datadir/applications/starhold.desktop
[ -x "$usr/$bindir/$(sed -n 's/^Exec=//p' "$entry")" ] || fail "the desktop entry's Exec is not the launcher"
[ -f "$usr/$datadir/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$entry").svg" ] ||
    fail "the desktop entry's icon is not in the package"

export HOME=$WORK/home XDG_DATA_HOME=$WORK/data
folder=$XDG_DATA_HOME/starhold
start_xvfb
start_game
wait_for_game
quit_game
grep -qx "did not open" "$WORK/out.txt" || fail "no 'did not open' on a first start"
"$PYTHON" "$E2E_DIR/savefile.py" "$folder/game.sav" check "$SCREEN_W" "$SCREEN_H" ||
    fail "no sound save in $folder"
cmp -s "$FONT" "$folder/DejaVuSans.ttf" || fail "the font was not placed in $folder"
echo "ok: $(basename "$deb"), Depends: $depends"
