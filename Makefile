# Every target installs what is missing first, then builds and goes: what
# building needs, and for the tests and the bench their tools as well. On a
# machine without make, ./make.sh <target> installs make too and comes here.
.PHONY: all deps test-deps windows-deps build run test test-release test-asan windows test-windows windows-package test-windows-package snapshots gallery bench assets package docs format clean FORCE

JOBS ?= 2
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS = -DGRIMVEIL_WERROR=$(WERROR)
RELEASE_OPTIONS = -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
ASAN_OPTIONS_CMAKE = -DCMAKE_BUILD_TYPE=Debug -DGRIMVEIL_SANITIZE=ON $(CMAKE_FLAGS)

all: build

deps:
	@bash scripts/install-deps.sh

test-deps:
	@bash scripts/install-deps.sh --test

# A folder configured before GoogleTest was installed has no unit tests, but
# a test saying so: configured again once it is.
unit-tests-in = @! grep -qs unit_tests_missing $(1)/CTestTestfile.cmake || cmake -S . -B $(1)

# A build folder is configured again whenever the options it was configured
# with change (WERROR=ON, CI=true): each folder keeps them in a file that is
# rewritten only when they differ.
build/options: FORCE
	@mkdir -p build
	@echo '$(RELEASE_OPTIONS)' | cmp -s - $@ || echo '$(RELEASE_OPTIONS)' >$@

build/CMakeCache.txt: build/options | deps
	cmake -S . -B build $(RELEASE_OPTIONS)
	@touch $@

build: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS)

run:
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display to open windows on (neither DISPLAY nor WAYLAND_DISPLAY is set); try 'make snapshots' to render the screens to PNG files."; \
	  exit 1; \
	fi
	@$(MAKE) --no-print-directory build
	./build/grimveil-guide

build-asan/options: FORCE
	@mkdir -p build-asan
	@echo '$(ASAN_OPTIONS_CMAKE)' | cmp -s - $@ || echo '$(ASAN_OPTIONS_CMAKE)' >$@

build-asan/CMakeCache.txt: build-asan/options | deps
	cmake -S . -B build-asan $(ASAN_OPTIONS_CMAKE)
	@touch $@

test-release: test-deps build/CMakeCache.txt
	$(call unit-tests-in,build)
	cmake --build build -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)

test-asan: test-deps build-asan/CMakeCache.txt
	$(call unit-tests-in,build-asan)
	cmake --build build-asan -j $(JOBS) --target grimveil-tests
	ctest --test-dir build-asan --output-on-failure -j $(JOBS) -L headless

test: test-release test-asan test-windows test-windows-package

# --- Windows: cross-built with MinGW-w64, tested under Wine.
windows-deps:
	@bash scripts/install-deps.sh --windows

# The static libraries are built once into WINDOWS_LIBS (a prefix named after
# their versions) and reused by every build; the folder is configured again
# when that prefix or the options change.
WINDOWS_LIBS ?= build-windows-libs
WINDOWS_OPTIONS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake $(RELEASE_OPTIONS)
build-windows/options: FORCE | windows-deps
	@mkdir -p build-windows
	@libs=$$(JOBS=$(JOBS) bash scripts/windows-libs.sh $(WINDOWS_LIBS)) && \
	  options="$(WINDOWS_OPTIONS) -DGRIMVEIL_WINDOWS_LIBS=$$libs" && \
	  { echo "$$options" | cmp -s - $@ || echo "$$options" >$@; }

# Configured afresh: what CMake found in an earlier prefix is gone with it.
build-windows/CMakeCache.txt: build-windows/options
	cmake --fresh -S . -B build-windows $$(cat build-windows/options)
	@touch $@

windows: windows-deps build-windows/CMakeCache.txt
	cmake --build build-windows -j $(JOBS)

# The Windows build's tests run through Wine in build-windows/wineprefix,
# made at the first run; its server is stopped after them. The release
# files' test is test-windows-package's.
test-windows: windows
	@status=0; ctest --test-dir build-windows --output-on-failure -j $(JOBS) -LE package || status=$$?; \
	  WINEPREFIX=$(CURDIR)/build-windows/wineprefix wineserver -k 2>/dev/null; exit $$status

# build-windows/grimveil-guide-<version>-win64.zip and -setup.exe: the
# portable program and its installer (dist/windows/).
windows-package: windows
	cmake --build build-windows --target windows_package

# The zip's contents, and the installer and uninstaller under Wine in a
# prefix of the test's own: about 15 seconds with the packaging.
test-windows-package: windows-package
	ctest --test-dir build-windows --output-on-failure -L package

# SCALE=N draws every pixel as an N x N block, as a desktop scaled by N shows it.
SCALE ?= 1
snapshots: build
	./build/grimveil-snapshots --scale $(SCALE) build/snapshots

# The README's gallery: every screen as `make snapshots` draws it.
gallery: snapshots
	rm -rf docs/gallery
	mkdir -p docs/gallery
	cp build/snapshots/*.png docs/gallery/

# With the Windows build configured (make windows) and Wine installed, it
# also measures the Windows program under Wine.
bench: test-deps build
	JOBS=$(JOBS) bash bench/run.sh build build-windows

# Regenerates the artwork under assets/ with the generator in tools/artgen.
assets: build
	./build/tools/artgen/artgen assets

# Rewrites docs/moves.md, the move lists as a document, from the guide's content.
docs: build
	./build/grimveil-moves-doc docs/moves.md

# build/grimveil-guide_<version>_<arch>.deb
package: build
	cd build && cpack -G DEB

format:
	@bash scripts/install-deps.sh --format
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# The Windows libraries' cache, build-windows-libs/, is kept: remove it by hand
# to build the libraries again.
clean:
	rm -rf build build-asan build-windows
