#!/usr/bin/env bash
# Builds the physics library (Bullet) from Debian's own source package with the project's
# floating-point flag (-ffp-contract=off: no fused multiply-add), so that it computes the same bits
# on every architecture, and installs its three libraries and headers under PREFIX. The build then
# uses them with `cmake -DBULLET_ROOT=PREFIX` (or `make build BULLET_ROOT=PREFIX`).
#   scripts/build-bullet.sh PREFIX [WORK_DIR] [-- extra cmake arguments, such as a toolchain file]
# Needs root for apt: adds a deb-src line for the system's release when there is none, installs
# dpkg-dev (apt-get source unpacks and patches with it), cmake and ninja when missing.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PREFIX [WORK_DIR] [-- CMAKE_ARGS...]" >&2; exit 2; }
prefix=$1
shift
work=${TMPDIR:-/tmp}/beltdrop-bullet
if [ $# -ge 1 ] && [ "$1" != "--" ]; then work=$1; shift; fi
[ "${1:-}" = "--" ] && shift
jobs=${JOBS:-4}
export DEBIAN_FRONTEND=noninteractive

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

if [ -z "$(apt-cache showsrc bullet 2>/dev/null)" ]; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "build-bullet: adding the $codename source lines"
  echo "deb-src http://deb.debian.org/debian $codename main" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/beltdrop-src.list >/dev/null
  "${sudo_cmd[@]}" apt-get update -q
fi
missing=()
for p in dpkg-dev cmake ninja-build; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; fi

mkdir -p "$work"
cd "$work"
if ! ls -d bullet-*/ >/dev/null 2>&1; then
  apt-get source -q bullet
fi
source_dir=$(ls -d "$work"/bullet-*/ | head -n 1)
echo "build-bullet: building $(basename "$source_dir") into $prefix"

# Only the three libraries the game links (dynamics, collision, math), single precision and
# optimised as in the Debian package (its build type, without the debugging information).
flags="-ffp-contract=off -fPIC"
cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
  -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
  -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DINSTALL_LIBS=OFF \
  -Wno-dev "$@" >/dev/null
cmake --build "$work/build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath

mkdir -p "$prefix/lib" "$prefix/include/bullet"
for lib in BulletDynamics BulletCollision LinearMath; do
  find "$work/build" -name "lib$lib.a" -exec cp {} "$prefix/lib/" \;
done
(cd "$source_dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
echo "build-bullet: $(ls "$prefix/lib" | tr '\n' ' ')in $prefix"
