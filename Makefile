# Thin wrapper over CMake: `make run` and `make test` install what is missing, configure, build and run.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-release test-asan format clean

all: build

deps:
	@scripts/install-deps

build/release/CMakeCache.txt: | deps
	cmake --preset release

build: deps build/release/CMakeCache.txt
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/ui/tallirex

test: test-release test-asan

test-release: build
	cd build/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build/asan/CMakeCache.txt: | deps
	cmake --preset asan

test-asan: deps build/asan/CMakeCache.txt
	cmake --build --preset asan -j $(JOBS)
	cd build/asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
