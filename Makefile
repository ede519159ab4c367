# Two commands do everything on a fresh Debian or Ubuntu machine:
#   make run   installs what is missing, builds and starts the editor
#   make test  installs what is missing, builds with the sanitizers and runs every test
#              (under Xvfb when there is no display, so the real-window test runs too),
#              after running each fuzz target for FUZZ_SECONDS
#   make bench builds without sanitizers and runs the benchmarks (see BENCHMARKS.md),
#              the web edition's in chromium among them (so it builds the page first)
#   make web   builds the web edition into build-web/ (index.html, marbeta.js, marbeta.wasm ...)
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
TEST_DIR ?= build-test
FUZZ_DIR ?= build-fuzzers
FUZZ_SECONDS ?= 20
BENCH_DIR ?= build-bench
WEB_DIR ?= build-web
WEB_BUILD_DIR ?= build-web-cmake
WEB_TOOLS_DIR ?= build-web-tools
WEB_DOWNLOAD_DIR ?= build-web-downloads
XVFB = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24")

.PHONY: run test fuzz bench build deps clean web

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBETA_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/marbeta $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DMARBETA_SANITIZE=ON -DMARBETA_WERROR=ON \
	  -DMARBETA_WEB_PAGE=$(CURDIR)/$(WEB_DIR)
	cmake --build $(TEST_DIR) -j $(JOBS)
	$(MAKE) fuzz
	$(MAKE) web
	$(XVFB) ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# The fuzz targets are built in a clang build of their own (libFuzzer) and run side by side;
# clang's warnings fail that build as gcc's fail the test build.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMARBETA_FUZZ=ON -DMARBETA_TESTS=OFF -DMARBETA_WERROR=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	fuzz/run.sh $(FUZZ_DIR)/fuzz $(FUZZ_SECONDS)

bench: deps web
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBETA_TESTS=OFF -DMARBETA_BENCHMARKS=ON \
	  -DMARBETA_WEB_PAGE=$(CURDIR)/$(WEB_DIR)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	$(XVFB) ./$(BENCH_DIR)/bench/marbeta_bench $(BENCH_ARGS)

# The web edition: Emscripten, with the screen font's generator from a
# native build (it runs at build time). zlib's and FreeType's source
# tarballs, checked against their pinned hashes, are kept in
# $(WEB_DOWNLOAD_DIR), which clean leaves, so they are fetched once.
# Emscripten's JavaScript optimiser finds its acorn module through NODE_PATH.
web: deps
	cmake -S . -B $(WEB_TOOLS_DIR) -DCMAKE_BUILD_TYPE=Release -DMARBETA_TESTS=OFF
	cmake --build $(WEB_TOOLS_DIR) -j $(JOBS) --target make_screen_font
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DMARBETA_WERROR=ON -DMARBETA_WEB_PAGE_DIR=$(CURDIR)/$(WEB_DIR) \
	  -DMARBETA_WEB_DOWNLOAD_DIR=$(CURDIR)/$(WEB_DOWNLOAD_DIR) \
	  -DMARBETA_SCREEN_FONT_GENERATOR=$(CURDIR)/$(WEB_TOOLS_DIR)/console/make_screen_font
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(WEB_DIR) $(WEB_BUILD_DIR) $(WEB_TOOLS_DIR)
