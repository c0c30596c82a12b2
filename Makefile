# make play: set up a fresh Debian 12 machine, build, start the game.
# make test: set up, build, check formatting and layering, run every test.
BUILD ?= build
JOBS  ?= $(shell nproc)
PACKAGES := cmake ninja-build g++ pkg-config clang-format \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core \
	nlohmann-json3-dev libsqlite3-dev libicu-dev libfmt-dev libcurl4-openssl-dev \
	libgtest-dev libgmock-dev googletest libbenchmark-dev \
	xvfb xdotool x11-apps

.PHONY: all deps configure build play test check format bench clean

all: build

deps:
	@tools/install-deps $(PACKAGES)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/ostrelfane $(ARGS)

check:
	tools/check-format
	tools/check-layers

test: build check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/window_cpu.sh"; bench/window_cpu.sh $(BUILD)/app/ostrelfane

format:
	tools/check-format --fix

clean:
	rm -rf $(BUILD)
