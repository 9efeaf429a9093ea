#!/usr/bin/env bash
# Installs the Debian packages that building and testing Velloran needs.
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libmsgpack-cxx-dev ccache nlohmann-json3-dev
  # The desktop front: SDL2 with its TrueType and image libraries, a font with Chinese, fontconfig's
  # fc-match to find it, and a virtual display for its tests.
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-wqy-microhei fontconfig xvfb xauth)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
