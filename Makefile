# Entry points of the README: `make run` builds and starts Mellowtint, `make test`
# builds with sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test
FUZZ := build/fuzz
TSAN := build/tsan
FUZZ_SECONDS ?= 600
# The fuzzing and ThreadSanitizer builds: clang, optimised, line tables for the reports.
CLANG := CC=clang CXX=clang++
CLANG_FLAGS := -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS="-O1 -gline-tables-only" -DCMAKE_CXX_FLAGS="-O1 -gline-tables-only"

.PHONY: run test build bench assets fuzz fuzz-build tsan

build:
	@tools/install_deps.sh build run
	@echo "build: configuring and compiling Mellowtint in $(RELEASE)"
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target mellowtint

run: build
	@tools/launch.sh $(RELEASE)/mellowtint

test:
	@tools/install_deps.sh build run test
	@echo "test: building with AddressSanitizer and UndefinedBehaviorSanitizer in $(TEST)"
	@cmake -S . -B $(TEST) -DCMAKE_BUILD_TYPE=Debug -DMELLOWTINT_SANITIZE=ON > /dev/null
	@cmake --build $(TEST) -j $(JOBS)
	@cd $(TEST) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-build
	@echo "test: each fuzz target for a fixed number of inputs"
	@cd $(FUZZ) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory tsan

# The fuzz targets of tests/fuzz (libFuzzer with ASan and UBSan).
fuzz-build:
	@echo "fuzz: building the fuzz targets with clang in $(FUZZ)"
	@$(CLANG) cmake -S . -B $(FUZZ) -DMELLOWTINT_FUZZ=ON $(CLANG_FLAGS) > /dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets

# Every fuzz target for FUZZ_SECONDS seconds, all at once.
fuzz:
	@tools/install_deps.sh build run test
	@$(MAKE) --no-print-directory fuzz-build
	@tools/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

# The tests with threads of their own, built with ThreadSanitizer.
tsan:
	@echo "tsan: building and running the threaded tests with ThreadSanitizer in $(TSAN)"
	@$(CLANG) cmake -S . -B $(TSAN) -DMELLOWTINT_TSAN=ON $(CLANG_FLAGS) > /dev/null
	@cmake --build $(TSAN) -j $(JOBS) --target threaded_tests
	@cd $(TSAN) && ctest --output-on-failure -j $(JOBS) -L threaded

bench:
	@tools/install_deps.sh build run test
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

assets:
	@tools/install_deps.sh assets
	@tools/assets/make_assets.sh
