#pragma once
// A short screen that exercises both display layouts, page flips, the status
// area and the fades, until the game itself takes over.
namespace zog {

struct Program;
void run_test_screen(Program& p);

}  // namespace zog
