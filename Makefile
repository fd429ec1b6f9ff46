# The two commands a newcomer needs: `make run` and `make test`.
# Both install what is missing first (Debian packages, as root or via sudo).

# The GLFW version and the Windows build's folder, shared with the scripts.
include scripts/windows/build.env

BUILD := build
WINDOWS := $(WINDOWS_BUILD)
GLFW_SOURCE := $(WINDOWS)/third_party/glfw-$(GLFW_VERSION)

.PHONY: all deps configure build run test bench windows windows-deps windows-test release clean

all: build

deps:
	@scripts/install-deps.sh

configure:
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default

# Only what it runs: the program and the capture tool of the headless path.
run: deps configure
	@cmake --build --preset default --target pyrelume pyrelume-capture
	@if [ -n "$${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then \
		$(BUILD)/pyrelume; \
	else \
		scripts/run-headless.sh $(BUILD); \
	fi

test: deps build
	@ctest --preset default

# Frame rates, CPU paths and memory, as one table (a few minutes).
bench: deps build
	@python3 bench/run_benchmarks.py $(BUILD)

# The 32-bit Windows screensaver, $(WINDOWS)/Pyrelume.scr, cross-built with
# mingw-w64 against Debian's own GLFW source built for Win32.
windows-deps:
	@scripts/windows/install-deps.sh
	@scripts/windows/fetch-glfw-source.sh $(WINDOWS)/third_party $(GLFW_VERSION)
	@scripts/windows/build-glfw.sh $(GLFW_SOURCE) $(WINDOWS)/glfw-build $(WINDOWS)/glfw \
		third_party/glfw-attach/attach-native-window.patch

# A distributor's home page (PYRELUME_HOMEPAGE=... make release) reaches
# the Windows build too.
windows: windows-deps
	@cmake --preset windows $(if $(PYRELUME_HOMEPAGE),-DPYRELUME_HOMEPAGE='$(PYRELUME_HOMEPAGE)') >/dev/null
	@cmake --build --preset windows --target pyrelume

# The unit tests built for Windows and run under Wine, then the .scr itself
# under Wine, driven from the Linux build as a user would drive it. The
# .scr's path reaches those tests through the environment, so the Linux
# build's cache keeps nothing of it.
windows-test: windows build
	@cmake --build --preset windows
	@ctest --preset windows
	@cmake --build --preset default --target windows_tests
	@PYRELUME_WINDOWS_SCR=$(CURDIR)/$(WINDOWS)/Pyrelume.scr ctest --preset windows-e2e

# Every file of a release, into dist/: the Windows installer and zip, the
# Debian package, the source archive and their checksums.
release: deps
	@scripts/release/make-release.sh

clean:
	rm -rf $(BUILD) build-sanitize build-release $(WINDOWS) dist
