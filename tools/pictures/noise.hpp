#pragma once
// Smooth value noise: the grain of rock, the mottling of paint, the jitter of
// hewn edges. The same seed gives the same picture on every build.
#include <cstdint>

namespace zog::pictures {

// 0..1, smooth, with features about one unit apart.
float value_noise(float x, float y, uint32_t seed);
// Octaves of value noise, each half the size and half the strength; 0..1.
float fractal_noise(float x, float y, uint32_t seed, int octaves);
// A fixed pseudo-random value 0..1 for an integer pair: scattered stars and specks.
float hash01(int x, int y, uint32_t seed);

}  // namespace zog::pictures
