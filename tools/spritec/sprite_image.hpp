#pragma once
// One sprite's picture while the compiler works on it, and the transforms
// that derived sprites are made with.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zog::spritec {

struct SpriteImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // row by row, top row first; 0 is transparent

    SpriteImage() = default;
    SpriteImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h), 0) {}

    bool empty() const { return width == 0 || height == 0; }
    uint8_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    uint8_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool operator==(const SpriteImage&) const = default;
};

using ColourTable = std::array<uint8_t, 256>;

SpriteImage mirrored(const SpriteImage& s);  // left and right swapped
SpriteImage flipped(const SpriteImage& s);   // top and bottom swapped
// The picture moved dx right and dy down within its own size; what moves out
// is lost, what is uncovered is transparent.
SpriteImage shifted(const SpriteImage& s, int dx, int dy);
// `top` drawn over `base` with its corner at (dx, dy); the size stays the base's.
SpriteImage overlaid(const SpriteImage& base, const SpriteImage& top, int dx, int dy);
SpriteImage remapped(const SpriteImage& s, const ColourTable& table);

// The pixel bytes as the game stores them: column by column, each from its top row.
std::vector<uint8_t> column_bytes(const SpriteImage& s);

}  // namespace zog::spritec
