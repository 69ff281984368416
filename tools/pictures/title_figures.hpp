#pragma once
// The cast of the title picture.
#include "canvas.hpp"
#include "shapes.hpp"

namespace zog::pictures {

// Where a figure stands and how large it is drawn: a figure is laid out in its
// own units around its anchor, facing right unless `facing` is -1; `scale`
// pixels to a unit.
struct Place {
    Vec anchor;
    float scale = 1;
    float facing = 1;
    Vec at(float x, float y) const { return {anchor.x + x * scale * facing, anchor.y + y * scale}; }
    float len(float v) const { return v * scale; }
};

// The pedal craft with its pilot; the anchor is the hull's middle.
void paint_craft(Canvas& c, const Place& p);
// Passengers; the anchor is between the feet.
void paint_man(Canvas& c, const Place& p);
void paint_lady(Canvas& c, const Place& p);
void paint_granny(Canvas& c, const Place& p);
// The big bird, gliding to the right; the anchor is its body.
void paint_bird(Canvas& c, const Place& p);
// The dinosaur's head and neck rising from the water, blowing; the anchor is
// where the neck meets the water line.
void paint_dinosaur(Canvas& c, const Place& p);
// A fern tree growing from the anchor, with fruit under its crown.
void paint_tree(Canvas& c, const Place& p);
// A speech bubble whose tail points down at the anchor, with a platform number in it.
void paint_bubble(Canvas& c, const Place& p, char digit);

}  // namespace zog::pictures
