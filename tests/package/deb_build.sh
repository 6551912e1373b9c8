#!/usr/bin/env bash
# Makes a release build in BUILD_DIR and packs it with CPack into BUILD_DIR/dist.
# Usage: deb_build.sh CMAKE CPACK SOURCE_DIR BUILD_DIR
set -euo pipefail
cmake=$1 cpack=$2 source_dir=$3 build=$4

"$cmake" -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSTARHOLD_SANITIZE=OFF \
    -DSTARHOLD_FUZZ=OFF -DSTARHOLD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
"$cmake" --build "$build" -j2 >/dev/null
rm -rf "$build/dist"
(cd "$build" && "$cpack" -G DEB -B "$build/dist" >/dev/null)
ls "$build"/dist/starhold_*.deb
