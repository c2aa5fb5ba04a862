# make run: set up, build and start the program in play/; make test: set up, build and run
# every test; make bench: the benchmarks. Each installs what is missing first (Debian).
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PLAY ?= play
PACKAGES = cmake g++ make pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux groff-base man-db clang-format mawk time chromium

BUILD_DIR := $(abspath $(BUILD))
# The build's own makes would otherwise announce every directory they enter.
MAKEFLAGS += --no-print-directory
SANITIZE_DIR := $(BUILD_DIR)-sanitize

.PHONY: run test bench build setup clean sanitize sanitize-build fuzz fuzz-build format format-check deb deb-check

# Installs what is missing of PACKAGES (tools/setup.sh), waiting up to SETUP_LOCK_WAIT seconds
# when another install holds the package manager's lock.
SETUP_LOCK_WAIT ?= 600
setup:
	@SETUP_LOCK_WAIT=$(SETUP_LOCK_WAIT) bash tools/setup.sh $(PACKAGES)

$(BUILD_DIR)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and the sample generator: the tests and benchmarks are not needed to play.
run: setup $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane quorvane_sample
	@bash tools/make_sample.sh $(BUILD_DIR) $(PLAY)
	cd $(PLAY) && $(BUILD_DIR)/quorvane

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

bench: build
	$(BUILD_DIR)/quorvane_bench

# The unit tests built under AddressSanitizer and UndefinedBehaviorSanitizer, for make sanitize
# and make fuzz SANITIZE=1.
sanitize-build: setup
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON -DQUORVANE_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS) --target quorvane_tests

# The unit tests under the sanitizers; the terminal test needs the program itself and stays out.
sanitize: sanitize-build
	cd $(SANITIZE_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS) -E '^Terminal\.'

# A long fuzz run of the whole program: make fuzz SEED=7 KEYS=10000000 (under the sanitizers
# with SANITIZE=1).
SEED ?= $(shell date +%s)
KEYS ?= 5000000
FUZZ_DIR := $(if $(SANITIZE),$(SANITIZE_DIR),$(BUILD_DIR))
fuzz-build: setup $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target quorvane_tests

fuzz: $(if $(SANITIZE),sanitize-build,fuzz-build)
	QUORVANE_FUZZ_SEED=$(SEED) QUORVANE_FUZZ_KEYS=$(KEYS) $(FUZZ_DIR)/quorvane_tests --gtest_filter='Fuzz.*'

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(DEB_BUILD_DIR) quorvane_*.deb

# make deb: the Debian package quorvane_RELEASE_ARCH.deb in this folder, built in $(BUILD)-deb.
# make deb-check builds it and checks it: lintian, its contents, and an install into a scratch
# root; DEB_INSTALL=system installs it into this machine with apt and purges it again (for CI,
# as root on a machine of its own).
DEB_PACKAGES = dpkg-dev lintian
DEB_BUILD_DIR := $(BUILD_DIR)-deb
DEB_INSTALL ?= scratch
deb: setup
	@SETUP_LOCK_WAIT=$(SETUP_LOCK_WAIT) bash tools/setup.sh dpkg-dev
	@rm -f quorvane_*.deb
	@bash tools/make_deb.sh $(DEB_BUILD_DIR) . $(JOBS)

deb-check: deb
	@SETUP_LOCK_WAIT=$(SETUP_LOCK_WAIT) bash tools/setup.sh $(DEB_PACKAGES)
	@bash tools/check_deb.sh quorvane_*.deb $(DEB_INSTALL)

# make install: the program, its man page and whatever else CMake installs, under PREFIX
# (/usr/local unless given) and inside DESTDIR when that is set. make uninstall removes the
# files CMake's manifest lists; without a manifest (after make clean) it makes one first by
# installing into a scratch folder.
PREFIX ?= /usr/local
.PHONY: install uninstall

install: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD_DIR) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR)

uninstall:
	@manifest="$(BUILD_DIR)/install_manifest.txt"; \
	if [ ! -f "$$manifest" ]; then \
	  $(MAKE) install DESTDIR="$(BUILD_DIR)/uninstall-scratch" >/dev/null || exit 1; \
	  sed -i 's|^$(BUILD_DIR)/uninstall-scratch||' "$$manifest"; \
	  rm -rf "$(BUILD_DIR)/uninstall-scratch"; \
	fi; \
	while IFS= read -r file || [ -n "$$file" ]; do \
	  [ -n "$$file" ] || continue; \
	  case "$$file" in "$(DESTDIR)"/*) ;; *) file="$(DESTDIR)$$file" ;; esac; \
	  if [ -e "$$file" ] || [ -L "$$file" ]; then echo "removing $$file"; rm -f "$$file"; fi; \
	  dir=$$(dirname "$$file"); \
	  if [ "$$(basename "$$dir")" = quorvane ]; then rmdir "$$dir" 2>/dev/null || true; fi; \
	done < "$$manifest"; \
	rm -f "$$manifest"

# The tree in the house format (.clang-format); format-check lists what is not and fails.
FORMATTED = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null)
format: setup
	clang-format -i $(FORMATTED)

format-check: setup
	@bad=""; for f in $(FORMATTED); do \
	  clang-format --dry-run -Werror "$$f" >/dev/null 2>&1 || bad="$$bad $$f"; \
	done; \
	if [ -n "$$bad" ]; then echo "not formatted (make format):$$bad"; exit 1; fi; \
	echo "format: every source file is formatted"
