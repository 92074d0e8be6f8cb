# The two commands of the README, and a few more for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build run test bench build-times clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/velloran

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# The ten slowest translation units of the last build, from ninja's log, so that the next heavy
# header is found early. A unity object names its batch: $(BUILD)/<target>.dir/Unity/unity_N_cxx.cxx
# lists the sources it holds.
build-times:
	@test -f $(BUILD)/.ninja_log || { echo "no $(BUILD)/.ninja_log: run make build first"; exit 1; }
	@awk -F'\t' 'NR > 1 && $$4 ~ /\.(o|gch)$$/ { seconds[$$4] = ($$2 - $$1) / 1000 } \
	    END { for (o in seconds) printf "%8.1f s  %s\n", seconds[o], o }' $(BUILD)/.ninja_log | sort -rn | head -10

clean:
	rm -rf $(BUILD)
