# One entry point: make deps | build | test | demo | bench
NATIVE := build/native
WIN    := build/win
JOBS   ?= 2
# ccache, where it is installed (make deps installs it), keeps the compiled
# objects of the native, MinGW and emscripten compilers in the user's cache
# folder (~/.cache/ccache), so that another clone on this machine rebuilds in
# a few minutes. Paths under the clone are hashed relative to it, so that
# clones in other folders share the cache. Without ccache the build is as
# before. Decided when the recipe runs: make deps may just have installed it.
export CCACHE_BASEDIR := $(CURDIR)
LAUNCHER = $$(command -v ccache >/dev/null && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps build native win page dist test test-repeat test-repeat-linux test-all-repeat demo demo-chromium demo-wayland demo-window bench fuzz layers clean

deps:
	@bash tools/install-deps.sh

build: deps native win page

# The native tests and tools, and the Linux front end dist-linux/orvix.
native:
	@cmake -S . -B $(NATIVE) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER) >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS) -- --no-print-directory
	@bash tools/package-linux.sh $(NATIVE) dist-linux

win:
	@cmake -S . -B $(WIN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-posix.cmake $(LAUNCHER) >/dev/null
	@cmake --build $(WIN) -j $(JOBS) -- --no-print-directory
	@bash tools/package.sh $(WIN) dist

# The reference game as a web page (WebAssembly), served by gamepage/serve.py.
page:
	@bash tools/build-page.sh dist-linux/page

# The release zip, named with the version: build/release/Corvana-Orvix-<version>-win64.zip,
# and beside it the Debian package of orvix, corvana-orvix_<version>_amd64.deb.
dist: deps win native
	@bash tools/make-dist.sh $(WIN) dist
	@bash tools/make-deb.sh $(NATIVE) build/release; rc=$$?; [ $$rc -eq 0 ] || [ $$rc -eq 3 ]

test: build
	@bash tools/run-tests.sh

# Every #include against the layer table tools/layers.txt (also the first step of make test).
layers:
	@bash tools/check-layers.sh

# make test-repeat N=10 [LOAD=1] [FILTER=Suite.*] [SHUFFLE=1]: the Windows tests N times, failures counted.
N       ?= 10
LOAD    ?= 1
FILTER  ?= *
SHUFFLE ?= 0
test-repeat: build
	@bash tools/test-repeat.sh $(N) $(LOAD) '$(FILTER)' $(SHUFFLE)

# make test-repeat-linux N=10 [LOAD=1]: the browser suites N times, failures counted.
test-repeat-linux: build
	@bash tools/test-repeat-linux.sh $(N) $(LOAD)

# make test-all-repeat N=10: every test N times, its suites side by side as in make test.
test-all-repeat: build
	@bash tools/test-all-repeat.sh $(N)

demo: build
	@bash tools/demo.sh

# orvix plays the game page in Chromium for a minute; out/demo-chromium/ keeps what it saw.
demo-chromium: build
	@bash tools/demo-chromium.sh

# The same through the desktop portal on a headless GNOME Shell (Wayland); out/demo-wayland/.
demo-wayland: build
	@bash tools/demo-wayland.sh

# The Linux window (orvix window) plays the page in Chromium for a minute on X11 and on GNOME (Wayland); out/demo-window/{x11,gnome}/.
demo-window: build
	@bash tools/demo-window.sh

# The benchmarks; the last, tools/bench-portal.py, plays six minutes of autoplay
# (portal and X11 at three sizes) and writes its table to out/bench/portal.md.
bench: build
	@$(NATIVE)/orvix_bench
	@$(NATIVE)/orvix-frame-copy-bench
	@bash tools/with-wine.sh --screen 1280x1024x24 wine dist-tests/orvix-capture-bench.exe
	@python3 tools/bench-x11.py
	@python3 tools/bench-portal.py

# The long fuzzing run of every reader of outside input (a million inputs each; tools/fuzz.sh long 600s for ten minutes each).
fuzz:
	@bash tools/fuzz.sh long

clean:
	rm -rf build dist dist-tests dist-linux
