#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when missing.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  liballegro5-dev liballegro-ttf5-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick python3 # end-to-end tests; python3 reads their saves
  clang libclang-rt-14-dev
  desktop-file-utils dpkg-dev file # the desktop entry check; CPack's Debian dependency scan
  lintian appstream man-db # the package, metainfo and man page checks
  fonts-dejavu-core # the font the Debian package plays with
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
