# Thin front for CMake: `make` builds every program into build/, `make test`
# builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
PORT ?= 2323
CHARSET ?= cp437

.PHONY: all test test-sanitize test-clang test-release lint tidy format-check bench fuzz demo demo-telnet clean install \
  package

all: $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

$(BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_WERROR=ON >/dev/null

test: all
	@tools/test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@tools/fuzz-smoke $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS) $(JOBS)

# The whole suite again (the fuzz smoke aside), built with g++'s
# AddressSanitizer and UndefinedBehaviorSanitizer in $(SAN_BUILD). The runs
# under faketime preload its library ahead of the sanitizers' runtime, which
# verify_asan_link_order=0 lets pass.
SAN_BUILD ?= build-san

test-sanitize: $(SAN_BUILD)/Makefile
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@tools/test-deps
	@cd $(SAN_BUILD) && ASAN_OPTIONS=verify_asan_link_order=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

$(SAN_BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZ_SANITIZE=ON -DKZ_WERROR=ON \
	  >/dev/null

# The other compiler and the other build types, warnings as errors (CI runs
# both): clang++ as a Debug build in $(CLANG_BUILD) with the whole suite,
# and g++ as a Release build in $(RELEASE_BUILD) with the whole suite.
CLANG_BUILD ?= build-clang
RELEASE_BUILD ?= build-release

test-clang: $(CLANG_BUILD)/Makefile
	@cmake --build $(CLANG_BUILD) -j $(JOBS)
	@cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

$(CLANG_BUILD)/Makefile: CMakeLists.txt
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKZ_WERROR=ON \
	  >/dev/null

test-release: $(RELEASE_BUILD)/Makefile
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)
	@cd $(RELEASE_BUILD) && ctest --output-on-failure -j $(JOBS)

$(RELEASE_BUILD)/Makefile: CMakeLists.txt
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DKZ_WERROR=ON >/dev/null

# The project's own code against .clang-tidy: every source of the folders in
# LINT_FOLDERS that the build compiles (its compile_commands.json), and the
# headers of those folders. format-check: every source laid out as
# .clang-format says.
LINT_FOLDERS ?= admin bench bulletin common demo door fuzz league maint sched spy

lint: format-check tidy

tidy: $(BUILD)/Makefile
	@tools/tidy $(BUILD) $(JOBS) $(LINT_FOLDERS)

format-check:
	@git ls-files '*.cc' '*.h' '*.c' | xargs clang-format-14 --dry-run --Werror

# The weekly update's speed on large pools, measured in a scratch pool
# under $(BUILD) (BENCH_DIR=... measures on another disk), and its sort's
# order beside the old one; then the table
# of the pool's figures side by side (bench/table.py), the door's memory
# and its speed, and the code's shape (bench/layout.py).
BENCH_DIR ?= $(BUILD)

bench: all
	@$(BUILD)/bench/kz-bench $(BENCH_DIR)
	@$(BUILD)/bench/kz-sort-bench
	@KZ_BUILD=$(BUILD) python3 bench/table.py
	@KZ_BUILD=$(BUILD) python3 bench/door_memory.py && KZ_BUILD=$(BUILD) python3 bench/door_speed.py
	@KZ_BUILD=$(BUILD) python3 bench/layout.py
	@KZ_BUILD=$(BUILD) BENCH_DIR=$(BENCH_DIR) python3 bench/league_bench.py

# Programs into $(PREFIX)/bin, the sample files and the guide into
# $(PREFIX)/share/kz-zuzu (DESTDIR=... stages a package).
install: all
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files under /usr, in $(BUILD) (no root
# needed; installing it enables and starts nothing).
package: all
	@cd $(BUILD) && cpack -G DEB

# `make test` ends with a FUZZ_SMOKE_SECONDS run of each (tools/fuzz-smoke).
# The fuzzers (clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) in their own build, each run FUZZ_SECONDS;
# FUZZ_TARGETS="records config" runs only those.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
FUZZ_SMOKE_SECONDS ?= 3

fuzz: $(FUZZ_BUILD)/Makefile
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

$(FUZZ_BUILD)/Makefile: CMakeLists.txt
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKZ_FUZZ=ON >/dev/null

# A fresh demo pool under build/demo, open today at any hour, and a local
# call in it (type DEMO.CFG at the configuration prompt).
demo: all
	@demo/make-demo.sh $(BUILD)
	@cd $(BUILD)/demo && ../kz-zuzu LOCAL

# The same demo pool fresh under build/demo-telnet, and a telnet node taking
# calls into it on 127.0.0.1:$(PORT) only (telnet 127.0.0.1 $(PORT)), the
# door run with --charset=$(CHARSET) (cp437, utf8 or auto).
demo-telnet: all
	@demo/make-demo.sh $(BUILD) $(BUILD)/demo-telnet
	@KZ_CHARSET=$(CHARSET) $(BUILD)/kz-demo-telnet $(BUILD)/demo-telnet $(PORT)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD) $(CLANG_BUILD) $(RELEASE_BUILD)
