/*
 * Computes surface colours from position, noise and the light of a fragment.
 */
#include "materials.hpp"

#include <algorithm>

#include "noise.hpp"

namespace zog::pictures {

Rgb stone(const Fragment& f, Rgb dark, Rgb light, uint32_t seed, float grain_size) {
    const float grain = fractal_noise(f.p.x / grain_size, f.p.y / grain_size, seed, 4);
    Rgb base = mix(dark, light, grain);
    // Darkens about one pixel in seventeen.
    if (hash01(int(f.p.x), int(f.p.y), seed) > 0.94f) base = base * 0.7f;
    return mix(base * f.light, hex(0xFFF0D8), f.shine * 0.5f);
}

Rgb vertical_blend(float y, float top, float bottom, const Rgb* colours, int count) {
    const float t = std::clamp((y - top) / (bottom - top), 0.0f, 1.0f) * float(count - 1);
    // At the bottom of three colours t is 2; i stays 1, so i + 1 remains in range. `count` must be
    // at least 2.
    const int i = std::min(int(t), count - 2);
    return mix(colours[i], colours[i + 1], t - float(i));
}

}  // namespace zog::pictures
