/*
 * Copies the whole machine out and back, with the program's state and the FM card handled inside
 * the PC's own copy call.
 */
#include "program/snapshot.hpp"

namespace zog {

void take_snapshot(const Program& p, const FmCard* card, Snapshot& out) {
    p.pc.copy_state(out.pc, [&] {
        out.program = p.state();
        if (card) card->copy_state(out.fm);
    });
}

void restore_snapshot(Program& p, FmCard* card, const Snapshot& in) {
    p.pc.restore_state(in.pc, [&] {
        p.state() = in.program;
        if (card) card->restore_state(in.fm);
    });
}

}  // namespace zog
