#pragma once
// The four opening pictures, in the order the program shows them.
#include <array>

#include "canvas.hpp"

namespace zog::pictures {

Canvas paint_publisher_logo();
Canvas paint_developer_logo();
Canvas paint_caption();
Canvas paint_title_picture();

struct PictureRecipe {
    Canvas (*paint)();
    float dither;  // see reduce_colours
};

inline constexpr std::array<PictureRecipe, 4> kPictures{{
    {paint_publisher_logo, 0.6f},
    {paint_developer_logo, 0.6f},
    {paint_caption, 0.5f},
    {paint_title_picture, 0.6f},
}};

}  // namespace zog::pictures
