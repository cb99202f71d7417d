# The commands of the README. Each installs what is missing, then configures and builds.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Seconds each fuzz target runs for in make fuzz.
FUZZ_SECONDS ?= 300

.PHONY: all deps test-deps build run test test-default test-sanitize test-windows windows-package \
	bench fuzz fuzz-deps workbook-pictures clean

all: build

deps:
	@scripts/install-deps

# What the tests need beyond the build: LibreOffice Calc reads the statistics workbook back.
test-deps:
	@scripts/install-test-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-window

test: test-default test-sanitize

test-default: deps test-deps
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-sanitize: deps test-deps
	cmake --preset sanitize >/dev/null
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

# Times collect_logs on synthetic archives of 1,000 and 10,000 jobs (kept under build/bench/).
bench: deps
	JOBS=$(JOBS) bench/run-bench

# Everything, the window included, cross-built for Windows and tested under Wine (build/windows*);
# then the operators' package, unzipped into a fresh Wine prefix and clicked.
test-windows:
	@JOBS=$(JOBS) scripts/test-windows

# The operators' package: build/windows/dist/print-log-collector-win64.zip.
windows-package:
	@JOBS=$(JOBS) scripts/windows-package

fuzz: fuzz-deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	scripts/run-fuzz $(FUZZ_SECONDS)

fuzz-deps:
	@scripts/install-fuzz-deps

# The sample's statistics workbook rendered by LibreOffice Calc, one PNG per printed page
# (build/workbook-pictures/), to look at the summary and the charts.
workbook-pictures: build test-deps
	@scripts/workbook-pictures

clean:
	rm -rf build
