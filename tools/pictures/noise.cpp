/*
 * Builds noise without stored state: a hash gives each grid corner a fixed value, value_noise
 * blends the four corners around a point, and fractal_noise sums finer and weaker layers of that.
 */
#include "noise.hpp"

#include <cmath>

namespace zog::pictures {

namespace {

uint32_t mix_bits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float smooth(float t) {
    return t * t * (3 - 2 * t);
}

}  // namespace

float hash01(int x, int y, uint32_t seed) {
    const uint32_t h =
        mix_bits(uint32_t(x) * 0x9E3779B1u ^ mix_bits(uint32_t(y) + seed * 0x85EBCA77u));
    // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1.
    return float(h >> 8) / float(1u << 24);
}

float value_noise(float x, float y, uint32_t seed) {
    // Floor, unlike a cast, puts -0.3 in cell -1 with a fraction of 0.7, so cells stay even across
    // zero.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = smooth(x - fx), ty = smooth(y - fy);
    const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float fractal_noise(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, weight = 0, strength = 1, scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += value_noise(x * scale, y * scale, seed + uint32_t(i) * 101u) * strength;
        weight += strength;
        strength *= 0.5f;
        scale *= 2.0f;
    }
    return sum / weight;
}

}  // namespace zog::pictures
