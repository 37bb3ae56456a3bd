# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
# Seconds each fuzz target runs: briefly in `make test`, longer in `make fuzz`.
FUZZ_TEST_SECONDS ?= 20
FUZZ_SECONDS      ?= 600

WEB_BUILD  ?= build-web
# The port `make web-serve` serves the page on.
WEB_PORT   ?= 8022

# The builds under this one (cmake --build's own makes) say nothing of the
# directories they enter and leave.
MAKEFLAGS += --no-print-directory

.PHONY: run build build-deps test test-deps fuzz bench bench-deps clean web web-deps web-serve

run: build
	./$(BUILD)/varelo

build: build-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# Both configurations, every test in each (the skipped ones listed after each run,
# with their reasons), then the fuzz targets: their seed corpora replayed and each
# fuzzed for a short bounded time (skipped without clang); last the page's server
# (tools/serve-web, node only) and the browser page (make web) in headless Chromium
# beside the native program.
test: build-deps test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	(cd $(BUILD) && ctest --output-on-failure -j $(JOBS)); status=$$?; tools/skipped-tests $(BUILD); exit $$status
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVARELO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	(cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)); status=$$?; tools/skipped-tests $(ASAN_BUILD); exit $$status
	@JOBS=$(JOBS) tools/run-fuzz $(FUZZ_TEST_SECONDS)
	node --test tests/web/serve_web_test.js
	@JOBS=$(JOBS) tools/test-web $(BUILD) $(WEB_BUILD)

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
# the program beside its static floors, R, Python and FFTW, the fits beside R's, the
# explore entry's sampling variability beside R, each goal printed with its measured
# ratio; then a series of 10,000 values read, graphed, transformed by the FFT and
# fitted (bench/long_series.md). The page (make web) is timed beside the native
# program, under node and in headless Chromium (puppeteer-core from npm, as the
# page's test has it). Not part of `make test`.
bench: build-deps bench-deps web
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVARELO_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target varelo benchmarks
	@mkdir -p $(WEB_BUILD)/test-npm
	@if ! cmp -s tests/web/package-lock.json $(WEB_BUILD)/test-npm/package-lock.json \
	    || [ ! -d $(WEB_BUILD)/test-npm/node_modules/puppeteer-core ]; then \
	  cp tests/web/package.json tests/web/package-lock.json $(WEB_BUILD)/test-npm/ \
	  && (cd $(WEB_BUILD)/test-npm && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error); \
	fi
	/usr/bin/python3 bench/report.py build-bench $(WEB_BUILD)
	/usr/bin/python3 bench/long_series.py build-bench

# What the benchmarks compare against (FFTW, R, Python with numpy, statsmodels and
# matplotlib), installed when missing and run as root.
bench-deps:
	@tools/install-bench-tools

# The browser page in $(WEB_BUILD)/page: the same program built with Debian's
# emscripten, linked to NLopt and to Cairo (with pixman, FreeType, libpng and zlib)
# built from Debian's source packages (once, kept in $(WEB_BUILD)/nlopt and
# $(WEB_BUILD)/cairo), the figures' fonts, web/'s page, its service worker, manifest
# and icons, and xterm.js (from npm, vendored so the page works offline).
web: build-deps web-deps
	@NODE_PATH=/usr/share/nodejs JOBS=$(JOBS) tools/build-web-nlopt $(WEB_BUILD)
	@NODE_PATH=/usr/share/nodejs JOBS=$(JOBS) tools/build-web-cairo $(WEB_BUILD)
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@mkdir -p $(WEB_BUILD)/npm $(WEB_BUILD)/page/xterm $(WEB_BUILD)/page/nlopt $(WEB_BUILD)/page/icons \
	  $(WEB_BUILD)/page/licences
	@if ! cmp -s web/package-lock.json $(WEB_BUILD)/npm/package-lock.json \
	    || [ ! -e $(WEB_BUILD)/npm/node_modules/@xterm/xterm/lib/xterm.js ]; then \
	  cp web/package.json web/package-lock.json $(WEB_BUILD)/npm/ \
	  && (cd $(WEB_BUILD)/npm && npm ci --no-audit --no-fund --loglevel=error); \
	fi
	cp web/index.html web/page.js web/service-worker.js web/manifest.webmanifest web/icons/favicon.png \
	   $(WEB_BUILD)/varelo.js $(WEB_BUILD)/varelo.wasm $(WEB_BUILD)/page/
	cp web/icons/icon-192.png web/icons/icon-512.png $(WEB_BUILD)/page/icons/
	cp $(WEB_BUILD)/npm/node_modules/@xterm/xterm/lib/xterm.js $(WEB_BUILD)/npm/node_modules/@xterm/xterm/css/xterm.css \
	   $(WEB_BUILD)/npm/node_modules/@xterm/xterm/LICENSE $(WEB_BUILD)/page/xterm/
	cp $(WEB_BUILD)/nlopt/source/COPYING $(WEB_BUILD)/nlopt/source/debian/copyright $(WEB_BUILD)/page/nlopt/
	@# the licences of the libraries and fonts linked into the program
	cp /usr/share/doc/fonts-urw-base35/copyright $(WEB_BUILD)/page/licences/fonts-urw-base35.copyright
	for file in cairo/COPYING cairo/COPYING-LGPL-2.1 cairo/COPYING-MPL-1.1 cairo/debian/copyright \
	    pixman/COPYING freetype/LICENSE.TXT freetype/docs/FTL.TXT freetype/docs/GPLv2.TXT \
	    freetype/debian/copyright libpng/LICENSE libpng/debian/copyright zlib/README zlib/debian/copyright; do \
	  name=$${file%%/*}; rest=$${file#*/}; \
	  cp $(WEB_BUILD)/cairo/$$name/source/$$rest $(WEB_BUILD)/page/licences/$$name.$$(basename $$rest) || exit 1; \
	done
	@echo "the page is in $(WEB_BUILD)/page (make web-serve serves it)"

# What `make web` builds with (emscripten, Debian's source of NLopt), installed or
# fetched when missing and run as root.
web-deps:
	@tools/install-web-tools $(WEB_BUILD)

# The page on http://127.0.0.1:$(WEB_PORT)/, with the headers SharedArrayBuffer needs
# (any static server serves the folder too: its service worker adds them).
web-serve: web
	tools/serve-web $(WEB_BUILD)/page $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB_BUILD) build-bench build-fuzz
