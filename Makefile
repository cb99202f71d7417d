# The commands of the README. Each installs what is missing, then runs the CMake presets of
# CMakePresets.json (a workflow preset configures, builds and tests in one step).
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# cmake --build and ctest, also inside a workflow, take their parallel jobs from these.
export CMAKE_BUILD_PARALLEL_LEVEL := $(JOBS)
export CTEST_PARALLEL_LEVEL := $(JOBS)

# Seconds each fuzz target runs for in make fuzz.
FUZZ_SECONDS ?= 300

.PHONY: all deps test-deps build run test test-default test-sanitize test-werror test-threads test-readers \
	test-windows windows-package bench fuzz fuzz-deps workbook-pictures clean

all: build

deps:
	@scripts/install-deps

# What the tests need beyond the build: LibreOffice Calc reads the statistics workbook back.
test-deps:
	@scripts/install-test-deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

# Only what it runs: the window, collect_logs and the sample; the test programs come with make test.
run: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target Logger_mark_2 collect_logs demo
	@scripts/run-window

test: test-default test-sanitize

test-default: deps test-deps
	cmake --workflow --preset default

test-sanitize: deps test-deps
	cmake --workflow --preset sanitize

# The collection run's reading threads and what they share, under ThreadSanitizer.
test-threads: deps test-deps
	cmake --workflow --preset threads

# The default build's tests with every compiler warning an error, as CI runs them.
test-werror: deps test-deps
	cmake --workflow --preset werror

# The werror build's tests again with the runs' reading threads set to one, two and eight
# (LOGGER_READING_THREADS), whatever the machine's cores: no outcome may depend on them.
test-readers: test-werror
	for readers in 1 2 8; do ctest --preset readers-$$readers || exit 1; done

# Times collect_logs on synthetic archives of 1,000 and 10,000 jobs (kept under build/bench/).
bench: deps
	JOBS=$(JOBS) bench/run-bench

# Everything, the window included, cross-built for Windows and tested under Wine (build/windows*);
# then the operators' package, unzipped into a fresh Wine prefix and clicked.
test-windows:
	@JOBS=$(JOBS) scripts/test-windows

# The operators' package: build/windows/dist/print-log-collector-win64.zip, and the installer
# build/windows/dist/print-log-collector-win64.msi with the same files.
windows-package:
	@JOBS=$(JOBS) scripts/windows-package

fuzz: fuzz-deps
	cmake --workflow --preset fuzz
	scripts/run-fuzz $(FUZZ_SECONDS)

fuzz-deps:
	@scripts/install-fuzz-deps

# The sample's statistics workbook rendered by LibreOffice Calc, one PNG per printed page
# (build/workbook-pictures/), to look at the summary and the charts.
workbook-pictures: build test-deps
	@scripts/workbook-pictures

clean:
	rm -rf build
