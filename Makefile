# Two entry points: `make run` plays, `make test` checks everything.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 600

WEB_DIR ?= build-web
WEB_PORT ?= 8000

.PHONY: run test test-sanitize test-web fuzz setup setup-run build package clean web web-run

# What playing needs, and what the tests need besides.
setup-run:
	@sh scripts/setup-deps.sh run
setup:
	@sh scripts/setup-deps.sh test

# Only the game and the files it loads: no test, benchmark or tool.
run: setup-run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quarzel
	$(BUILD_DIR)/bin/quarzel

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

# A test that hangs fails after five minutes instead of holding up the whole run.
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitize
	sh scripts/fuzz-smoke.sh 30
	$(MAKE) --no-print-directory test-web

# The browser page played in headless Chromium (skipped without Chromium);
# the runner of BUILD_DIR checks what it plays.
test-web:
	sh tests/web/run.sh $(BUILD_DIR) $(WEB_DIR)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# built with warnings as errors. The set-up is the "sanitize" preset of
# CMakePresets.json, in SANITIZE_DIR instead of the preset's folder. Its tests
# are told that no session bus answers: where none runs, libdbus forks a
# helper to look for one, and under AddressSanitizer that child can hang
# while another thread holds the allocator, and the window never shows.
test-sanitize: setup
	cmake --preset sanitize -B $(SANITIZE_DIR)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ctest --preset sanitize --test-dir $(SANITIZE_DIR) --timeout 300 -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS seconds each, all at once.
fuzz: setup
	sh scripts/fuzz-smoke.sh $(FUZZ_SECONDS)

# The game in a browser page, built with Debian's emscripten into
# WEB_DIR/page (docs/web.md). Emscripten's tools run on Node.js, which finds
# Debian's JavaScript packages there even when it is not Debian's own.
web: export NODE_PATH := /usr/share/nodejs
web:
	@sh scripts/setup-deps.sh web
	emcmake cmake -S . -B $(WEB_DIR) -DCMAKE_BUILD_TYPE=Release -DQUARZEL_DESKTOP=OFF -DBUILD_TESTING=OFF \
		-DQUARZEL_BENCHMARKS=OFF
	cmake --build $(WEB_DIR) -j $(JOBS) --target quarzel-web

# Serves the page on this machine only.
web-run: web
	@echo "Quarzel in a browser: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_DIR)/page

package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) build-fuzz $(WEB_DIR)
