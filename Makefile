# The two everyday commands: `make run` plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DMF_WERROR=ON,)
# Options for `make run`, which opens the game window (`make run RUN_ARGS="--size 720x1280"`).
RUN_ARGS ?=

.PHONY: run test test-asan build release debug asan bench setup clean

setup:
	@scripts/setup

release: setup
	@cmake --preset release $(WERROR) >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset debug $(WERROR) >/dev/null
	@cmake --build --preset debug -j $(JOBS)

asan: setup
	@cmake --preset asan $(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)

build: debug

run: release
	build/release/app/mergefire $(RUN_ARGS)

test: debug
	@ctest --preset debug -j $(JOBS)

test-asan: asan
	@ctest --preset asan -j $(JOBS)

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
