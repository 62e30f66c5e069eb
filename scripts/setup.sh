#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, if any are missing:
#   setup.sh run    what building, running and packaging the screensaver need
#   setup.sh test   (the default) that, and what the tests, the benchmarks
#                   and the package's checks need
set -euo pipefail

RUN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libimgui-dev
  libgl-dev libgl1-mesa-dri libx11-dev libxi-dev
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libfreetype-dev fonts-dejavu-core
  file x11-utils
)
TEST_PACKAGES=(
  git mesa-utils
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick xscreensaver xscreensaver-gl openbox
  clang libfuzzer-14-dev
  lintian man-db
)

case "${1:-test}" in
  run) packages=("${RUN_PACKAGES[@]}") ;;
  test) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
