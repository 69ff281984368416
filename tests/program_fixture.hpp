#pragma once
// A fresh PC and program for tests, on the virtual clock.
#include <memory>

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
    // Bytes from the keyboard, taken by whatever handler is installed.
    void keyboard(std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) pc->keyboard_controller().receive(b);
        pc->advance(1);
    }
    // Pixel (x, y) of the page at `page` in the game layout's 96-byte rows.
    uint8_t& pixel(uint16_t page, int x, int y) {
        return pc->vga().plane(x & 3, uint16_t(page + y * 96 + (x >> 2)));
    }
};

}  // namespace zog
