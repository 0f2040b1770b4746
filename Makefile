# The two everyday commands: `make run` plays, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DMF_WERROR=ON,)
# Options for `make run`, which opens the game window (`make run RUN_ARGS="--size 720x1280"`).
RUN_ARGS ?=
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 60

.PHONY: run test test-asan build release debug asan fuzz bench setup clean format format-check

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

# The libFuzzer targets of tests/fuzz (Clang, ASan and UBSan), each for FUZZ_SECONDS on its seed corpus.
fuzz: setup
	@cmake --preset fuzz $(WERROR) >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@tests/fuzz/run $(FUZZ_SECONDS)

# The C++ sources laid out by .clang-format: `make format` rewrites them, `make format-check` (run by CI)
# names the files that differ.
format: setup
	@scripts/format

format-check: setup
	@scripts/format --check

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
