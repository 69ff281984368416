#pragma once
// The program's entry, start-up and shutdown.
namespace zog {

struct Program;

// Runs the program until it ends its process (ProcessExit leaves it).
[[noreturn]] void program_entry(Program& p);
void start_up(Program& p);
[[noreturn]] void shut_down(Program& p);

}  // namespace zog
