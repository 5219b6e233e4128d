# Convenience wrapper around CMake: `make run` builds and starts ZEPA,
# `make test` builds and runs the whole test suite. Both install missing
# system packages first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run run-35 test bench build deps clean

run: build
	./$(BUILD)/ZEPA

run-35: build
	./$(BUILD)/zepa-35

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	for b in $(BUILD)/*-bench; do $$b; done

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@scripts/install-deps.sh

clean:
	rm -rf $(BUILD)
