# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# Seconds each fuzz target runs: briefly in `make test`, longer in `make fuzz`.
FUZZ_TEST_SECONDS ?= 20
FUZZ_SECONDS      ?= 600

.PHONY: run build build-deps test test-deps fuzz bench bench-deps clean

run: build
	./$(BUILD)/varelo

build: build-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Both configurations, every test in each, then the fuzz targets: their seed
# corpora replayed and each fuzzed for a short bounded time (skipped without clang).
test: build-deps test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARELO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) tools/run-fuzz $(FUZZ_TEST_SECONDS)

# Libraries the build needs beyond a fresh machine's, installed when missing and
# run as root (tools/install-build-deps lists them).
build-deps:
	@tools/install-build-deps

# Tools the end-to-end tests use, installed when missing and run as root.
test-deps:
	@tools/install-test-tools

# The fuzz targets for longer: FUZZ_SECONDS each (make fuzz FUZZ_SECONDS=3600).
fuzz:
	@JOBS=$(JOBS) tools/run-fuzz $(FUZZ_SECONDS)

# Every figure of the README's performance section from one run (bench/report.py):
# the program beside its static floors, R, Python and FFTW, each goal printed with its
# measured ratio; then the explore entry's sampling variability beside R. Not part of
# `make test`.
bench: build-deps bench-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARELO_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target varelo benchmarks
	/usr/bin/python3 bench/report.py build-bench
	@bench/compare_variability_with_r.sh build-bench

# What the benchmarks compare against (FFTW, R, Python with numpy, statsmodels and
# matplotlib), installed when missing and run as root.
bench-deps:
	@tools/install-bench-tools

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench build-fuzz
