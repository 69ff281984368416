/*
 * Builds altered copies of a sprite's picture and lists its pixels in stored order. Every function
 * leaves its input as it was, and a shift is an overlay on a blank picture.
 */
#include "spritec/sprite_image.hpp"

namespace zog::spritec {

SpriteImage mirrored(const SpriteImage& s) {
    SpriteImage out(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) out.at(x, y) = s.at(s.width - 1 - x, y);
    return out;
}

SpriteImage flipped(const SpriteImage& s) {
    SpriteImage out(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) out.at(x, y) = s.at(x, s.height - 1 - y);
    return out;
}

SpriteImage shifted(const SpriteImage& s, int dx, int dy) {
    // With dx = 2 and width 8, columns 0 and 1 stay 0, and source columns 6 and 7 fall outside and
    // are dropped.
    return overlaid(SpriteImage(s.width, s.height), s, dx, dy);
}

SpriteImage overlaid(const SpriteImage& base, const SpriteImage& top, int dx, int dy) {
    SpriteImage out = base;
    for (int y = 0; y < top.height; ++y) {
        for (int x = 0; x < top.width; ++x) {
            const int tx = x + dx, ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= out.width || ty >= out.height) continue;
            // Colour 0 on top keeps the base's pixel, so an overlay cannot make a base pixel
            // transparent.
            if (const uint8_t c = top.at(x, y); c != 0) out.at(tx, ty) = c;
        }
    }
    return out;
}

SpriteImage remapped(const SpriteImage& s, const ColourTable& table) {
    SpriteImage out = s;
    for (uint8_t& c : out.pixels) c = table[c];
    return out;
}

std::vector<uint8_t> column_bytes(const SpriteImage& s) {
    std::vector<uint8_t> out;
    out.reserve(s.pixels.size());
    for (int x = 0; x < s.width; ++x)
        for (int y = 0; y < s.height; ++y) out.push_back(s.at(x, y));
    return out;
}

}  // namespace zog::spritec
