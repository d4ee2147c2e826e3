# Set-up and everyday commands. Each one first installs what is missing (tools/setup.sh).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
PACKAGE_DIR := build/package

.PHONY: setup run lab test bench release package pictures clean

setup:
	./tools/setup.sh

release: setup
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRAVITATIONSLINSEN_BUILD_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS)

# Builds and starts the program.
run: release
	./$(RELEASE_DIR)/ui/gravitationslinsen

# Builds the lab and starts it.
lab: release
	./$(RELEASE_DIR)/lab/gravitationslinsen-labor

# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors
# and the benchmarks too (the dev preset), and runs every test; then builds the tests of the
# code that runs on several threads with ThreadSanitizer (the tsan preset) and runs those.
test: setup
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)
	cmake --preset tsan
	cmake --build --preset threads -j $(JOBS)
	ctest --preset threads -j $(JOBS)

# Measures speed against the baselines in the same run.
bench: release
	./$(RELEASE_DIR)/bench/gravitationslinsen-bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
	./$(RELEASE_DIR)/bench/gravitationslinsen-start-bench
	./$(RELEASE_DIR)/bench/gravitationslinsen-memorybench
	./bench/startup.sh $(RELEASE_DIR)
	./$(RELEASE_DIR)/bench/gravitationslinsen-optics-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	OMP_NUM_THREADS=1 ./$(RELEASE_DIR)/bench/gravitationslinsen-optics-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	./$(RELEASE_DIR)/bench/gravitationslinsen-animation-bench
	./$(RELEASE_DIR)/bench/gravitationslinsen-lab-bench --benchmark_repetitions=15 --benchmark_report_aggregates_only=true
	./bench/lab_drag.sh $(RELEASE_DIR)
	./$(RELEASE_DIR)/bench/gravitationslinsen-microlensing-bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

# Builds the Debian package $(PACKAGE_DIR)/gravitationslinsen_<version>_<architecture>.deb
# from a Release build without sanitizers.
package: setup
	cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DGRAVITATIONSLINSEN_SANITIZE=OFF -DBUILD_TESTING=OFF -DGRAVITATIONSLINSEN_BUILD_BENCH=OFF
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

# Makes the built-in pictures and the icon under resources/ again, byte for byte the same
# unless the generator in tools/picturegen has changed.
pictures: setup
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DGRAVITATIONSLINSEN_BUILD_BENCH=ON
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target gravitationslinsen-picturegen
	./$(RELEASE_DIR)/tools/picturegen/gravitationslinsen-picturegen resources

clean:
	rm -rf build
