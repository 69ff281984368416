#pragma once
// How a run of the program ends. These leave the program's code by unwinding;
// the entry in main() catches them.
namespace zog {

// The program ended its process (DOS function 4Ch).
struct ProcessExit {
    int status;
};

// The host wants the program to end: the window closed, a signal, the end of
// a script, demo or frame count. Raised once, at the next point where the
// program waits with interrupts enabled, so that the program can take its
// own shutdown path.
struct ShutdownRequested {};

// The host stops the machine at once (a script's `quit`).
struct PowerOff {};

}  // namespace zog
