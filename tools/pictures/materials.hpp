#pragma once
// Surfaces that several pictures share.
#include <cstdint>

#include "canvas.hpp"
#include "paint.hpp"

namespace zog::pictures {

// Grainy stone between two colours, with specks, lit by the fragment's light.
Rgb stone(const Fragment& f, Rgb dark, Rgb light, uint32_t seed, float grain_size);
// A vertical blend through colours spaced evenly from `top` to `bottom`.
Rgb vertical_blend(float y, float top, float bottom, const Rgb* colours, int count);

}  // namespace zog::pictures
