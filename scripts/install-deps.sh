#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need.
# Idempotent: packages already present are skipped; runs without a terminal.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev
  libbullet-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei
  libgl-dev libstb-dev
  libsqlite3-dev
  zlib1g-dev
  nlohmann-json3-dev
  libfmt-dev libcli11-dev
  libicu-dev
  xvfb xauth libgl1-mesa-dri
  rapidjson-dev
  clang libc++-dev libc++abi-dev python3
  python3-pil
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
