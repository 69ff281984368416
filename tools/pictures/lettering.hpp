#pragma once
// Display lettering for the pictures: capitals drawn as strokes on a grid six
// units high, laid out as words and turned into one shape to paint.
#include <string_view>

#include "shapes.hpp"

namespace zog::pictures {

struct Lettering {
    float height;       // cap height, pixels
    float weight;       // stroke radius, pixels
    float spacing = 0;  // extra room between letters, pixels
};

// The word centred on `centre` (its letters' middle height). Letters not in the
// set are left out.
Field word(std::string_view text, Vec centre, const Lettering& style);
// The width that `word` gives the text, pixels.
float word_width(std::string_view text, const Lettering& style);

}  // namespace zog::pictures
