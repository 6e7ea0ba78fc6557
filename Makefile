# make play: install what is missing, build, start the game in a window.
# make test: install what is missing, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_WERROR=ON

# The sanitized build carries the fuzz targets when it is built with clang
# (CC=clang CXX=clang++, as CI does).
FUZZ ?= $(if $(findstring clang,$(CXX)),ON,OFF)
FUZZ_SECONDS ?= 300
SANITIZED_FLAGS = -DCMAKE_BUILD_TYPE=Debug -DPIZZA_WERROR=ON -DPIZZA_SANITIZE=ON -DPIZZA_BENCH=OFF

.PHONY: play test test-sanitized build deps bench format fuzz fuzz-brief web web-play test-web

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/pizza

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same suite under the address and undefined-behaviour sanitizers.
test-sanitized: deps
	cmake -S . -B build-sanitized $(SANITIZED_FLAGS) -DPIZZA_FUZZ=$(FUZZ)
	cmake --build build-sanitized -j $(JOBS)
	ctest --test-dir build-sanitized --output-on-failure -j $(JOBS)

# The fuzz targets of the clang sanitized build: a few seconds each (CI),
# or FUZZ_SECONDS each (make fuzz; figures in the README).
fuzz-brief:
	tools/run-fuzzers.sh build-sanitized 8

fuzz: export CC = clang
fuzz: export CXX = clang++
fuzz: deps
	cmake -S . -B build-sanitized $(SANITIZED_FLAGS) -DPIZZA_FUZZ=ON
	cmake --build build-sanitized -j $(JOBS)
	tools/run-fuzzers.sh build-sanitized $(FUZZ_SECONDS)

bench: build
	tools/run-benchmarks.sh $(BUILD)

format:
	find src tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

# The game in a web page (build-web/, emscripten). tools/web/install.sh
# installs what it needs and builds the SDL family once, into a cache
# outside the clone; its last line is where.
WEB_BUILD ?= build-web
WEB_PORT ?= 8080
web:
	@mkdir -p $(WEB_BUILD) && tools/web/install.sh > $(WEB_BUILD)/libraries.txt && \
	  prefix=$$(tail -n 1 $(WEB_BUILD)/libraries.txt) && \
	  NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DPIZZA_BENCH=OFF -DPIZZA_WEB_PREFIX=$$prefix >/dev/null && \
	  NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

web-play: web
	python3 tools/web/serve.py $(WEB_BUILD) --port $(WEB_PORT)

# Headless Chromium plays the page by touch; screenshots go to docs/screens/web_*.png.
test-web: web
	python3 tests/web/browser_test.py $(WEB_BUILD) --screens docs/screens
