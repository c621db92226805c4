#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need, when any is missing.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config git python3 python3-matplotlib
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libcurl4-openssl-dev ca-certificates openssl nlohmann-json3-dev libicu-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-core fonts-noto-extra fonts-noto-cjk iso-flags-png-320x240
  libgeonames-dev libgeonames-common kalzium-data unicode-cldr-core fonts-noto-color-emoji
  googletest libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  clang libclang-rt-14-dev llvm
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
