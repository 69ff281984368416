/*
 * Paints shapes given as distance fields, negative inside and positive outside. Every effect goes
 * through for_each_near, which visits the pixels within its reach, and turns the distance into an
 * opacity or a light. Effects change the canvas at once, so callers lay shadows and glows before
 * the shape that is to cover them.
 */
#include "paint.hpp"

#include <algorithm>
#include <cmath>

namespace zog::pictures {

namespace {

constexpr int kBlock = 8;
// Towards the light: up and to the left, and out of the picture.
constexpr float kLightX = -0.52f, kLightY = -0.58f, kLightZ = 0.63f;

// Calls fn(x, y, d) for every pixel whose distance to the shape is below `reach`,
// skipping 8x8 blocks that the field proves to be farther away.
template <typename Fn>
void for_each_near(const Field& shape, float reach, Fn fn) {
    // The farthest pixel of a block is about 0.71 * 8 from its centre; 2 more is slack for fields
    // that are not exact distances. A field that rises much faster than distance would lose
    // blocks.
    const float skip = reach + kBlock * 0.71f + 2.0f;
    for (int by = 0; by < kHeight; by += kBlock)
        for (int bx = 0; bx < kWidth; bx += kBlock) {
            if (shape({bx + kBlock / 2.0f, by + kBlock / 2.0f}) > skip) continue;
            // Rows are cut at kHeight, but columns are not, so kWidth must stay a multiple of
            // kBlock.
            for (int y = by; y < std::min(by + kBlock, kHeight); ++y)
                for (int x = bx; x < bx + kBlock; ++x) {
                    const float d = shape({x + 0.5f, y + 0.5f});
                    if (d < reach) fn(x, y, d);
                }
        }
}

Vec gradient(const Field& shape, Vec p) {
    constexpr float h = 0.5f;
    const Vec g{shape({p.x + h, p.y}) - shape({p.x - h, p.y}),
                shape({p.x, p.y + h}) - shape({p.x, p.y - h})};
    const float len = std::sqrt(g.x * g.x + g.y * g.y);
    // Where the field is level there is no direction, and dividing by 0 is avoided by pointing up.
    return len > 0 ? g * (1 / len) : Vec{0, -1};
}

float coverage(float d) {
    // Half a pixel inside gives 1, the edge itself 0.5, half a pixel outside 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace

void paint(Canvas& canvas, const Field& shape, const Shader& shader, const Style& style) {
    // The outline also fills the inside, so it goes first and the body covers it.
    if (style.outline > 0)
        for_each_near(shape, style.outline + 0.5f, [&](int x, int y, float d) {
            canvas.blend(x, y, style.outline_colour, coverage(d - style.outline));
        });
    for_each_near(shape, 0.5f, [&](int x, int y, float d) {
        Fragment f{{x + 0.5f, y + 0.5f}, -d, {0, -1}, 1.0f, 0.0f};
        f.outward = gradient(shape, f.p);
        if (style.bevel > 0) {
            // A quarter-round profile: steep at the edge, flat a bevel's width in.
            const float t = std::clamp(f.depth / style.bevel, 0.0f, 1.0f);
            // At the edge the floor under the root gives 100, cut to 2.5; halfway in the slope is
            // about 0.58, and at full bevel 0.
            const float slope =
                std::min((1 - t) / std::sqrt(std::max(1 - (1 - t) * (1 - t), 1e-4f)), 2.5f);
            const float nx = f.outward.x * slope, ny = f.outward.y * slope;
            const float len = std::sqrt(nx * nx + ny * ny + 1);
            const float lambert = (nx * kLightX + ny * kLightY + kLightZ) / len;
            // Divided by kLightZ so that a flat surface has light 1 and keeps its shader's colour.
            f.light = std::max(lambert, 0.05f) / kLightZ;
            f.shine = std::pow(std::clamp(lambert, 0.0f, 1.0f), 12.0f);
        }
        canvas.blend(x, y, shader(f), coverage(d) * style.opacity);
    });
}

void paint(Canvas& canvas, const Field& shape, Rgb colour, const Style& style) {
    paint(
        canvas, shape, [colour](const Fragment& f) { return colour * f.light; }, style);
}

void cast_shadow(Canvas& canvas, const Field& shape, Vec offset, float softness, float strength) {
    const Field moved = shifted(shape, offset);
    for_each_near(moved, softness, [&](int x, int y, float d) {
        // Full strength lies half of `softness` inside the edge, half strength at the edge, and
        // nothing from half of it outside. `softness` must be above 0.
        const float t = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
        canvas.blend(x, y, Rgb{}, t * strength);
    });
}

void glow(Canvas& canvas, const Field& shape, Rgb colour, float radius, float strength) {
    for_each_near(shape, radius, [&](int x, int y, float d) {
        const float t = 1 - std::clamp(d / radius, 0.0f, 1.0f);
        Rgb& p = canvas.at(x, y);
        // Light is added, not blended, so components may rise above 1 here.
        p = p + colour * (t * t * strength);
    });
}

}  // namespace zog::pictures
