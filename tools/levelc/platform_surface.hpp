#pragma once
// A platform's landing surface found in, or checked against, the solid pixels
// of the drawn map. The craft lands where the bottom of its probe meets ground,
// so a surface is a run of columns whose first solid pixel, from above, is on
// one row.
#include <optional>
#include <string>

#include "levelc/field_picture.hpp"

namespace zog::levelc {

struct Surface {
    int left = 0, right = 0, y = 0;  // pixels, play-field rows
};

struct SurfaceResult {
    std::optional<Surface> surface;
    std::string problem;  // why there is none
};

// The surface under map cells `first_column`..`last_column` of map row `row`:
// looking down each pixel column from the top of the row to the first solid
// pixel, the landing row is the row where most columns meet ground (the higher
// one on a tie); left and right are the outermost columns that meet ground on
// it, and every column between them must meet it there too. Columns outside
// them (the rounded ends of a ledge) are not part of the surface.
SurfaceResult derive_surface(const FieldPicture& picture, int row, int first_column,
                             int last_column);

// Empty when every column left..right is solid on row y and open on the row
// above; otherwise what is wrong, at the first column that fails.
std::string check_surface(const FieldPicture& picture, const Surface& surface);

}  // namespace zog::levelc
