/*
 * Assembles the built-in Content once, during static initialisation, from embedded blobs looked up
 * by name, and hands out a const reference to it. Its fields are spans over those blobs, and a
 * name that is not found leaves its span empty.
 */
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
    // Blob names count from 1: element 0 takes "opening_picture_1".
    for (size_t i = 0; i < c.opening_pictures.size(); ++i)
        c.opening_pictures[i] = blob("opening_picture_" + std::to_string(i + 1));
    c.scene_scripts = blob("scene_scripts");
    c.credits = blob("credits");
    return c;
}

const Content kBuiltin = make_builtin();

}  // namespace

bool split_sprite_set(std::span<const uint8_t> blob, Content& into) {
    if (blob.size() < kSpriteDirectoryBytes) return false;
    // Work on a copy, so that a failure in a later bank leaves into untouched; its other fields
    // carry over.
    Content c = into;
    c.sprite_directory = blob.first(kSpriteDirectoryBytes);
    size_t at = kSpriteDirectoryBytes;
    for (auto& bank : c.sprite_banks) {
        if (blob.size() - at < 4) return false;
        const uint32_t n = uint32_t(blob[at]) | uint32_t(blob[at + 1]) << 8 |
                           uint32_t(blob[at + 2]) << 16 | uint32_t(blob[at + 3]) << 24;
        at += 4;
        if (n > 65535 || blob.size() - at < n) return false;
        bank = blob.subspan(at, n);
        at += n;
    }
    // The fourth bank must end exactly at the blob's end; trailing bytes are refused.
    if (at != blob.size()) return false;
    into = c;
    return true;
}

const Content& builtin_content() {
    return kBuiltin;
}

}  // namespace zog
