# The two commands of the README, and a few more for developers.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: all deps configure build run test test-under-load bench build-times reach fuzz fuzz-run clean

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

# Most tests spend their time waiting on a program under a virtual display of their own, so the
# suite runs more tests at once than there are cores: twice as many, and never fewer than eight.
TEST_JOBS ?= $(shell n=$$(( $(JOBS) * 2 )); [ $$n -lt 8 ] && n=8; echo $$n)

# The compile checks (every public header, a room at a time; every benchmark source) are built
# with the program and the tests, at all the jobs there are; their tests then find them built.
test: test-build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS)

.PHONY: test-build
test-build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target all check_headers \
	  $$(test -d $(BUILD)/bench && echo check_bench)

# The suite on a machine busy with other work: a CPU hog on every core, at the tests' own
# priority, for as long as the tests run. A test that waits for a time rather than for what it
# checks fails here first.
test-under-load: test-build
	@stress-ng --cpu $(JOBS) --timeout 4h --quiet & hogs=$$!; \
	  ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS); status=$$?; \
	  kill $$hogs; wait $$hogs 2>/dev/null; exit $$status

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# The ten slowest translation units of the last build, from ninja's log, so that the next heavy
# header is found early. A unity object names its batch: $(BUILD)/<target>.dir/Unity/unity_N_cxx.cxx
# lists the sources it holds. Then where the time went: the seconds of every compile and link
# step, summed by kind (a step run from the compiler cache costs next to nothing).
build-times:
	@test -f $(BUILD)/.ninja_log || { echo "no $(BUILD)/.ninja_log: run make build first"; exit 1; }
	@awk -F'\t' 'NR > 1 && $$4 ~ /\.(o|gch)$$/ { seconds[$$4] = ($$2 - $$1) / 1000 } \
	    END { for (o in seconds) printf "%8.1f s  %s\n", seconds[o], o }' $(BUILD)/.ninja_log | sort -rn | head -10
	@scripts/build-split $(BUILD)/.ninja_log

# How much of our code the program can reach: velloran built in its own folder with one section
# per function, unoptimised so that no call is inlined away, linked with --gc-sections. Every
# library is built, so that one the program does not link at all counts as dropped whole. The
# linker's own list of what it removed is kept in $(REACH)/gc-sections.log.
REACH ?= build-reach
reach: deps
	@cmake -S . -B $(REACH) -G Ninja -DCMAKE_BUILD_TYPE=None \
	  "-DCMAKE_CXX_FLAGS=-O0 -g0 -DNDEBUG -ffunction-sections -fdata-sections" \
	  "-DCMAKE_EXE_LINKER_FLAGS=-Wl,--gc-sections -Wl,--print-gc-sections" \
	  -DVELLORAN_BUILD_TESTS=OFF -DVELLORAN_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(REACH) -j $(JOBS)
	@rm -f $(REACH)/velloran
	@cmake --build $(REACH) --target velloran > $(REACH)/gc-sections.log
	@scripts/reach $(REACH)

# The libFuzzer targets (tests/fuzz/README.md), built with the packaged clang, AddressSanitizer
# and UndefinedBehaviorSanitizer in a folder of their own; fuzz-run fuzzes one of them
# (FUZZ_TARGET=svg, FUZZ_RUNS executions, FUZZ_JOBS processes) from its seeds into
# $(FUZZ)/corpus/<target>, with the leak suppressions for the system libraries; the jobs' logs
# (fuzz-N.log) and any crashing input are left in $(FUZZ).
FUZZ        ?= build-fuzz
FUZZ_TARGET ?= json
FUZZ_RUNS   ?= 1000000
FUZZ_JOBS   ?= 1
fuzz: deps
	@if [ ! -f $(FUZZ)/build.ninja ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja -DVELLORAN_BUILD_FUZZ=ON \
	    -DVELLORAN_BUILD_TESTS=OFF -DVELLORAN_BUILD_BENCH=OFF; \
	fi
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzzers

fuzz-run: fuzz
	@mkdir -p $(FUZZ)/corpus/$(FUZZ_TARGET)
	cd $(FUZZ) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp tests/fuzz/fuzz_$(FUZZ_TARGET) \
	  corpus/$(FUZZ_TARGET) $(CURDIR)/tests/fuzz/seeds/$(FUZZ_TARGET) \
	  $$(test -f $(CURDIR)/tests/fuzz/$(FUZZ_TARGET).dict && echo -dict=$(CURDIR)/tests/fuzz/$(FUZZ_TARGET).dict) \
	  -jobs=$(FUZZ_JOBS) -workers=$(FUZZ_JOBS) -runs=$(FUZZ_RUNS)

clean:
	rm -rf $(BUILD)
