# Convenience wrapper around CMake: `make run` builds the two programs and starts
# ZEPA, `make test` builds everything and runs the whole test suite. Both install
# missing system packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PROGRAMS = ZEPA zepa-35
# No "Entering directory" lines from the makes that CMake runs.
MAKEFLAGS += --no-print-directory

.PHONY: run run-35 programs test bench build configure deps clean

run: programs
	./$(BUILD)/ZEPA

run-35: programs
	./$(BUILD)/zepa-35

programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/*-bench; do $$b; done

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING

deps:
	@scripts/install-deps.sh

clean:
	rm -rf $(BUILD)
