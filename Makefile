# make play: install what is missing, build, start the game in a window.
# make test: install what is missing, build, run every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPIZZA_WERROR=ON

.PHONY: play test test-sanitized build deps bench format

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
	cmake -S . -B build-sanitized -DCMAKE_BUILD_TYPE=Debug -DPIZZA_WERROR=ON -DPIZZA_SANITIZE=ON -DPIZZA_BENCH=OFF
	cmake --build build-sanitized -j $(JOBS)
	ctest --test-dir build-sanitized --output-on-failure -j $(JOBS)

bench: build
	tools/run-benchmarks.sh $(BUILD)

format:
	find src tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i
