#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# missing, then the npm packages of the page's build (page/) and of the browser
# test (tests/web).
# Usage: scripts/install-deps.sh [play | web]
#   play: only what building and playing the desktop game needs (scripts/play.sh)
#   web:  only what building the web page needs (scripts/play-web.sh)
#   without an argument, everything: both, and what the tests, the benchmarks
#   and the packaging need
set -euo pipefail
play=(
  cmake g++ make pkg-config
  liballegro5-dev liballegro-ttf5-dev liballegro-audio5-dev
  liballegro-image5-dev # the window's icon
  libx11-dev # the desktop's scale, from the X server's resources
  libspeechd-dev # the spoken texts, through speech-dispatcher
  zlib1g-dev # the replays' gzip
  librsvg2-bin # the icons, from packaging/starhold.svg
)
web=(
  cmake make
  emscripten # the web page build
  python3-fonttools librsvg2-bin imagemagick # the page's typeface subset and icons
)
tests=(
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick python3 # end-to-end tests; python3 reads their saves
  x11-utils # xprop: the window's class and icon
  clang libclang-rt-14-dev
  desktop-file-utils dpkg-dev file # the desktop entry check; CPack's Debian dependency scan
  lintian appstream man-db # the package, metainfo and man page checks
  fonts-dejavu-core # the font the Debian package plays with
  chromium # the browser test
)
case ${1:-all} in
play) packages=("${play[@]}") npm_folders=() ;;
web) packages=("${web[@]}") npm_folders=(page) ;;
all) packages=("${play[@]}" "${web[@]}" "${tests[@]}") npm_folders=(page tests/web) ;;
*) echo "usage: scripts/install-deps.sh [play | web]" >&2; exit 2 ;;
esac
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if [ ${#npm_folders[@]} -gt 0 ]; then
  # Node and npm may come from elsewhere than Debian (npm then ships with node).
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page build's and the browser test's packages, exactly as locked;
# puppeteer-core downloads no browser.
for folder in "${npm_folders[@]}"; do
  packages="$(cd "$(dirname "$0")/../$folder" && pwd)"
  if [ ! "$packages/node_modules/.package-lock.json" -nt "$packages/package-lock.json" ]; then
    npm ci --prefix "$packages" --no-audit --no-fund
  fi
done
