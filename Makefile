# Two commands do everything on a fresh Debian or Ubuntu machine:
#   make run   installs what is missing, builds and starts the editor
#   make test  installs what is missing, builds with the sanitizers and runs every test
#              (under Xvfb when there is no display, so the real-window test runs too)
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
TEST_DIR ?= build-test

.PHONY: run test build deps clean

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARBETA_TESTS=OFF
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/marbeta $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DMARBETA_SANITIZE=ON -DMARBETA_WERROR=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	$(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24") ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR)
