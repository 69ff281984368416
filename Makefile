# The two entry points: `make play` and `make check`; `make bench` prints the performance report.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play check bench sheets fuzz deps configure build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZOG_TESTS=ON -DZOG_BENCH=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game and its content only: no tests, benchmarks or their libraries.
play:
	@sh scripts/install-deps.sh play
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZOG_TESTS=OFF -DZOG_BENCH=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target zog
	./$(BUILD)/zog

check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: configure
	@sh scripts/install-deps.sh bench
	@cmake --build $(BUILD) -j $(JOBS) --target zog zog_bench
	@sh bench/report.sh $(BUILD)

sheets: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sheets
	@echo "sheets are in $(BUILD)/sheets/"

# The fuzz targets, built with clang, each run for FUZZ_SECONDS from the seeds in
# fuzz/corpus/NAME; what they find stays in build-fuzz/corpus/NAME.
FUZZ_SECONDS ?= 30
fuzz:
	@sh scripts/install-deps.sh fuzz
	@cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZOG_FUZZ=ON -DZOG_TESTS=OFF -DZOG_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@for t in build-fuzz/fuzz/*_fuzz; do \
		n=$$(basename $$t); mkdir -p build-fuzz/corpus/$$n; \
		[ ! -d fuzz/corpus/$$n ] || cp -R fuzz/corpus/$$n/. build-fuzz/corpus/$$n/; \
		echo "fuzzing $$n for $(FUZZ_SECONDS) s"; \
		$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -artifact_prefix=build-fuzz/$$n- \
			build-fuzz/corpus/$$n > build-fuzz/$$n.log 2>&1; \
		rc=$$?; grep -E '^Done|ERROR|SUMMARY|artifact' build-fuzz/$$n.log; \
		[ $$rc = 0 ] || exit 1; \
	done
