// Arbitrary blobs as sprite sets: a set that is read gives every sprite its
// pixels from inside the blob, or none; every sprite of the directory is then
// drawn by the game's own drawing, into the play field and the status area,
// half under water.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "display/display.hpp"
#include "formats/sprite_set.hpp"
#include "game/sprites.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "state/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> blob(data, size);
    zog::Content content = zog::builtin_content();
    if (!zog::split_sprite_set(blob, content)) return 0;
    for (int n = -1; n <= zog::kSpriteCount; ++n) {
        const std::span<const uint8_t> pixels = zog::sprite_pixels(content, int16_t(n));
        if (pixels.empty()) continue;
        const zog::SpriteEntry e = zog::sprite_entry(content, int16_t(n));
        if (pixels.size() != size_t(e.width) * e.height) std::abort();
        if (pixels.data() < data || pixels.data() + pixels.size() > data + size) std::abort();
    }

    const auto pc = std::make_unique<zog::Pc>();
    const auto p = std::make_unique<zog::Program>(*pc, content);
    zog::set_game_display(*pc, p->display);
    p->game.water_y = 100;
    for (int n = -1; n <= zog::kSpriteCount; ++n) {
        const zog::SpriteEntry e = zog::sprite_entry(content, int16_t(n));
        // Within the page's margins where the sprite fits them, at the top-left otherwise.
        const int16_t x = int16_t((n + 1) * 37 % (385 - e.width) - 32);
        const int16_t y = int16_t(e.height <= 232 ? (n + 1) * 11 % (233 - e.height) - 20 : -20);
        zog::draw_sprite(*p, int16_t(n), x, y);
        zog::draw_sprite(*p, int16_t(n), x, zog::kPlayFieldRows);
        zog::restore_sprite_rect(*p, int16_t(n), x, y);
    }
    return 0;
}
