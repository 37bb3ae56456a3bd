# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: run build test test-deps bench bench-deps clean

run: build
	./$(BUILD)/varelo

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Both configurations, every test in each.
test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARELO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Tools the end-to-end tests use, installed when missing and run as root.
test-deps:
	@tools/install-test-tools

BENCHES := $(basename $(notdir $(wildcard bench/bench_*.cpp)))

# Every bench/bench_* program, then a scripted session beside the same analysis in R
# (r-base-core and GNU time installed when missing and run as root).
bench: bench-deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARELO_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target varelo $(BENCHES)
	@for b in $(BENCHES); do echo "== $$b"; build-bench/bench/$$b; done
	bench/compare_with_r.sh build-bench/varelo

bench-deps:
	@if ! command -v Rscript >/dev/null || [ ! -x /usr/bin/time ]; then \
	  if [ "$$(id -u)" -eq 0 ]; then \
	    apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends r-base-core time; \
	  else \
	    echo "R or GNU time missing: sudo apt-get install r-base-core time" >&2; exit 1; \
	  fi; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-bench
