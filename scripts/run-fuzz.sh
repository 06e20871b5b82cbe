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
# The fuzz tree (preset "fuzz"): -O1 with line tables only, which builds far faster than a full
# debug build and still runs fast and symbolises every frame of a crash report.
cmake --preset fuzz >build/fuzz-configure.log 2>&1 \
  || { cat build/fuzz-configure.log; echo "fuzz: configure failed"; exit 1; }
cmake --build build/fuzz -j "${JOBS:-$(nproc)}" --target fuzz_all >build/fuzz-build.log 2>&1 \
  || { tail -40 build/fuzz-build.log; echo "fuzz: build failed"; exit 1; }
# The targets run side by side, each for the full time.
names=() pids=()
for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=build/fuzz/corpus/$name; mkdir -p "$corpus"
  seeds=(fuzz/seeds/"$name")
  # The content loader's target also starts from every real content file.
  if [ "$name" = fuzz_content_load ]; then seeds+=(content/scenes content/resources content/assets); fi
  echo "fuzz: running $name for ${seconds}s"
  "$f" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="build/fuzz/$name-" "$corpus" "${seeds[@]}" \
    >build/fuzz/$name.log 2>&1 &
  names+=("$name") pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    tail -40 "build/fuzz/${names[$i]}.log"; echo "fuzz: ${names[$i]} failed"; failed=1
  fi
done
exit $failed
