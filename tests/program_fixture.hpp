#pragma once
// A fresh PC and program for tests, on the virtual clock.
#include <memory>

#include "driver_fixture.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {

struct TestMachine {
    std::unique_ptr<Pc> pc = std::make_unique<Pc>();
    std::unique_ptr<Program> program = std::make_unique<Program>(*pc);

    TestMachine() = default;
    // A program on content of the test's own.
    explicit TestMachine(const Content& content)
        : program(std::make_unique<Program>(*pc, content)) {}

    Program& p() { return *program; }
    // Pixel (x, y) of the page at `page` in the game layout's 96-byte rows.
    uint8_t& pixel(uint16_t page, int x, int y) { return video_pixel(*pc, page, x, y); }
};

}  // namespace zog
