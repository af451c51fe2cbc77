# Thin front for CMake: `make` builds every program into build/, `make test`
# builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: all test demo clean install

all: $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

test: all
	@tools/test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Programs into $(PREFIX)/bin, the sample files and the guide into
# $(PREFIX)/share/kz-zuzu (DESTDIR=... stages a package).
install: all
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
