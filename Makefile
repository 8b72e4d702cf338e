# Velmora: make deps | build | run | test | bench
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

DEPS = g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev \
       libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei xvfb xauth socat \
       libzip-dev libpugixml-dev libboost-dev locales

# `make run` opens the demo project when there is one.
DEMO_PROJECT := $(wildcard $(CURDIR)/samples/demo.REC)
RUN_ARGS ?= $(DEMO_PROJECT)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps build test run bench clean

deps:
	@missing=""; for p in $(DEPS); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	else echo "all dependencies present"; fi

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

run: build
	@cd $(BUILD_DIR)/bin && if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./velmora $(RUN_ARGS); \
	else echo "no display: starting under xvfb-run"; xvfb-run -a ./velmora $(RUN_ARGS); fi

bench: build
	@cd $(BUILD_DIR)/bin && for b in ./*Bench; do [ -x "$$b" ] && $$b || exit 1; done

clean:
	rm -rf $(BUILD_DIR)
