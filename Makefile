# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
# `make install` honours DESTDIR and PREFIX (default /usr/local); `make uninstall` removes
# what the last install from $(BUILD) wrote, under the DESTDIR that install was given.
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?=
DESTDIR ?=

.PHONY: all setup configure build test run bench clean install uninstall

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

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pelmar-installable
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")
	@printf '%s' "$(DESTDIR)" >$(BUILD)/install_destdir.txt

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=$(BUILD)/install_manifest.txt -DDESTDIR_RECORD=$(BUILD)/install_destdir.txt \
	  -P packaging/uninstall.cmake

clean:
	rm -rf $(BUILD)
