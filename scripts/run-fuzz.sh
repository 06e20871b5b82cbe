#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for the given seconds.
set -eu
seconds=${1:-20}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzz targets skipped"
  exit 0
fi
if [ ! -d fuzz ]; then exit 0; fi
# clang without its fuzzer runtime cannot build the targets: say so and skip.
probe=$(mktemp -d)
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  rm -rf "$probe"
  echo "fuzz: clang++ cannot link libFuzzer here (no fuzzer runtime), fuzz targets skipped"
  exit 0
fi
rm -rf "$probe"
mkdir -p build
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DBELTDROP_FUZZ=ON -DBELTDROP_TESTS=OFF -DBELTDROP_BENCH=OFF >build/fuzz-configure.log 2>&1 \
  || { cat build/fuzz-configure.log; echo "fuzz: configure failed"; exit 1; }
cmake --build build/fuzz -j "${JOBS:-$(nproc)}" --target fuzz_all >build/fuzz-build.log 2>&1 \
  || { tail -40 build/fuzz-build.log; echo "fuzz: build failed"; exit 1; }
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
  seeds=(fuzz/seeds/"$name")
  # The content loader's target also starts from every real content file.
  if [ "$name" = fuzz_content_load ]; then seeds+=(content/scenes content/resources content/assets); fi
  echo "fuzz: running $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="build/fuzz/$name-" "$corpus" "${seeds[@]}" 2>build/fuzz/$name.log \
    || { tail -40 build/fuzz/$name.log; echo "fuzz: $name failed"; exit 1; }
done
