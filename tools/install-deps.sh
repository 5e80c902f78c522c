#!/usr/bin/env bash
# Installs the Debian packages Shopkeep builds and tests with; does nothing for those present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  clang libclang-rt-dev llvm
  libsdl2-dev libsdl2-mixer-dev libvorbis-dev libogg-dev libepoxy-dev libgles-dev libegl-dev libgl1-mesa-dri
  libbullet-dev librecast-dev
  libsqlite3-dev sqlite3 libcurl4-openssl-dev
  nlohmann-json3-dev libstb-dev libglm-dev libfmt-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libimgui-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
