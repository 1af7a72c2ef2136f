# The two everyday commands: `make play` and `make test`. Both set up what is missing first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=

.PHONY: deps configure build play test sanitize soak valgrind-match bench fuzz clean

deps:
	@tools/setup-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

play: build
	$(BUILD)/app/kinquest

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$$(nproc)

sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_ASAN=ON -DKQ_UBSAN=ON >/dev/null
	@cmake --build $(BUILD)-sanitize
	@cd $(BUILD)-sanitize && ctest --output-on-failure -j$$(nproc)

soak: build
	@cd $(BUILD) && KQ_SOAK=200 ./tests/e2e/e2e_tests --gtest_filter='Match.Soak*'

valgrind-match: build
	@cd $(BUILD) && valgrind --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite \
		./tests/e2e/e2e_tests --gtest_filter='Match.FirstStartNewProfileAndATwoPlayerMatchOnBoardOne'

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKQ_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench
	@$(BUILD)-bench/bench/kinquest_bench

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_FUZZ=ON >/dev/null
	@cmake --build $(BUILD)-fuzz --target $$(cd fuzz/corpus && printf 'fuzz_%s ' *)
	@tools/run-fuzzers.sh $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-sanitize
