/*
 * Gathers the embedded blobs into one Content, built once and handed out by reference. Its own
 * members are views, so copying a Content does not copy the bytes they show.
 */
#include "state/content.hpp"

#include "state/content_blobs.hpp"

namespace zog {

namespace {

Content make_builtin() {
    Content c;
    // Fills the sprite set that Content inherits; the lines below set the members beside it. One
    // left out would stay an empty span and still compile.
    split_sprite_set(content_blob(Blob::sprite_set), c);
    c.level_set = content_blob(Blob::level_set);
    c.map_block = content_blob(Blob::map_block);
    c.game_palette = content_blob(Blob::game_palette);
    c.water_surface = content_blob(Blob::water_surface);
    c.opening_pictures = {
        content_blob(Blob::opening_picture_1), content_blob(Blob::opening_picture_2),
        content_blob(Blob::opening_picture_3), content_blob(Blob::opening_picture_4)};
    c.menu_music = content_blob(Blob::menu_music);
    c.finale_music = content_blob(Blob::finale_music);
    c.level_music = content_blob(Blob::level_music);
    c.game_over_jingle = content_blob(Blob::game_over_jingle);
    c.level_intro_jingle = content_blob(Blob::level_intro_jingle);
    c.effect_bird_call = content_blob(Blob::effect_bird_call);
    c.effect_bird_wings = content_blob(Blob::effect_bird_wings);
    c.effect_dino_breath = content_blob(Blob::effect_dino_breath);
    c.effect_bonus = content_blob(Blob::effect_bonus);
    c.effect_stone_drop = content_blob(Blob::effect_stone_drop);
    c.scene_scripts = content_blob(Blob::scene_scripts);
    c.credits = content_blob(Blob::credits);
    c.credits_en = content_blob(Blob::credits_en);
    c.level_titles_en = content_blob(Blob::level_titles_en);
    return c;
}

// Filled during static initialisation, so another source file's static initialiser that calls
// builtin_content may run before it and find empty spans.
const Content kBuiltin = make_builtin();

}  // namespace

const Content& builtin_content() {
    return kBuiltin;
}

}  // namespace zog
