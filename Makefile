# Entry points of the README: `make run` builds and starts Mellowtint, `make test`
# builds with sanitizers and runs every test. Both install missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test

.PHONY: run test build bench assets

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

bench:
	@tools/install_deps.sh build run test
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

assets:
	@tools/install_deps.sh assets
	@tools/assets/make_assets.sh
