/*
 * Finds map cells that would look as if they float: decoration away from rock, posts without
 * ground under them and log runs without support. The three searches take the tile map and test
 * bit 7 of the sprite pixels along cell edges, so a cell counts as ground by how it is drawn, not
 * by its tile number. Tile numbers decide just which cells are decoration, post, log or vine.
 * Nothing is kept between calls, and the results come out row by row.
 */
#include "levelc/floating_decoration.hpp"

#include <array>

namespace zog::levelc {

namespace {

constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // row, column steps

// Whether the cell at (row, column) shows solid ground on the edge that faces
// its neighbour one step of (dr, dc) away.
bool solid_edge(const TileMap& map, const SpriteSheet& sprites, int row, int column, int dr,
                int dc) {
    const int t = map[size_t(row * kMapColumns + column)];
    // The step picks the edge: dr = 1 means the neighbour is below, so the bottom pixel row is
    // read; dc = -1 means it is to the left, so column 0 is. One solid pixel is enough.
    if (dr != 0) {
        const int y = dr > 0 ? kTileHeight - 1 : 0;
        for (int x = 0; x < kTileWidth; ++x)
            if (sprites.pixel(t, x, y) & 0x80) return true;
    } else {
        const int x = dc > 0 ? kTileWidth - 1 : 0;
        for (int y = 0; y < kTileHeight; ++y)
            if (sprites.pixel(t, x, y) & 0x80) return true;
    }
    return false;
}

}  // namespace

bool grows_from_rock(int tile) {
    return (tile >= 132 && tile <= 147) || (tile >= 162 && tile <= 170) || tile == 172 ||
           tile == 173;
}

std::vector<MapCell> floating_decoration(const TileMap& map, const SpriteSheet& sprites) {
    std::array<bool, kMapRows * kMapColumns> rooted{};
    const auto decoration = [&](int r, int c) {
        return grows_from_rock(map[size_t(r * kMapColumns + c)]);
    };
    // Rooted decoration roots its neighbours in turn; a pass per step of a chain.
    for (bool grew = true; grew;) {
        // Cells are only ever added to `rooted`, so the passes must end. Going top down, a vine
        // hanging from rock is rooted in a single pass, while a stack growing up from a floor
        // gains one cell per pass.
        grew = false;
        for (int r = 0; r < kMapRows; ++r) {
            for (int c = 0; c < kMapColumns; ++c) {
                if (!decoration(r, c) || rooted[size_t(r * kMapColumns + c)]) continue;
                for (const auto& step : kNeighbours) {
                    const int nr = r + step[0], nc = c + step[1];
                    // The map's border is not rock: decoration there needs a real neighbour.
                    if (nr < 0 || nc < 0 || nr >= kMapRows || nc >= kMapColumns) continue;
                    // The step is negated because the neighbour's own edge facing back is wanted:
                    // for the cell above, step -1, its bottom row is tested.
                    const bool rock = solid_edge(map, sprites, nr, nc, -step[0], -step[1]);
                    if (rock || (decoration(nr, nc) && rooted[size_t(nr * kMapColumns + nc)])) {
                        rooted[size_t(r * kMapColumns + c)] = true;
                        grew = true;
                        break;
                    }
                }
            }
        }
    }
    std::vector<MapCell> out;
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapColumns; ++c)
            if (decoration(r, c) && !rooted[size_t(r * kMapColumns + c)]) out.push_back({r, c});
    return out;
}

bool holds_up(int tile) {
    return tile == 106 || tile == 107;
}

std::vector<MapCell> unsupported_posts(const TileMap& map, const SpriteSheet& sprites) {
    std::vector<MapCell> out;
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapColumns; ++c) {
            const int t = map[size_t(r * kMapColumns + c)];
            if (!holds_up(t)) continue;
            // In the last row there is nothing below, so `held` stays 0 and a post with a solid
            // foot is reported.
            const int below = r + 1 < kMapRows ? map[size_t((r + 1) * kMapColumns + c)] : -1;
            int foot = 0, held = 0;
            for (int x = 0; x < kTileWidth; ++x) {
                if (!(sprites.pixel(t, x, kTileHeight - 1) & 0x80)) continue;
                ++foot;
                held += below >= 0 && (sprites.pixel(below, x, 0) & 0x80) != 0;
            }
            // With 8 solid foot pixels, 4 held give 8 < 8 and the post stands; 3 give 6 < 8 and it
            // is reported. A post with no solid bottom pixel passes, as 0 < 0 is false.
            if (2 * held < foot) out.push_back({r, c});
        }
    return out;
}

namespace {

bool is_log(int tile) {
    return (tile >= 101 && tile <= 105) || tile == 115;
}

// The vine pieces that reach their cell's bottom edge, on the void and on the wall.
bool hangs_down(int tile) {
    return tile == 141 || tile == 142 || tile == 163 || tile == 164;
}

// Whether a vine hangs onto the cell at (row, column) from rock above it.
bool hung_from_rock(const TileMap& map, const SpriteSheet& sprites, int row, int column) {
    int r = row - 1;
    while (r >= 0 && hangs_down(map[size_t(r * kMapColumns + column)])) --r;
    // The first test demands at least one vine piece between log and rock, the second that the
    // climb did not leave the map.
    return r < row - 1 && r >= 0 && solid_edge(map, sprites, r, column, 1, 0);
}

}  // namespace

std::vector<LogRun> unheld_logs(const TileMap& map, const SpriteSheet& sprites) {
    std::vector<LogRun> out;
    const auto at = [&](int r, int c) { return map[size_t(r * kMapColumns + c)]; };
    for (int r = 0; r < kMapRows; ++r) {
        for (int c = 0; c < kMapColumns;) {
            if (!is_log(at(r, c))) {
                ++c;
                continue;
            }
            // The inner loop moves `c` past the whole run, which is why the outer loop has no step
            // of its own.
            const int first = c;
            while (c < kMapColumns && is_log(at(r, c))) ++c;
            const int last = c - 1;
            bool held = (first > 0 && solid_edge(map, sprites, r, first - 1, 0, 1)) ||
                        (last + 1 < kMapColumns && solid_edge(map, sprites, r, last + 1, 0, -1));
            // Hung by one end alone, a log would swing: vines hold it at both.
            held = held || (hung_from_rock(map, sprites, r, first) &&
                            hung_from_rock(map, sprites, r, last));
            for (int x = first; x <= last && !held; ++x)
                held = r + 1 < kMapRows &&
                       (holds_up(at(r + 1, x)) || solid_edge(map, sprites, r + 1, x, -1, 0));
            if (!held) out.push_back({r, first, last});
        }
    }
    return out;
}

}  // namespace zog::levelc
