# make run: set up, build and start the program; make test: set up, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY ?= play
PACKAGES = cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux

.PHONY: run test bench build setup clean sanitize

setup:
	@missing=""; \
	for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash tools/make_sample.sh $(BUILD) $(PLAY)
	cd $(PLAY) && ../$(BUILD)/quorvane

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/quorvane_bench

sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF
	cmake --build $(BUILD)-sanitize -j $(JOBS) --target quorvane_tests
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS) -E Terminal

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
