#pragma once
// The sound effects that the game objects start, by role.
#include <cstdint>
#include <span>

namespace zog {

struct Content;
struct Program;

enum class Effect : uint8_t { bonus, stone_drop, bird_call, bird_wings, dino_breath };

// The effect's ADLX block in the content; empty when the content has none, which
// play_effect refuses with -1, as a PC without the synthesiser answers.
std::span<const uint8_t> effect_block(const Content& c, Effect e);

// Starts the effect at full volume; repeats 0 plays it until stopped. The
// effect channel, or -1.
int16_t start_effect(Program& p, Effect e, uint16_t repeats);

}  // namespace zog
