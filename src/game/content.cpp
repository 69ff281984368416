#include "game/content.hpp"

#include <string>

#include "game/content_blobs.hpp"

namespace zog {

namespace {

std::span<const uint8_t> blob(std::string_view name) {
    for (const ContentBlob& b : content_blobs())
        if (b.name == name) return b.bytes;
    return {};
}

Content make_builtin() {
    Content c;
    split_sprite_set(blob("sprite_set"), c);
    c.level_set = blob("level_set");
    c.map_block = blob("map_block");
    c.game_palette = blob("game_palette");
    c.water_surface = blob("water_surface");
    for (size_t i = 0; i < c.opening_pictures.size(); ++i)
        c.opening_pictures[i] = blob("opening_picture_" + std::to_string(i + 1));
    return c;
}

const Content kBuiltin = make_builtin();

}  // namespace

const Content& builtin_content() {
    return kBuiltin;
}

}  // namespace zog
