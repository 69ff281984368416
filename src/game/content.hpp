#pragma once
// The game's built-in, read-only data: sprite directory and banks, the level
// set, the packed map block and pictures, the palette. The program reads it
// through one Content, the built-in one or a test's own fixture.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zog {

inline constexpr int kSpriteCount = 664;
inline constexpr size_t kSpriteDirectoryBytes = kSpriteCount * 4;

struct Content {
    std::span<const uint8_t> sprite_directory;  // 664 entries of 4 bytes
    std::array<std::span<const uint8_t>, 4> sprite_banks;
    std::span<const uint8_t> level_set;      // the level-set image
    std::span<const uint8_t> map_block;      // packed block of all maps
    std::span<const uint8_t> game_palette;   // 768 bytes
    std::span<const uint8_t> water_surface;  // three rows of 320 colours, phases 0..2
    std::array<std::span<const uint8_t>, 4> opening_pictures;  // packed pictures
    std::span<const uint8_t> scene_scripts;                    // the four scenes' scripts
    std::span<const uint8_t> credits;                          // the credits pages, a list of texts
    // ADLX blocks; an empty one plays nothing.
    std::span<const uint8_t> menu_music;
    std::span<const uint8_t> finale_music;
    std::span<const uint8_t> level_music;
    std::span<const uint8_t> game_over_jingle;
    std::span<const uint8_t> level_intro_jingle;
};

// A sprite set as the sprite compiler writes it: the directory, then each of
// the four banks as a 32-bit little-endian length and its bytes. False if the
// blob is not one.
bool split_sprite_set(std::span<const uint8_t> blob, Content& into);

// The content embedded in the program.
const Content& builtin_content();

}  // namespace zog
