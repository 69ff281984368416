/*
 * Finds the flat run of ground on which a platform lies by looking at the solid pixels of the
 * drawn map. derive_surface scans down each pixel column under the marked cells, lets the columns
 * vote for a row, trims the ends that miss it and refuses a run with a break in it. Its result
 * then passes through check_surface, which can equally test a surface obtained elsewhere. Both
 * report a problem as text, and an empty text means success.
 */
#include "levelc/platform_surface.hpp"

#include <algorithm>
#include <vector>

namespace zog::levelc {

namespace {

std::string at_x(int x) {
    return "at x " + std::to_string(x);
}

}  // namespace

SurfaceResult derive_surface(const FieldPicture& picture, int row, int first_column,
                             int last_column) {
    const int x0 = first_column * kTileWidth, x1 = (last_column + 1) * kTileWidth - 1;
    const int top = row * kTileHeight;
    std::vector<int> ground(size_t(x1 - x0 + 1), -1);  // first solid row per column
    std::vector<int> columns_at(kFieldHeight, 0);      // columns meeting ground per row
    for (int x = x0; x <= x1; ++x) {
        for (int r = top; r < kFieldHeight; ++r) {
            if (picture.solid(x, r)) {
                ground[size_t(x - x0)] = r;
                ++columns_at[size_t(r)];
                break;
            }
        }
    }
    int y = -1;
    // The strict comparison keeps the earlier row on a tie: 12 columns at row 100 and 12 at row
    // 104 give 100. y stays -1 when no column met ground.
    for (int r = top; r < kFieldHeight; ++r)
        if (columns_at[size_t(r)] > 0 && (y < 0 || columns_at[size_t(r)] > columns_at[size_t(y)]))
            y = r;
    SurfaceResult result;
    if (y < 0) {
        result.problem = "no solid ground under the marks (x " + std::to_string(x0) + ".." +
                         std::to_string(x1) + ", from row " + std::to_string(top) + " down)";
        return result;
    }
    // Starts inside out so that the first matching column sets both ends; there is at least one,
    // because row y got a vote.
    int left = x1, right = x0;
    for (int x = x0; x <= x1; ++x) {
        if (ground[size_t(x - x0)] != y) continue;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // First solid rows 61, 60, 60, 62 from x 32 give the surface 33..34 on row 60, while 60, 61,
    // 60 fails at x 33.
    for (int x = left; x <= right; ++x) {
        const int g = ground[size_t(x - x0)];
        if (g == y) continue;
        result.problem = "the ground under the marks is not level: row " + std::to_string(y) + " " +
                         at_x(left) + ", " + (g < 0 ? "no ground" : "row " + std::to_string(g)) +
                         " " + at_x(x);
        return result;
    }
    const Surface s{left, right, y};
    // The scan began at the top of the map row, so when y is that very row the pixels above it
    // have not been looked at yet.
    result.problem = check_surface(picture, s);
    if (result.problem.empty()) result.surface = s;
    return result;
}

std::string check_surface(const FieldPicture& picture, const Surface& s) {
    for (int x = s.left; x <= s.right; ++x) {
        if (!picture.solid(x, s.y))
            return "row " + std::to_string(s.y) + " is not ground " + at_x(x);
        if (picture.solid(x, s.y - 1))
            return "there is ground above row " + std::to_string(s.y) + " " + at_x(x);
    }
    return {};
}

}  // namespace zog::levelc
