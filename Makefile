# Set-up and everyday commands. Each one first installs what is missing (tools/setup.sh).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: setup run test bench release clean

setup:
	./tools/setup.sh

release: setup
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DGL_BUILD_TESTS=OFF -DGL_BUILD_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Builds and starts the program.
run: release
	./$(RELEASE_DIR)/tools/render/gravitationslinsen-render -o lensed.png

# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them.
test: setup
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGL_SANITIZE=ON -DGL_BUILD_TESTS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# Measures speed against the baselines in the same run.
bench: release
	./$(RELEASE_DIR)/bench/gravitationslinsen-bench

clean:
	rm -rf build
