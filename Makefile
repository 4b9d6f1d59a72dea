# The two commands of the README, and the work behind them.
BUILD_DIR ?= build/release
JOBS ?= $(shell nproc)

.PHONY: run test setup build clean assets video scenes windows release web web-test live-sound-test

setup:
	@./tools/bootstrap.sh

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	$(BUILD_DIR)/kelpfinder

# Regenerates the pictures and the song in assets/ from the programs in tools/.
assets: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS) --target assetgen songgen
	$(BUILD_DIR)/tools/assetgen/assetgen assets
	$(BUILD_DIR)/tools/songgen/songgen assets/song.xm

# Renders one full pass of the show, headless, to kelpfinder.mp4 (1920 x 1080, 60 fps).
video: build
	$(BUILD_DIR)/kelpfinder --capture kelpfinder.mp4

# Refreshes the README's pictures of the scenes in docs/scenes/.
scenes: build
	$(BUILD_DIR)/tools/scenes/scene_strip $(BUILD_DIR)/kelpfinder docs/scenes

# The 32-bit Windows executable, cross-compiled with mingw-w64: build/windows-i686/kelpfinder.exe.
WINDOWS_DIR ?= build/windows-i686
windows:
	@./tools/bootstrap-windows.sh
	cmake -S . -B $(WINDOWS_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_DIR) -j $(JOBS) --target kelpfinder

# The show as a web page, cross-compiled with emscripten: build/web/ holds index.html,
# kelpfinder.js and kelpfinder.wasm, to be served as static files.
WEB_DIR ?= build/web
WEB_BUILD_DIR ?= build/web-cmake
web:
	@./tools/bootstrap.sh --web
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
		-DKELP_WEB_DIR=$(abspath $(WEB_DIR))
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# The page in headless Chromium: the music and the scenes in time, and three stills against
# the Linux capture of the same frames.
web-test: build web
	@./tools/bootstrap.sh --web-test
	BUILD_DIR=$(BUILD_DIR) WEB_DIR=$(WEB_DIR) tests/web/run.sh

# The show through a real sound server (PulseAudio with a null sink, under Xvfb), its sound
# recorded and compared with the song's render: skips, gaps, drift and underruns.
# LIVE_SOUND_ARGS passes options on, e.g. LIVE_SOUND_ARGS="--load stress --seconds 60".
live-sound-test: build
	@./tools/bootstrap.sh --live-sound-test
	BUILD_DIR=$(BUILD_DIR) tests/live_sound/run.sh $(LIVE_SOUND_ARGS)

# dist/: the win32 zip, the Debian package, the binary and source tarballs and SHA256SUMS;
# VIDEO=1 adds one full pass of the show at 1920x1080, 60 fps.
release: build windows
	@./tools/bootstrap.sh --release
	BUILD_DIR=$(BUILD_DIR) WINDOWS_DIR=$(WINDOWS_DIR) VIDEO=$(VIDEO) tools/release/make_release.sh

clean:
	rm -rf build dist
