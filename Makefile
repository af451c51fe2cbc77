# Thin front for CMake: `make` builds every program into build/, `make test`
# builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all test demo clean

all: $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

test: all
	@tools/test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
