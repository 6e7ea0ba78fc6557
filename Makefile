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

.PHONY: play test test-sanitized build deps bench format fuzz fuzz-brief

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
