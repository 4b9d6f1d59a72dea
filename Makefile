# The two commands of the README, and the work behind them.
BUILD_DIR ?= build/release
JOBS ?= $(shell nproc)

.PHONY: run test setup build clean

setup:
	@./tools/bootstrap.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/kelpfinder

clean:
	rm -rf build
