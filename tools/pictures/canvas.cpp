/*
 * Converts and limits colours, and lays paint over single pixels with a bounds check.
 */
#include "canvas.hpp"

#include <algorithm>

namespace zog::pictures {

Rgb hex(unsigned rgb) {
    return {float((rgb >> 16) & 0xFF) / 255.0f, float((rgb >> 8) & 0xFF) / 255.0f,
            float(rgb & 0xFF) / 255.0f};
}

Rgb clamped(Rgb c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f)};
}

void Canvas::blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || alpha <= 0) return;
    Rgb& p = at(x, y);
    // Capped at 1, since a larger weight would carry mix beyond `c`.
    p = mix(p, c, std::min(alpha, 1.0f));
}

}  // namespace zog::pictures
