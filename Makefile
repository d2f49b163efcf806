# SPDX-License-Identifier: MIT
# Thin wrapper over CMake: `make run` and `make test` install what is missing, configure, build and run.
# `make run` needs only the build group of scripts/install-deps; the test and format targets add theirs.
JOBS ?= $(shell nproc)

.PHONY: all deps deps-test deps-format deps-pictures build run test test-release test-asan test-fuzz format format-check tidy pictures clean

all: build

deps:
	@scripts/install-deps build

deps-test:
	@scripts/install-deps build test

deps-package:
	@scripts/install-deps build package

deps-format:
	@scripts/install-deps format

deps-pictures:
	@scripts/install-deps pictures

# A first configuration from `make run` leaves the tests out, so that it needs none of their packages;
# test-release switches them on.
build/release/CMakeCache.txt: | deps
	cmake --preset release -DBUILD_TESTING=OFF

build: deps build/release/CMakeCache.txt
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/ui/tallirex

test: test-release test-asan test-fuzz

test-release: deps-test
	grep -qx 'BUILD_TESTING:BOOL=ON' build/release/CMakeCache.txt 2>/dev/null || cmake --preset release -DBUILD_TESTING=ON
	cmake --build --preset release -j $(JOBS)
	cd build/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build/asan/CMakeCache.txt: | deps-test
	cmake --preset asan

test-asan: deps-test build/asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build/fuzz/CMakeCache.txt: | deps-test
	cmake --preset fuzz

# The engine alone under libFuzzer: a bounded run with a fixed seed over a copy of tests/fuzz/corpus.
test-fuzz: deps-test build/fuzz/CMakeCache.txt
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# The Debian package of the release build, in build/release.
.PHONY: package deps-package
package: deps-package build
	rm -f build/release/tallirex_*.deb
	cd build/release && cpack -G DEB
	@echo "package: $$(ls build/release/tallirex_*.deb)"

format: deps-format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps-format
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# clang-tidy with the checks of .clang-tidy on our sources. It reads the compile commands of build/tidy (the
# tidy preset: the release build's, tests included), where scripts/tidy makes only moc's files; version.h
# comes with configuring. Nothing is compiled.
tidy: deps-test
	scripts/tidy

# The pictures rendered again from their SVG sources (scripts/make-pictures), after changing a source; the
# rendered files are committed, so that building needs no librsvg.
pictures: deps-pictures
	scripts/make-pictures

clean:
	rm -rf build
