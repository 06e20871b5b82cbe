#!/usr/bin/env bash
# Checks that the game builds, passes its tests and plays bit for bit the same on 64-bit ARM.
#
# In throw-away Debian environments under ARM_DIR (default build/arm64), made with debootstrap and
# run through qemu-user-static (nothing installed for the host's architecture is changed):
#   rootfs   Debian arm64 with the project's packages (scripts/install-deps.sh): the target system,
#            where the tests and the game run under emulation, and the libraries the build links;
#   builder  Debian amd64 with Debian's cross compiler, which builds against rootfs (much faster
#            than compiling under emulation).
# Bullet is built from Debian's source package with -ffp-contract=off (scripts/build-bullet.sh), as
# the project is. Then the headless tests run in rootfs, and seeded autoplay runs of the arm64 and an
# amd64 build of the same sources must print the same level lines and write the same --trace.
#
#   scripts/arm64-check.sh [--fresh | --same-sources]     (make arm64-check; needs root)
#   --fresh          start from nothing (removes ARM_DIR first)
#   --same-sources   check the sources the last run copied again (its builds are reused as they are)
# Settings: JOBS (default 4), SEEDS (default "1 2 3 4 5"), LEVELS per run (default 6), MIRROR.
# Each step's time is written to ARM_DIR/times.txt.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dir=${ARM_DIR:-$root/build/arm64}
jobs=${JOBS:-4}
seeds=${SEEDS:-"1 2 3 4 5"}
levels=${LEVELS:-6}
mirror=${MIRROR:-http://deb.debian.org/debian}
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
fresh=0
same_sources=0
[ "${1:-}" = "--fresh" ] && fresh=1
[ "${1:-}" = "--same-sources" ] && same_sources=1

[ "$(id -u)" -eq 0 ] || { echo "arm64-check: run as root (debootstrap, chroot and mounts)" >&2; exit 2; }

# ------------------------------------------------------------------ helpers
mounts=()
unmount_all() {
  local i
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
  mounts=()
}
trap unmount_all EXIT
bind() {  # bind SOURCE TARGET
  mkdir -p "$2"
  mount --bind "$1" "$2"
  mounts+=("$2")
}
mount_system() {  # the pseudo file systems a chroot needs
  mkdir -p "$1/proc" "$1/dev"
  mount -t proc proc "$1/proc"
  mounts+=("$1/proc")
  bind /dev "$1/dev"
  bind /dev/pts "$1/dev/pts"
}
mounted_under() { awk -v d="$1/" 'index($2 "/", d) == 1 { print $2 }' /proc/mounts; }
run_in() {  # run_in ROOT COMMAND: a clean environment in the chroot
  # Mesa's llvmpipe generates machine code at run time, which crashes under qemu-user; softpipe
  # draws the same pictures without it (the window tests need it, nothing else draws).
  chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive JOBS="$jobs" GALLIUM_DRIVER=softpipe BELTDROP_WINDOW_TEST_SECONDS=900 bash -c "$2"
}
step_started=0
step_name=""
begin() {
  step_name=$1
  step_started=$(date +%s)
  echo "== arm64-check: $step_name"
}
end() {
  local took=$(($(date +%s) - step_started))
  printf '%-34s %6d s\n' "$step_name" "$took" >> "$dir/times.txt"
  echo "== arm64-check: $step_name took ${took} s"
}

# ------------------------------------------------------------------ host tools
need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
[ -x /usr/bin/qemu-aarch64-static ] || need+=(qemu-user-static)
command -v update-binfmts >/dev/null || need+=(binfmt-support)
if [ ${#need[@]} -gt 0 ]; then
  echo "arm64-check: installing ${need[*]}"
  apt-get update -q && apt-get install -y -q --no-install-recommends "${need[@]}"
fi
if [ ! -e /proc/sys/fs/binfmt_misc/register ]; then
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
fi
[ -e /proc/sys/fs/binfmt_misc/qemu-aarch64 ] || update-binfmts --enable qemu-aarch64
grep -q enabled /proc/sys/fs/binfmt_misc/qemu-aarch64 || { echo "arm64-check: arm64 programs cannot run here (binfmt)" >&2; exit 1; }

# ------------------------------------------------------------------ fresh state
if [ "$fresh" -eq 1 ] && [ -d "$dir" ]; then
  for m in $(mounted_under "$dir" | sort -r); do umount -l "$m"; done
  if [ -n "$(mounted_under "$dir")" ]; then echo "arm64-check: $dir still has mounts; not removing it" >&2; exit 1; fi
  rm -rf "$dir"
fi
mkdir -p "$dir"
: >> "$dir/times.txt"
echo "-- run of $(date -u '+%Y-%m-%d %H:%M') UTC" >> "$dir/times.txt"
echo "arm64-check: in $dir, $jobs jobs, seeds $seeds, $levels levels per run"

# The sources as they are now, copied so that edits during the check do not reach it.
if [ "$same_sources" -eq 0 ] || [ ! -d "$dir/src" ]; then
  rm -rf "$dir/src"
  mkdir -p "$dir/src"
  tar -C "$root" --exclude=./build --exclude=./.git -cf - . | tar -C "$dir/src" -xf -
fi

# ------------------------------------------------------------------ environments
# The builder is made while the target system installs its packages.
(
  if [ ! -e "$dir/builder/.ready" ]; then
    started=$(date +%s)
    debootstrap --arch=amd64 --variant=minbase "$suite" "$dir/builder" "$mirror" > "$dir/builder.log" 2>&1
    cp /etc/resolv.conf "$dir/builder/etc/resolv.conf"
    chroot "$dir/builder" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive sh -c \
      'apt-get update -q && apt-get install -y -q --no-install-recommends g++-aarch64-linux-gnu cmake ninja-build make dpkg-dev ca-certificates' \
      >> "$dir/builder.log" 2>&1
    touch "$dir/builder/.ready"
    printf '%-34s %6d s\n' "builder (amd64, cross compiler)" $(($(date +%s) - started)) >> "$dir/times.txt"
  fi
) &
builder_pid=$!

if [ ! -e "$dir/rootfs/.ready" ]; then
  begin "debootstrap arm64"
  debootstrap --arch=arm64 --variant=minbase "$suite" "$dir/rootfs" "$mirror" > "$dir/rootfs.log" 2>&1 ||
    { tail -5 "$dir/rootfs.log"; exit 1; }
  cp /etc/resolv.conf "$dir/rootfs/etc/resolv.conf"
  end
  begin "arm64 packages (install-deps)"
  cp "$dir/src/scripts/install-deps.sh" "$dir/rootfs/tmp/install-deps.sh"
  run_in "$dir/rootfs" 'bash /tmp/install-deps.sh' >> "$dir/rootfs.log" 2>&1 || { tail -5 "$dir/rootfs.log"; exit 1; }
  touch "$dir/rootfs/.ready"
  end
fi
wait "$builder_pid" || { echo "arm64-check: the builder could not be made (see $dir/builder.log)" >&2; tail -5 "$dir/builder.log"; exit 1; }

mount_system "$dir/rootfs"
mount_system "$dir/builder"
bind "$dir/rootfs" "$dir/builder/sysroot"
bind "$dir/src" "$dir/rootfs/src"
bind "$dir/src" "$dir/builder/src"

# ------------------------------------------------------------------ build
toolchain="-DCMAKE_TOOLCHAIN_FILE=/src/cmake/aarch64-linux-gnu.cmake -DBELTDROP_SYSROOT=/sysroot"
if [ ! -e "$dir/rootfs/opt/bullet-nofma/lib/libBulletDynamics.a" ]; then
  begin "Bullet from Debian source (cross)"
  run_in "$dir/builder" "bash /src/scripts/build-bullet.sh /sysroot/opt/bullet-nofma /root/bullet -- $toolchain" \
    > "$dir/bullet.log" 2>&1 || { tail -20 "$dir/bullet.log"; exit 1; }
  end
fi

begin "game build (cross, $jobs jobs)"
run_in "$dir/builder" "cmake -S /src -B /src/build/arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release $toolchain \
  -DBULLET_ROOT=/opt/bullet-nofma >/dev/null && cmake --build /src/build/arm64 -j $jobs" > "$dir/build.log" 2>&1 ||
  { grep -iE "error|failed" "$dir/build.log" | head -20; exit 1; }
grep -q "libBulletDynamics.a" "$dir/src/build/arm64/CMakeCache.txt" || { echo "arm64-check: the build did not take the Bullet built here" >&2; exit 1; }
if grep -q "warning:" "$dir/build.log"; then echo "arm64-check: the arm64 build printed warnings:"; grep "warning:" "$dir/build.log" | sort -u | head; fi
end

begin "amd64 build (same sources)"
cmake -S "$dir/src" -B "$dir/amd64" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELTDROP_TESTS=OFF -DBELTDROP_BENCH=OFF > "$dir/amd64.log" 2>&1 ||
  { tail -20 "$dir/amd64.log"; exit 1; }
cmake --build "$dir/amd64" -j "$jobs" >> "$dir/amd64.log" 2>&1 || { grep -iE "error|failed" "$dir/amd64.log" | head -20; exit 1; }
end

# ------------------------------------------------------------------ tests
begin "tests on arm64 (emulated)"
# All of them, window tests too, but the shop's whole window run: a scene drawn by the software
# rasteriser under emulation takes longer than its five minutes there (it runs on the desktop).
if ! run_in "$dir/rootfs" "cd /src/build/arm64 && ctest -j $jobs --output-on-failure -E '^KitShopWindowTest'" > "$dir/tests.log" 2>&1; then
  grep -E "tests passed|Failed|\*\*\*" "$dir/tests.log" | head -30
  echo "arm64-check: tests fail on arm64 (see $dir/tests.log)"
  exit 1
fi
grep "tests passed" "$dir/tests.log"
end

# ------------------------------------------------------------------ same play
begin "seeded runs and comparison"
mkdir -p "$dir/runs"
differ=0
for seed in $seeds; do
  args="--headless --autoplay --quiet --seed $seed --levels $levels"
  rm -rf "$dir/runs/data-amd64-$seed" "$dir/rootfs/tmp/data-$seed"
  "$dir/amd64/beltdrop" $args --data-dir "$dir/runs/data-amd64-$seed" --trace "$dir/runs/amd64-$seed.trace" \
    > "$dir/runs/amd64-$seed.lines"
  run_in "$dir/rootfs" "/src/build/arm64/beltdrop $args --data-dir /tmp/data-$seed --trace /tmp/arm64-$seed.trace" \
    > "$dir/runs/arm64-$seed.lines"
  mv "$dir/rootfs/tmp/arm64-$seed.trace" "$dir/runs/"
  steps=$(grep -c '^step' "$dir/runs/amd64-$seed.trace" || true)
  if cmp -s "$dir/runs/amd64-$seed.lines" "$dir/runs/arm64-$seed.lines" && cmp -s "$dir/runs/amd64-$seed.trace" "$dir/runs/arm64-$seed.trace"; then
    echo "seed $seed: identical ($(grep -c '^level' "$dir/runs/amd64-$seed.lines") level lines, $steps physics steps)"
  else
    differ=1
    echo "seed $seed: DIFFERENT"
    diff "$dir/runs/amd64-$seed.lines" "$dir/runs/arm64-$seed.lines" | head -6 || true
    first=$(cmp "$dir/runs/amd64-$seed.trace" "$dir/runs/arm64-$seed.trace" | head -1 || true)
    echo "  trace: ${first:-same}"
  fi
done
end
echo "arm64-check: step times"
cat "$dir/times.txt"
if [ "$differ" -ne 0 ]; then echo "arm64-check: FAILED: arm64 and amd64 play differently"; exit 1; fi
echo "arm64-check: passed"
