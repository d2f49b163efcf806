# Thin wrapper over CMake: `make run` and `make test` install what is missing, configure, build and run.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-release test-asan test-fuzz format format-check clean

all: build

deps:
	@scripts/install-deps

build/release/CMakeCache.txt: | deps
	cmake --preset release

build: deps build/release/CMakeCache.txt
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/ui/tallirex

test: test-release test-asan test-fuzz

test-release: build
	cd build/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build/asan/CMakeCache.txt: | deps
	cmake --preset asan

test-asan: deps build/asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build/fuzz/CMakeCache.txt: | deps
	cmake --preset fuzz

# The engine alone under libFuzzer: a bounded run with a fixed seed over a copy of tests/fuzz/corpus.
test-fuzz: deps build/fuzz/CMakeCache.txt
	cmake --build --preset fuzz -j $(JOBS)
	ctest --preset fuzz

# The Debian package of the release build, in build/release.
.PHONY: package
package: build
	rm -f build/release/tallirex_*.deb
	cd build/release && cpack -G DEB
	@echo "package: $$(ls build/release/tallirex_*.deb)"

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check: deps
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
