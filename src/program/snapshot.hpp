#pragma once
// A snapshot: a copy of the whole machine (the PC, the FM card's chip and the program's
// state) as plain values.
//
// The game's code is ordinary C++, so where execution is lives on the C++ stack, not in
// the state. A copy is a whole snapshot only where the stack has a known shape: the top of
// a frame of play, where the level loop keeps nothing of its own beyond the state (see
// FrameTap). Snapshots are taken there, and one is put back there, in place of the state
// of that frame of the same run, or of another run that has reached a frame of play.
#include <type_traits>

#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"

namespace zog {

struct Snapshot {
    PcState pc;
    FmCardState fm;
    ProgramState program;
};
// Plain values through and through: a copy is a copy of bytes, with nothing to fix up.
static_assert(std::is_trivially_copyable_v<Snapshot>);

// card: the FM card on the PC's ports, or nullptr for none.
void take_snapshot(const Program& p, const FmCard* card, Snapshot& out);
void restore_snapshot(Program& p, FmCard* card, const Snapshot& in);

}  // namespace zog
