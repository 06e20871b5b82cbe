#!/usr/bin/env bash
# Compiles every source file of the project with clang and libc++ (syntax only), the compiler and
# standard library of the phone toolchains, so that code that only builds with GCC's library shows
# up here. Needs a configured build (compile_commands.json); extra arguments are passed to clang.
#   scripts/libcxx-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -f "$build/compile_commands.json" ] || { echo "libcxx-check: run cmake for $build first" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "libcxx-check: clang++ is missing (scripts/install-deps.sh)" >&2; exit 2; }
jobs=${JOBS:-8}

# One line per project source: its flags without the GCC-only precompiled header, then the file.
python3 - "$build/compile_commands.json" "$PWD" > "$build/libcxx-check.list" <<'PY'
import json, shlex, sys
root = sys.argv[2] + "/"
for entry in json.load(open(sys.argv[1])):
    source = entry["file"]
    if not source.startswith(root) or "/build/" in source:
        continue
    words = shlex.split(entry["command"])[1:]
    flags, skip = [], False
    for w in words:
        if skip:
            skip = False
            continue
        if w in ("-include", "-o", "-c"):
            skip = True
            continue
        if w == "-Winvalid-pch" or w == source:
            continue
        flags.append(w)
    print(shlex.join(flags + [source]))
PY

count=$(wc -l < "$build/libcxx-check.list")
failed=0
xargs -P "$jobs" -L 1 clang++ -stdlib=libc++ -fsyntax-only -Wno-unused-command-line-argument \
  < "$build/libcxx-check.list" 2> "$build/libcxx-check.log" || failed=1
if [ "$failed" -ne 0 ]; then
  grep -E "error:" "$build/libcxx-check.log" | sort -u | head -40
  echo "libcxx-check: errors in $(grep -c 'error:' "$build/libcxx-check.log") places of $count files (full log: $build/libcxx-check.log)"
  exit 1
fi
echo "libcxx-check: $count files compile with clang and libc++"
