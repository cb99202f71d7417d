# The two commands of the README. Each installs what is missing, then configures and builds.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Seconds each fuzz target runs for in make fuzz.
FUZZ_SECONDS ?= 300

.PHONY: all deps build run test test-default test-sanitize fuzz fuzz-deps clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-window

test: test-default test-sanitize

test-default: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

fuzz: fuzz-deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz $(FUZZ_SECONDS)

fuzz-deps:
	@scripts/install-fuzz-deps

clean:
	rm -rf build
