# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all setup configure build test run bench clean

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

run: build
	@scripts/run.sh $(BUILD)/bin/pelmar-free

bench: build
	@scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD)
