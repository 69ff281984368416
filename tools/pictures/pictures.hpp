#pragma once
// The four opening pictures, in the order the program shows them.
#include <array>

#include "canvas.hpp"
#include "game_figures.hpp"

namespace zog::pictures {

// Each is painted with the game's own figures in it where it shows any.
Canvas paint_publisher_logo(const GameArt& art);
Canvas paint_developer_logo(const GameArt& art);
Canvas paint_caption(const GameArt& art);
Canvas paint_title_picture(const GameArt& art);

struct PictureRecipe {
    Canvas (*paint)(const GameArt&);
    float dither;  // see reduce_colours
};

inline constexpr std::array<PictureRecipe, 4> kPictures{{
    {paint_publisher_logo, 0.6f},
    {paint_developer_logo, 0.6f},
    {paint_caption, 0.5f},
    {paint_title_picture, 0.6f},
}};

}  // namespace zog::pictures
