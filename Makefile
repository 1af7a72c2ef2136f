# The two everyday commands: `make play` and `make test`. Both set up what is missing first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DEB_BUILD ?= build-deb

.PHONY: deps configure build play test install deb sanitize soak computer-strength valgrind-match bench fuzz clean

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

# Installs under PREFIX (DESTDIR is honoured, for staging): program, resources, menu entry, icons,
# metainfo, manual page and licences.
install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, from a release build without the tests; its dependencies come from the
# libraries the program links (dpkg-shlibdeps). Debian keeps games in /usr/games; the resources stay
# in /usr/share/kinquest, which is ../share/kinquest from there too.
# Built with Debian's hardening flags (dpkg-buildflags).
deb: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
deb: deps
	@cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKQ_TESTS=OFF \
		-DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
		-DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" >/dev/null
	@cmake --build $(DEB_BUILD)
	@cd $(DEB_BUILD) && cpack -G DEB
	@ls $(DEB_BUILD)/kinquest_*.deb

sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKQ_ASAN=ON -DKQ_UBSAN=ON >/dev/null
	@cmake --build $(BUILD)-sanitize
	@cd $(BUILD)-sanitize && ctest --output-on-failure -j$$(nproc)

soak: build
	@cd $(BUILD) && KQ_SOAK=200 ./tests/e2e/e2e_tests --gtest_filter='Match.Soak*'

computer-strength: build
	@cd $(BUILD) && KQ_COMPUTER_GAMES=33 ./tests/minigames/computer_tests --gtest_filter='*StrengthTable*' | grep -v '> aaa'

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
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz $(BUILD)-sanitize $(DEB_BUILD)
