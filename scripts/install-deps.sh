#!/usr/bin/env bash
# Installs every Debian package Kerbside needs to build, test and run.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config git
  libsdl2-dev libgl1-mesa-dev libegl-dev libepoxy-dev xvfb xauth
  libimgui-dev libbullet-dev libopenal-dev librecast-dev
  nlohmann-json3-dev libspdlog-dev libglm-dev libstb-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core libtinygltf-dev
  iproute2 procps python3
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
