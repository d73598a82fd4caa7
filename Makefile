# Entry points of the README: `make run` builds and starts Mellowtint, `make test`
# builds with sanitizers and runs every test, `make windows` cross-compiles the Windows zips.
# Each installs its missing Debian packages first.
JOBS ?= $(shell nproc)
RELEASE := build/release
TEST := build/test

.PHONY: run test build bench assets windows

build:
	@tools/install_deps.sh build run
	@echo "build: configuring and compiling Mellowtint in $(RELEASE)"
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target mellowtint

run: build
	@tools/launch.sh $(RELEASE)/mellowtint

test:
	@tools/install_deps.sh build run test windows
	@echo "test: building with AddressSanitizer and UndefinedBehaviorSanitizer in $(TEST)"
	@cmake -S . -B $(TEST) -DCMAKE_BUILD_TYPE=Debug -DMELLOWTINT_SANITIZE=ON > /dev/null
	@cmake --build $(TEST) -j $(JOBS)
	@cd $(TEST) && ctest --output-on-failure -j $(JOBS)

bench:
	@tools/install_deps.sh build run test
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)
	@for b in $(RELEASE)/bench/*_bench; do echo "== $$b"; $$b; done

windows:
	@tools/install_deps.sh windows
	@for arch in x86_64 i686; do \
		echo "windows: cross-compiling Mellowtint for $$arch Windows in build/windows-$$arch"; \
		cmake -S . -B build/windows-$$arch -DCMAKE_TOOLCHAIN_FILE=tools/windows/mingw-w64.cmake \
			-DMELLOWTINT_WINDOWS_ARCH=$$arch -DCMAKE_BUILD_TYPE=Release > /dev/null && \
		cmake --build build/windows-$$arch -j $(JOBS) || exit 1; \
	done
	@ls build/windows-*/mellowtint-win*.zip

assets:
	@tools/install_deps.sh assets
	@tools/assets/make_assets.sh
