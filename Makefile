# The two entry points: `make play` and `make check`; `make bench` prints the performance report.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play check bench sheets fuzz soak deps configure build deb web serve-web check-web board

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

# A leaderboard on this machine, kept in board.sqlite: http://127.0.0.1:BOARD_PORT/, with
# the browser build (`make web`) at /play/ for its "watch" links where one is built.
BOARD_PORT ?= 8071
BOARD_DB ?= board.sqlite
board: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zog-board
	./$(BUILD)/zog-board --db $(BOARD_DB) --listen 127.0.0.1:$(BOARD_PORT) \
		$$([ -f $(WEB)/zog.wasm ] && echo --web-dir $(WEB))

bench: configure
	@sh scripts/install-deps.sh bench
	@cmake --build $(BUILD) -j $(JOBS) --target zog zog-solve zog_bench zog-board-load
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
	done
	@echo "fuzzing each target for $(FUZZ_SECONDS) s, side by side"
	@pids=""; for t in build-fuzz/fuzz/*_fuzz; do \
		n=$$(basename $$t); \
		$$t -max_total_time=$(FUZZ_SECONDS) -timeout=20 -artifact_prefix=build-fuzz/$$n- \
			build-fuzz/corpus/$$n > build-fuzz/$$n.log 2>&1 & pids="$$pids $$!:$$n"; \
	done; \
	failed=0; for p in $$pids; do \
		wait $${p%%:*}; rc=$$?; n=$${p#*:}; echo "$$n:"; \
		grep -E '^Done|ERROR|SUMMARY|artifact' build-fuzz/$$n.log; \
		[ $$rc = 0 ] || failed=1; \
	done; [ $$failed = 0 ]

# The Debian package: built from a copy of the sources (those git knows, with
# any changes not yet committed) in build-deb/, where the .deb lands; then lintian.
deb:
	@sh scripts/install-deps.sh deb
	@rm -rf build-deb && mkdir -p build-deb/zog
	@git ls-files -z --cached --others --exclude-standard | \
		xargs -0 tar cf - --ignore-failed-read | tar xf - -C build-deb/zog
	@cd build-deb/zog && DEB_BUILD_OPTIONS="parallel=$(JOBS)" dpkg-buildpackage -us -uc -b
	@lintian --fail-on error build-deb/*.changes
	@ls build-deb/*.deb

# The soak: SOAK_FRAMES frames of random play from each of SOAK_SEEDS seeds, each
# seed run twice to the same end, then SOAK_KILLS kills of the high-score save,
# one game at a time and SOAK_GAMES at once in one folder.
SOAK_FRAMES ?= 1000000
SOAK_SEEDS ?= 3
SOAK_KILLS ?= 1000
SOAK_GAMES ?= 8
soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zog zog-soak
	./$(BUILD)/zog-soak --seeds $(SOAK_SEEDS) --frames $(SOAK_FRAMES)
	./$(BUILD)/zog-soak --kills $(SOAK_KILLS) --zog $(BUILD)/zog
	./$(BUILD)/zog-soak --kills $(SOAK_KILLS) --games $(SOAK_GAMES) --zog $(BUILD)/zog

# The game in a browser page, in build-web/: zog.js, zog.wasm, index.html and its scripts.
# The content is compiled by the tools of a native build (WEB_TOOLS: its own, or an existing
# build named). Debian's emscripten finds its optimiser's parser among Debian's node modules,
# and keeps its libraries in a cache of the build's own when the system's cannot be written.
WEB ?= build-web
WEB_PORT ?= 8070
WEB_TOOLS ?= $(WEB)/native
web:
	@sh scripts/install-deps.sh web
	@[ -f $(WEB_TOOLS)/CMakeCache.txt ] || cmake -S . -B $(WEB_TOOLS) -DCMAKE_BUILD_TYPE=Release \
		-DZOG_TESTS=OFF -DZOG_BENCH=OFF >/dev/null
	@cmake --build $(WEB_TOOLS) -j $(JOBS) --target zog_content
	@export NODE_PATH=/usr/share/nodejs; \
	[ -w "$$(em-config CACHE)" ] || export EM_CACHE="$(CURDIR)/$(WEB)/emcache"; \
	emcmake cmake -S . -B $(WEB) -DCMAKE_BUILD_TYPE=Release -DZOG_TESTS=OFF -DZOG_BENCH=OFF \
		-DZOG_CONTENT_SOURCE="$(abspath $(WEB_TOOLS))/content/builtin_content.cpp" >/dev/null && \
	cmake --build $(WEB) -j $(JOBS) --target zog

serve-web: web
	@echo "zog: http://localhost:$(WEB_PORT)/"
	@cd $(WEB) && python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# Headless Chromium plays the page from a local server against the headless host's pictures,
# its saved states, and the board's page. The three wait on pages playing in real time far
# more than they compute, so they run side by side, each in its own browser; their reports
# are printed one after the other.
check-web: web
	@cmake --build $(WEB_TOOLS) -j $(JOBS) --target zog zog-board
	@out=$$(mktemp -d); \
	node tests/programs/web/check_web.mjs $(WEB) $(WEB_TOOLS)/zog > $$out/web.log 2>&1 & web=$$!; \
	node tests/programs/web/check_states.mjs $(WEB) > $$out/states.log 2>&1 & states=$$!; \
	node tests/programs/board/check_board_page.mjs $(WEB_TOOLS)/zog-board data/demos \
		--web $(WEB) > $$out/board.log 2>&1 & board=$$!; \
	failed=0; for p in $$web $$states $$board; do wait $$p || failed=1; done; \
	cat $$out/web.log $$out/states.log $$out/board.log; rm -rf $$out; exit $$failed
