/*
 * Turns one sprite into a square RGBA picture by walking the target pixels and looking up the
 * sprite pixel behind each. The sprite is first cut to its opaque rectangle, which then sets the
 * scale and the margins. Sprite pixels are stored column by column, the icon row by row.
 */
#include "icons/icon_image.hpp"

#include <algorithm>

namespace zog::icons {

namespace {

// The smallest rectangle that holds every opaque pixel of a sprite.
struct Bounds {
    int left, top, width, height;
};

Bounds opaque_bounds(std::span<const uint8_t> pixels, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (pixels[size_t(x) * height + y] == 0) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    // x1 stays -1 when no pixel is opaque; the corners are inclusive, hence the + 1.
    return x1 < 0 ? Bounds{0, 0, 0, 0} : Bounds{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

IconImage draw_icon(const SpriteSet& set, int16_t n, const RgbPalette& p, int size) {
    const SpriteEntry e = sprite_entry(set, n);
    const auto pixels = sprite_pixels(set, n);
    const Bounds b = opaque_bounds(pixels, e.width, e.height);
    if (pixels.empty() || b.width == 0 || size < 1) return {};
    // A 20 x 12 cut in a 64 square gets factor 3 and margins 2 and 14; in a 16 square the factor
    // stays 1 and left is -2.
    const int factor = std::max(1, size / std::max(b.width, b.height));
    // Negative when the sprite is wider or taller than the square: its middle shows.
    const int left = (size - b.width * factor) / 2;
    const int top = (size - b.height * factor) / 2;
    IconImage icon{size, std::vector<uint8_t>(size_t(size) * size * 4, 0)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int sx = x - left, sy = y - top;
            // Tested before dividing: with a factor above 1, -1 / factor rounds to 0 and would
            // smear the first column into the margin.
            if (sx < 0 || sy < 0 || sx >= b.width * factor || sy >= b.height * factor) continue;
            const uint8_t colour =
                pixels[size_t(b.left + sx / factor) * e.height + size_t(b.top + sy / factor)];
            if (colour == 0) continue;  // transparent
            const size_t at = (size_t(y) * size + x) * 4;
            std::copy(p[colour].begin(), p[colour].end(), icon.rgba.begin() + at);
            icon.rgba[at + 3] = 255;
        }
    }
    return icon;
}

}  // namespace zog::icons
