// Opening picture 1: the publisher's mark, a falling star in a golden ring over
// the night sky, and its name "HVEZDOPAD" in chrome letters.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "lettering.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pictures.hpp"

namespace zog::pictures {

namespace {

// Lays a vertical gradient with clouds over the whole canvas first, then blends 260 stars on top;
// the other way round the sky would overwrite them.
void paint_sky(Canvas& c) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const float t = float(y) / kHeight;
            Rgb sky = mix(hex(0x02030C), hex(0x140A30), t);
            const float cloud = fractal_noise(x / 70.0f, y / 45.0f, 11, 4);
            // Noise up to 0.45 leaves the sky clear, and the veil is full from about 0.9.
            const float veil = std::clamp((cloud - 0.45f) * 2.2f, 0.0f, 1.0f);
            sky = sky +
                  mix(hex(0x1A0838), hex(0x081A40), fractal_noise(x / 120.0f, y / 90.0f, 12, 2)) *
                      (veil * 0.7f);
            c.at(x, y) = sky;
        }
    for (int i = 0; i < 260; ++i) {
        const int x = int(hash01(i, 1, 21) * kWidth), y = int(hash01(i, 2, 21) * kHeight);
        const float b = hash01(i, 3, 21);
        const Rgb tint = mix(hex(0xA0B8FF), hex(0xFFF0D0), hash01(i, 4, 21));
        c.blend(x, y, tint, 0.25f + b * 0.75f);
        // The brightest stars get a small cross of rays: b = 0.95 gives 0.3 one pixel out and 0.15
        // two out. The rays of a star near the border reach past the canvas, so blend has to
        // accept such coordinates.
        if (b > 0.93f) {
            for (int k = 1; k <= 2; ++k) {
                const float a = (b - 0.9f) * 6 / float(k);
                c.blend(x - k, y, tint, a);
                c.blend(x + k, y, tint, a);
                c.blend(x, y - k, tint, a);
                c.blend(x, y + k, tint, a);
            }
        }
    }
}

// Ten corners alternate between the two radii, 36 degrees apart. With turn 0 the first tip points
// straight up, as y grows downwards; a small positive turn, in radians, leans it to the right.
Field star(Vec centre, float outer, float inner, float turn) {
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        const float a =
            turn + float(i) * std::numbers::pi_v<float> / 5 - std::numbers::pi_v<float> / 2;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return polygon(std::move(points));
}

// The star's trail along a quadratic curve from its end (t = 0) to the head (t = 1):
// light added to the sky, widening and warming towards the head.
void paint_trail(Canvas& c, Vec from, Vec bend, Vec head, float width) {
    std::vector<Vec> curve;
    const int n = 240;
    for (int i = 0; i <= n; ++i) {
        const float t = float(i) / n, u = 1 - t;
        curve.push_back(from * (u * u) + bend * (2 * u * t) + head * (t * t));
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            float best = 1e9f;
            int at = 0;
            // Testing every second point halves the work; n is even, so the head itself is still
            // among them.
            for (int i = 0; i <= n; i += 2) {
                const Vec d = p - curve[size_t(i)];
                const float dd = d.x * d.x + d.y * d.y;
                if (dd < best) best = dd, at = i;
            }
            const float t = float(at) / n;
            // For a width of 12 the radius grows from 1.8 at the tail to 12 at the head.
            const float r = width * (0.15f + 0.85f * std::pow(t, 0.8f));
            const float d = std::sqrt(best);
            if (d > r * 2.2f) continue;
            const float core = std::clamp(1 - d / r, 0.0f, 1.0f);
            const float halo = std::clamp(1 - d / (r * 2.2f), 0.0f, 1.0f);
            // Both halves meet at the same orange at t = 0.6, so no seam shows along the trail.
            const Rgb hot = t > 0.6f ? mix(hex(0xFF9A30), hex(0xFFF8D8), (t - 0.6f) / 0.4f)
                                     : mix(hex(0x601060), hex(0xFF9A30), t / 0.6f);
            Rgb& px = c.at(x, y);
            px = px + hot * (std::pow(core, 0.7f) * (0.25f + 0.75f * t)) +
                 hex(0x4030A0) * (halo * halo * 0.35f * t);
        }
}

// Imitates polished metal mirroring a horizon: pale to blue down to 0.55 of the height, then a
// hard jump to dark brown that brightens towards the bottom. For the title, spanning y 133 to 163,
// the jump falls at 149.5. bottom must differ from top.
Rgb chrome(const Fragment& f, float top, float bottom) {
    const float t = std::clamp((f.p.y - top) / (bottom - top), 0.0f, 1.0f);
    Rgb base = t < 0.55f ? mix(hex(0xF4FAFF), hex(0x3A68C0), std::pow(t / 0.55f, 1.4f))
                         : mix(hex(0x3A1C0C), hex(0xF8D8A0), std::pow((t - 0.55f) / 0.45f, 0.8f));
    base = base * std::min(f.light, 1.3f);
    return mix(base, hex(0xFFFFFF), f.shine);
}

Rgb ring_gold(const Fragment& f) {
    return mix(mix(hex(0x6A3A08), hex(0xF8C858), std::clamp(f.light - 0.35f, 0.0f, 1.0f)),
               hex(0xFFFFF0), f.shine);
}

}  // namespace

Canvas paint_publisher_logo(const GameArt&) {
    Canvas c;
    paint_sky(c);

    const Vec mark{160, 74};
    const float ring_r = 44;
    // A disc of deeper night inside the ring, with its own faint stars.
    paint(c, circle(mark, ring_r), [&](const Fragment& f) {
        const float t = std::clamp((f.p.y - (mark.y - ring_r)) / (2 * ring_r), 0.0f, 1.0f);
        Rgb sky = mix(hex(0x0A1850), hex(0x301060), t);
        if (hash01(int(f.p.x), int(f.p.y), 5) > 0.985f) sky = mix(sky, hex(0xD0D8FF), 0.7f);
        return sky;
    });
    // The ring runs from radius 43 to 48, overlapping the disc's edge at 44 so that no sky shows
    // between them.
    const Field ring = subtract(circle(mark, ring_r + 4), circle(mark, ring_r - 1));
    // The shadow goes down before the shape that casts it, or it would darken the shape as well.
    cast_shadow(c, ring, {2, 3}, 3, 0.6f);
    paint(c, ring, ring_gold, {2.5f, 1.2f, hex(0x180800)});

    const Vec head{mark.x + 18, mark.y - 14};
    // The trail adds light to whatever is there, so it comes after the ring to shine across it,
    // and the star then covers its head.
    paint_trail(c, {mark.x - 96, mark.y + 56}, {mark.x - 30, mark.y + 30}, head, 12);
    const Field spark = star(head, 19, 8, 0.25f);
    glow(c, spark, hex(0xFFC060), 22, 0.9f);
    paint(c, spark,
          [](const Fragment& f) {
              return mix(mix(hex(0xF09020), hex(0xFFF4B0), std::clamp(f.light - 0.3f, 0.0f, 1.0f)),
                         hex(0xFFFFFF), f.shine);
          },
          {4, 1.2f, hex(0x401000)});

    const Lettering name{30, 3.8f, 3.5f};
    const Vec name_at{160, 148};
    const Field title = word("HVEZDOPAD", name_at, name);
    cast_shadow(c, title, {2, 3}, 3, 0.8f);
    paint(c, title, [&](const Fragment& f) { return chrome(f, name_at.y - 15, name_at.y + 15); },
          {2.5f, 1.6f, hex(0x060820)});

    const Lettering small{9, 1.2f, 5.5f};
    const Field line = word("SOFTWARE", {160, 177}, small);
    paint(c, line,
          [](const Fragment& f) {
              return mix(hex(0xC08030), hex(0xFFE0A0), std::clamp(f.light - 0.6f, 0.0f, 1.0f));
          },
          {1, 1, hex(0x100810)});
    const float w = word_width("SOFTWARE", small);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 50; ++k) {
            // The rules start 8 pixels beyond half the word's width and fade outwards from full
            // strength to 0.02 at the 50th pixel.
            const float x = 160 + side * (w / 2 + 8 + float(k));
            c.blend(int(x), 177, hex(0xD09040), 1 - float(k) / 50);
        }
    return c;
}

}  // namespace zog::pictures
