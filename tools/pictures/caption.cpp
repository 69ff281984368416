// Opening picture 3: the one word "UVADI" in gold on black, the game's craft
// passing under it.
#include <algorithm>
#include <cmath>

#include "lettering.hpp"
#include "paint.hpp"
#include "pictures.hpp"

namespace zog::pictures {

namespace {

Rgb gold(const Fragment& f, float top, float bottom) {
    const float t = std::clamp((f.p.y - top) / (bottom - top), 0.0f, 1.0f);
    // Bright at the top, a dark band below the middle, warm again at the foot: polished metal.
    Rgb base = t < 0.52f ? mix(hex(0xFFF3B0), hex(0xE8A830), t / 0.52f)
                         : mix(hex(0x8A4A10), hex(0xF0B040), (t - 0.52f) / 0.48f);
    base = base * std::min(f.light, 1.35f);
    return mix(base, hex(0xFFFFFF), f.shine);
}

}  // namespace

Canvas paint_caption(const GameArt& art) {
    Canvas c;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float dx = (x - 160) / 160.0f, dy = (y - 100) / 100.0f;
            const float v = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy * 1.6f));
            c.at(x, y) = hex(0x2A1408) * (v * v);
        }
    const Lettering style{48, 5.5f, 7};
    const Vec centre{160, 98};
    const Field text = word("UVADI", centre, style);
    glow(c, text, hex(0x6A3000), 26, 0.8f);
    const float w = word_width("UVADI", style);
    for (int side = -1; side <= 1; side += 2) {
        const float x0 = 160 + side * (w / 2 + 10), x1 = 160 + side * (w / 2 + 70);
        for (int x = int(std::min(x0, x1)); x <= int(std::max(x0, x1)); ++x) {
            const float t = std::abs(x - x0) / 60.0f;
            c.blend(x, 98, hex(0xE8B048), 1 - t);
            c.blend(x, 97, hex(0x603010), (1 - t) * 0.6f);
            c.blend(x, 99, hex(0x603010), (1 - t) * 0.6f);
        }
        const Vec d{x0 + side * 4, 98};
        paint(c, polygon({{d.x - 4, d.y}, {d.x, d.y - 4}, {d.x + 4, d.y}, {d.x, d.y + 4}}),
              hex(0xF0C060), {1.5f, 1, hex(0x301000)});
    }
    cast_shadow(c, text, {3, 4}, 4, 0.8f);
    paint(c, text, [&](const Fragment& f) { return gold(f, centre.y - 24, centre.y + 24); },
          {3.5f, 1.5f, hex(0x2A1000)});
    // In the game's colours, the game's craft passing under the word.
    in_game_colours(c, art);
    stamp_sprite(c, art, {217, 129, 140});
    return c;
}

}  // namespace zog::pictures
