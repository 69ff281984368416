#include "state/content.hpp"

#include <string>

#include "state/content_blobs.hpp"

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
    c.menu_music = blob("menu_music");
    c.finale_music = blob("finale_music");
    c.level_music = blob("level_music");
    c.game_over_jingle = blob("game_over_jingle");
    c.level_intro_jingle = blob("level_intro_jingle");
    c.effect_bird_call = blob("effect_bird_call");
    c.effect_bird_wings = blob("effect_bird_wings");
    c.effect_dino_breath = blob("effect_dino_breath");
    c.effect_bonus = blob("effect_bonus");
    c.effect_stone_drop = blob("effect_stone_drop");
    c.scene_scripts = blob("scene_scripts");
    c.credits = blob("credits");
    c.credits_en = blob("credits_en");
    c.level_titles_en = blob("level_titles_en");
    return c;
}

const Content kBuiltin = make_builtin();

}  // namespace

const Content& builtin_content() {
    return kBuiltin;
}

}  // namespace zog
