# Thin wrapper over CMake. `make run` and `make test` install what is missing first.
# `make install` honours DESTDIR and PREFIX (default /usr/local); `make uninstall` removes
# what the last `make install` from $(BUILD) wrote, under the DESTDIR it was given (its own
# copy of the manifest: CPack and the tests install too, with other prefixes).
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
PREFIX ?=
DESTDIR ?=

.PHONY: all setup configure build test test-windows package-windows run bench clean install uninstall package

all: build

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The Qt-free core cross-built for Windows, its tests run under Wine.
WINDOWS_BUILD ?= build-windows
test-windows:
	@scripts/test-windows.sh $(WINDOWS_BUILD) $(JOBS)

# The Windows program and its package: $(WINDOWS_BUILD)/pelmar-free-VERSION-win64.zip.
package-windows:
	@scripts/package-windows.sh $(WINDOWS_BUILD) $(JOBS)

# Only the program and what it needs beside it: no tests, benchmarks or fuzzers.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pelmar-runnable
	@scripts/run.sh $(BUILD)/bin/pelmar-free

bench: build
	@scripts/bench.sh $(BUILD)

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pelmar-installable
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix "$(PREFIX)")
	@mkdir -p $(BUILD)/make-install && cp $(BUILD)/install_manifest.txt $(BUILD)/make-install/manifest.txt
	@printf '%s' "$(DESTDIR)" >$(BUILD)/make-install/destdir

uninstall:
	@cmake -DMANIFEST=$(BUILD)/make-install/manifest.txt -DDESTDIR_FILE=$(BUILD)/make-install/destdir \
	  -P packaging/uninstall.cmake

package: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pelmar-installable
	@cd $(BUILD) && cpack --config CPackConfig.cmake

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD)
