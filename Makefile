# Shortcuts to the README's commands (./run, ./test) and the other entry points. The two
# scripts need no make; these targets are a convenience where make is installed.
.PHONY: run test build install bench assets windows

run:
	@./run

test:
	@./test

build:
	@tools/install_deps.sh build run
	@tools/build_release.sh

install:
	@./run install $(PREFIX)

bench:
	@tools/install_deps.sh build run test
	@tools/build_release.sh all
	@for b in build/release/bench/*_bench; do echo "== $$b"; $$b; done

windows:
	@./run windows

assets:
	@tools/install_deps.sh assets
	@tools/assets/make_assets.sh
