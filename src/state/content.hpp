#pragma once
// The game's built-in, read-only data: sprite directory and banks, the level
// set, the packed map block and pictures, the palette, the music and effect blocks. The program
// reads it through one Content, the built-in one or a test's own fixture.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "formats/sprite_set.hpp"

namespace zog {

// A Content is a sprite set, with the other blobs beside it.
struct Content : SpriteSet {
    std::span<const uint8_t> level_set;      // the level-set image
    std::span<const uint8_t> map_block;      // packed block of all maps
    std::span<const uint8_t> game_palette;   // 768 bytes
    std::span<const uint8_t> water_surface;  // three rows of 320 colours, phases 0..2
    std::array<std::span<const uint8_t>, 4> opening_pictures;  // packed pictures
    std::span<const uint8_t> scene_scripts;                    // the four scenes' scripts
    std::span<const uint8_t> credits;                          // the credits pages, a list of texts
    std::span<const uint8_t> credits_en;                       // the same in English
    // The level titles in English: pairs of texts, a title of the level set and
    // its English one, each ended by 0x00; 0xFF after the last pair.
    std::span<const uint8_t> level_titles_en;
    // ADLX blocks: the three songs, the two jingles and the objects' effects.
    std::span<const uint8_t> menu_music;
    std::span<const uint8_t> finale_music;
    std::span<const uint8_t> level_music;
    std::span<const uint8_t> game_over_jingle;
    std::span<const uint8_t> level_intro_jingle;
    std::span<const uint8_t> effect_bird_call;
    std::span<const uint8_t> effect_bird_wings;
    std::span<const uint8_t> effect_dino_breath;
    std::span<const uint8_t> effect_bonus;
    std::span<const uint8_t> effect_stone_drop;
};

// The content embedded in the program.
const Content& builtin_content();

}  // namespace zog
