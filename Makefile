# The two entry points: `make play` and `make check`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: play check sheets deps configure build

deps:
	@sh scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/zog

check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sheets: configure
	@cmake --build $(BUILD) -j $(JOBS) --target sheets
	@echo "sheets are in $(BUILD)/sheets/"
