#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, when any is missing (as root, or via sudo).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri libpng-dev libjpeg-dev
  libogg-dev libvorbis-dev libfreetype-dev
  libfluidsynth-dev fluid-soundfont-gm
  libcairo2-dev libgif-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  xvfb xauth x11-apps
  # The X server's fixed fonts: without them SDL cannot open the game's notice box.
  xfonts-base
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
