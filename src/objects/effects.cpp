/*
 * Turns the role of a sound effect into its block in the content and plays that block at full
 * volume, so the caller names only a role and a repeat count.
 */
#include "objects/effects.hpp"

#include "program/program.hpp"
#include "sound/sequencer.hpp"
#include "state/content.hpp"

namespace zog {

std::span<const uint8_t> effect_block(const Content& c, Effect e) {
    switch (e) {
        case Effect::bonus:
            return c.effect_bonus;
        case Effect::stone_drop:
            return c.effect_stone_drop;
        case Effect::bird_call:
            return c.effect_bird_call;
        case Effect::bird_wings:
            return c.effect_bird_wings;
        case Effect::dino_breath:
            return c.effect_dino_breath;
    }
    // Reached only by a value outside the enumerators; play_effect answers -1 to the empty block.
    return {};
}

int16_t start_effect(Program& p, Effect e, uint16_t repeats) {
    constexpr uint16_t kFullVolume = 255;
    return play_effect(p.pc, p.sound, effect_block(p.content, e), kFullVolume, repeats);
}

}  // namespace zog
