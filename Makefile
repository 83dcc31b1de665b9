# make play   builds and runs the game (a window, or headless without a display)
# make test   builds and runs every test
# make fuzz   builds the fuzz targets with clang and runs each for FUZZ_SECONDS
BUILD ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 20

.PHONY: deps configure build play test bench fuzz clean

deps:
	@sh tools/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the program it runs (tests and benchmarks are left alone).
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target tapsmith
	./$(BUILD)/app/tapsmith $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

$(FUZZ_BUILD)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTAPSMITH_FUZZ=ON $(CMAKE_FLAGS)

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)
