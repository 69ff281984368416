#pragma once
// Paints shapes onto the canvas with smooth edges, dark outlines, drop shadows,
// glows and a rounded "bevel" shading under one light from the top left.
#include <functional>

#include "canvas.hpp"
#include "shapes.hpp"

namespace zog::pictures {

// What a shader knows of the pixel that it colours.
struct Fragment {
    Vec p;        // the pixel's centre
    float depth;  // distance inside the shape's edge, pixels
    Vec outward;  // unit direction towards the nearest edge
    float light;  // 1 on a flat face; above 1 where a bevel faces the light, below where it turns
                  // away
    float shine;  // 0..1, the glint of that light on a bevel
};

using Shader = std::function<Rgb(const Fragment&)>;

struct Style {
    float bevel = 0;       // width of the rounded edge, pixels; 0 paints a flat face
    float outline = 0;     // width of a dark line around the shape, pixels
    Rgb outline_colour{};  // its colour
    float opacity = 1;     // below 1 the shape is see-through: a blur, a veil of light
};

void paint(Canvas& canvas, const Field& shape, const Shader& shader, const Style& style = {});
void paint(Canvas& canvas, const Field& shape, Rgb colour, const Style& style = {});
// Darkens what lies under the shape moved by `offset`, fading over `softness` pixels.
void cast_shadow(Canvas& canvas, const Field& shape, Vec offset, float softness, float strength);
// Adds light of `colour` around the shape, falling off over `radius` pixels.
void glow(Canvas& canvas, const Field& shape, Rgb colour, float radius, float strength);

}  // namespace zog::pictures
