# Velmora: make deps | build | run | test | bench | fuzz
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

DEPS = g++ cmake ninja-build pkg-config qt6-base-dev qt6-base-dev-tools qt6-serialport-dev \
       libgl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei xvfb xauth socat \
       libzip-dev libpugixml-dev libboost-dev locales poppler-utils \
       libreoffice-writer-nogui libreoffice-calc-nogui \
       fonts-arphic-uming fonts-liberation fonts-wqy-zenhei qt6-translations-l10n

# The fuzz targets of the file readers need clang and its sanitizer runtimes.
FUZZ_DEPS = clang libclang-rt-14-dev
FUZZ_DIR ?= build-fuzz

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps fuzz-deps build test run bench fuzz clean

# $(call install-missing,<packages>): apt-get installs those not yet installed.
define install-missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	else echo "all dependencies present"; fi
endef

deps:
	$(call install-missing,$(DEPS))

fuzz-deps:
	$(call install-missing,$(FUZZ_DEPS))

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The demo project opens at start; the program works on a copy beside it, so a
# save never touches the one in samples/.
RUN_ARGS ?= demo.REC
run: build
	@cp -u samples/demo.REC samples/demo.VKR2 samples/demo-curves.REC $(BUILD_DIR)/bin/
	@cd $(BUILD_DIR)/bin && if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./velmora $(RUN_ARGS); \
	else echo "no display: starting under xvfb-run"; xvfb-run -a ./velmora $(RUN_ARGS); fi

bench: build
	@cd $(BUILD_DIR)/bin && for b in ./*Bench; do [ -x "$$b" ] && $$b || exit 1; done

# Builds the fuzz targets (not part of `make test`); run one with e.g.
#   build-fuzz/ProjectFileFuzz -max_total_time=600 corpus/ tests/fixtures/datafiles/
fuzz: deps fuzz-deps
	CC=clang CXX=clang++ cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(FUZZ_DIR) -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
