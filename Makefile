# Thin wrapper: the real build is CMake (see CMakePresets.json).
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: run test bench deps build fuzz sanitize clean arm64-check libcxx-check

deps:
	@bash scripts/install-deps.sh

# BULLET_ROOT=DIR builds against the physics library installed there by scripts/build-bullet.sh.
build: deps
	@cmake --preset $(PRESET) $(if $(BULLET_ROOT),-DBULLET_ROOT=$(BULLET_ROOT)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-game.sh $(BUILD)/beltdrop $(ARGS)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	@JOBS=$(JOBS) bash scripts/run-fuzz.sh 20

bench: build
	@for b in $(BUILD)/bench/*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzz.sh 120

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build build/sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# Builds for 64-bit ARM in throw-away Debian environments, runs the tests there under emulation and
# compares seeded runs with amd64 (slow: not part of test). ARGS=--fresh starts from nothing.
arm64-check:
	@bash scripts/arm64-check.sh $(ARGS)

# Every source compiled (syntax only) with clang and libc++.
libcxx-check: deps
	@cmake --preset $(PRESET) >/dev/null
	@JOBS=$(JOBS) bash scripts/libcxx-check.sh $(BUILD)

clean:
	rm -rf build
