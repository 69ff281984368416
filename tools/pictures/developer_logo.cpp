// Opening picture 2: the developer's mark, a split stone with fire in its crack
// on a torch-lit cave wall, and its name "PRASKLY KAMEN" in hewn stone letters.
#include <algorithm>
#include <cmath>
#include <vector>

#include "lettering.hpp"
#include "materials.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pictures.hpp"

namespace zog::pictures {

namespace {

constexpr Vec kStone{160, 72};

void paint_wall(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float grain = fractal_noise(x / 26.0f, y / 18.0f, 31, 5);
            const float crack = std::abs(fractal_noise(x / 40.0f, y / 30.0f, 32, 3) - 0.5f);
            Rgb rock = mix(hex(0x2A1A10), hex(0x6A4A30), grain);
            if (crack < 0.03f) rock = rock * 0.55f;
            const float dx = (x - kStone.x) / 170.0f, dy = (y - kStone.y - 20) / 120.0f;
            const float light = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy));
            c.at(x, y) = rock * (0.08f + 0.9f * light * light) + hex(0x301000) * (light * 0.25f);
        }
}

}  // namespace

Canvas paint_developer_logo(const GameArt&) {
    Canvas c;
    paint_wall(c);

    const Field pebble = ellipse(kStone, 50, 40);
    const std::vector<Vec> crack{{kStone.x - 6, kStone.y - 46}, {kStone.x + 5, kStone.y - 24},
                                 {kStone.x - 7, kStone.y - 6},  {kStone.x + 6, kStone.y + 10},
                                 {kStone.x - 4, kStone.y + 26}, {kStone.x + 3, kStone.y + 46}};
    const Field gap = polyline(crack, 2.6f);
    const Field halves = subtract(pebble, gap);

    cast_shadow(c, pebble, {5, 8}, 9, 0.85f);
    // The fire inside shows through the crack and lights the wall beside it.
    glow(c, intersect(gap, grow(pebble, 2)), hex(0xC04000), 34, 0.7f);
    paint(c, intersect(grow(gap, 1), pebble), [](const Fragment& f) {
        return mix(hex(0xFF8010), hex(0xFFF8C0), std::clamp(f.depth / 2.5f, 0.0f, 1.0f));
    });
    paint(c, halves,
          [](const Fragment& f) {
              Rgb s = stone(f, hex(0x4A4038), hex(0x9C9080), 41, 9);
              // Warm light from the crack on the inner edges.
              const float near_fire =
                  std::clamp(1 - std::abs(f.p.x - kStone.x) / 14.0f, 0.0f, 1.0f);
              return s + hex(0xA04000) * (near_fire * near_fire * 0.6f);
          },
          {11, 1.6f, hex(0x100804)});
    // A carved spiral on the left half, the studio's sign of the old craft.
    std::vector<Vec> spiral;
    for (int i = 0; i <= 60; ++i) {
        const float a = float(i) * 0.21f, r = 2 + float(i) * 0.27f;
        spiral.push_back({kStone.x - 26 + r * std::cos(a), kStone.y + 2 + r * std::sin(a)});
    }
    paint(c, polyline(spiral, 1.3f),
          [](const Fragment& f) { return hex(0x3A3028) * (2.0f - f.light); }, {1.2f});

    const Lettering name{19, 2.9f, 2.5f};
    const Vec name_at{160, 145};
    const Field title = roughened(word("PRASKLY KAMEN", name_at, name), 0.6f, 2.5f, 51);
    cast_shadow(c, title, {2, 3}, 3, 0.85f);
    paint(c, title, [](const Fragment& f) { return stone(f, hex(0x8A7058), hex(0xE8D4B0), 52, 4); },
          {2.5f, 1.5f, hex(0x0C0604)});

    const Lettering small{8, 1.1f, 4.5f};
    const Field line = word("HERNI STUDIO", {160, 172}, small);
    paint(c, line, hex(0xE09040), {0.8f, 1, hex(0x0C0604)});
    const float w = word_width("HERNI STUDIO", small);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 40; ++k)
            c.blend(int(160 + side * (w / 2 + 8 + float(k))), 172, hex(0xC07030),
                    1 - float(k) / 40);
    return c;
}

}  // namespace zog::pictures
