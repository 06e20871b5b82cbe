# Thin wrapper: the real build is CMake (see CMakePresets.json).
JOBS ?= $(shell nproc)
PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: run test bench deps build fuzz sanitize clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset $(PRESET) >/dev/null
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

clean:
	rm -rf build
