#pragma once
// The sound effects that the game objects start, by role. The effect blocks
// are not part of the built-in content yet: until they are, every role is an
// empty block, which play_effect refuses with -1, as a PC without the
// synthesiser answers.
#include <cstdint>
#include <span>

namespace zog {

struct Program;

enum class Effect : uint8_t { bonus, stone_drop, bird_call, bird_wings, dino_breath };

inline std::span<const uint8_t> effect_block(const Program&, Effect) {
    return {};
}

// Starts the effect at full volume; repeats 0 plays it until stopped. The
// effect channel, or -1.
int16_t start_effect(Program& p, Effect e, uint16_t repeats);

}  // namespace zog
