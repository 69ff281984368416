#pragma once
// The animation strips to show: each a named sequence of sprite numbers, with
// the line it is seen against (the feet's row on land, the water's row in the
// water) and how far the figure moves per frame.
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.hpp"

namespace zog::strips {

enum class StripKind {
    land,   // stands on ground at `line`
    water,  // floats with the water surface at `line`
    air,    // nothing under it
};

struct Strip {
    std::string name;
    StripKind kind = StripKind::air;
    int line = 0;  // rows from the sprite's top
    int dx = 0;    // pixels moved per frame (negative: to the left)
    std::vector<int> frames;
};

struct StripList {
    int background = -1;  // the tile behind the figures; -1: plain cave air
    int ground = -1;      // the tile under land figures; -1: plain rock
    std::vector<Strip> strips;
};

// Parses the list:
//   background TILE
//   ground TILE
//   sequence NAME land|water|air LINE DX FRAME...
// where a FRAME is N, A..B or NxK (N shown K times); '#' starts a comment.
// False on the first fault, which goes to `diagnostics` against FILE and its line.
bool parse_strip_list(const std::string& file, std::string_view text, StripList& out,
                      tools::Diagnostics& diagnostics);

// A figure's strips: those whose names begin with its name and a dot.
struct FigureStrips {
    std::string figure;
    StripList list;  // with the list's background and ground
};

// The list by figure, in the order in which each figure first appears, so that
// each sheet stays within what image tools open.
std::vector<FigureStrips> split_by_figure(const StripList& list);

}  // namespace zog::strips
