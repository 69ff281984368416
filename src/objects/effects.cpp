#include "objects/effects.hpp"

#include "program/program.hpp"
#include "sound/sequencer.hpp"

namespace zog {

int16_t start_effect(Program& p, Effect e, uint16_t repeats) {
    constexpr uint16_t kFullVolume = 255;
    return play_effect(p.pc, p.sound, effect_block(p, e), kFullVolume, repeats);
}

}  // namespace zog
