#include "levelc/platform_signs.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace zog::levelc {

namespace {

struct Box {
    int x0, y0, x1, y1;  // inclusive
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

Box cell_box(int row, int column) {
    return {column * kTileWidth, row * kTileHeight, column * kTileWidth + kTileWidth - 1,
            row * kTileHeight + kTileHeight - 1};
}

// The void and the back wall with its fades: cells with nothing on them yet.
bool bare(int tile) {
    return tile == 0 || (tile >= 116 && tile <= 131);
}

int tile_at(const Level& level, int row, int column) {
    if (row < 0 || column < 0 || row >= kMapRows || column >= kMapColumns) return -1;
    return level.map[size_t(row * kMapColumns + column)];
}

bool no_solid_pixel(const SpriteSheet& sprites, int tile) {
    for (int x = 0; x < kTileWidth; ++x)
        for (int y = 0; y < kTileHeight; ++y)
            if (sprites.pixel(tile, x, y) & 0x80) return false;
    return true;
}

// The doorway that suits the ground under a door: the log's and the bone's
// own frames, grey stone on slabs and rock B, red ochre on rock C, and
// rock A's brown everywhere else.
int doorway_for(int ground) {
    if (ground >= 101 && ground <= 105) return 157;
    if (ground == 115) return 157;
    if (ground >= 108 && ground <= 112) return 159;
    if ((ground >= 96 && ground <= 100) || ground == 114 || (ground >= 48 && ground <= 71))
        return kStoneDoorway;
    if (ground >= 72 && ground <= 95) return kOchreDoorway;
    return kRockDoorway;
}

// What covers the play field at some time: the crafts where they start, the
// passengers at the doors and waiting points with their speech bubbles, the
// stones, trees, triceratops (along its whole platform) and dinosaurs.
std::vector<Box> covered(const Level& level) {
    std::vector<Box> out;
    for (const Point& s : level.start)
        out.push_back({s.x - kStartDx, s.y - kStartDy, s.x - kStartDx + kCraftWidth - 1,
                       s.y - kStartDy + kCraftHeight - 1});
    for (const Platform& p : level.platforms) {
        // Between the door and the waiting point the passengers walk.
        const int from = std::min(p.door_x, p.wait_x), to = std::max(p.door_x, p.wait_x);
        out.push_back({from - 8, p.y - 16, to + 7, p.y - 1});
        out.push_back({p.wait_x + 3, p.y - 29, p.wait_x + 18, p.y - 15});  // the bubble
    }
    const auto on = [&](int i) -> const Platform& { return level.platforms[size_t(i)]; };
    for (const Passenger& s : level.passengers) {
        if (s.class_id != ObjectClassId::stone) continue;
        const Platform& p = on(s.platform);
        out.push_back({p.object_x - 8, p.y - 11, p.object_x + 7, p.y - 1});
    }
    for (const Object& o : level.objects) {
        switch (o.class_id) {
            case ObjectClassId::tree: {
                const Platform& p = on(o.platform);
                out.push_back({p.object_x - 16, p.y - 24, p.object_x + 15, p.y - 1});
                break;
            }
            case ObjectClassId::triceratops: {
                const Platform& p = on(o.platform);
                out.push_back({p.left - 16, p.y - 22, p.right + 15, p.y - 1});
                break;
            }
            case ObjectClassId::bird:
                break;  // it flies everywhere, and never waits anywhere
            default:
                out.push_back({o.x - 16, o.y - 22, o.x + 15, o.y - 1});
                break;
        }
    }
    return out;
}

}  // namespace

bool is_doorway(int tile) {
    return (tile >= 154 && tile <= 159) || (tile >= kRockDoorway && tile <= kStoneDoorway);
}

std::vector<PlacementProblem> place_signs_and_doorways(Level& level, const FieldPicture& picture,
                                                       const SpriteSheet& sprites) {
    std::vector<PlacementProblem> problems;
    const auto put = [&](int row, int column, int tile) {
        level.map[size_t(row * kMapColumns + column)] = uint8_t(tile);
    };
    // Passengers come out on the platforms of their routes.
    std::set<int> visited;
    for (const Passenger& s : level.passengers)
        for (const Stop& stop : s.route) visited.insert(stop.platform);
    for (const int tile : kSignTiles)
        if (!no_solid_pixel(sprites, tile))
            problems.push_back({0, "the sign tile " + std::to_string(tile) + " has solid pixels"});
    if (!problems.empty()) return problems;

    // Doorways first: a sign then keeps out of their cells.
    for (const int i : visited) {
        const Platform& p = level.platforms[size_t(i)];
        const int row = p.y / kTileHeight, column = p.door_x / kTileWidth;
        // A platform drawn off the tile rows (given by left, right and y) has no
        // cell standing on it.
        if (p.y % kTileHeight != 0) continue;
        const int here = tile_at(level, row - 1, column);
        if (is_doorway(here)) continue;
        const int doorway = doorway_for(tile_at(level, row, column));
        if (!bare(here) || !no_solid_pixel(sprites, doorway)) {
            problems.push_back({i, "the cell over its door (map row " + std::to_string(row) +
                                       ", column " + std::to_string(column + 1) + ") holds tile " +
                                       std::to_string(here) + ", not the void or the back wall"});
            continue;
        }
        put(row - 1, column, doorway);
        // The bone's tusk arch is two tiles high where there is room for its top.
        if (doorway == 159 && bare(tile_at(level, row - 2, column))) put(row - 2, column, 158);
    }

    const std::vector<Box> busy = covered(level);
    // Every platform a bubble could name gets its sign, those of no route too:
    // a player reads the whole cave's numbering before the first bubble asks.
    for (int i = 0; i < int(std::min(level.platforms.size(), std::size(kSignTiles))); ++i) {
        const Platform& p = level.platforms[size_t(i)];
        const int row = p.y / kTileHeight, first = p.left / kTileWidth, last = p.right / kTileWidth;
        const int middle = (p.left + p.right) / 2;
        // Under the platform first, where nothing stands; then beside its ends;
        // then over it, where a craft lands and passengers walk to it.
        std::vector<int> columns;
        for (int c = first; c <= last; ++c) columns.push_back(c);
        std::stable_sort(columns.begin(), columns.end(), [&](int a, int b) {
            return std::abs(a * kTileWidth + 8 - middle) < std::abs(b * kTileWidth + 8 - middle);
        });
        std::vector<std::pair<int, int>> cells;
        for (const int c : columns) cells.push_back({row + 1, c});
        cells.push_back({row, first - 1});
        cells.push_back({row, last + 1});
        for (const int c : columns) cells.push_back({row - 1, c});
        bool placed = false;
        for (const auto& [r, c] : cells) {
            if (!bare(tile_at(level, r, c))) continue;
            const Box b = cell_box(r, c);
            bool clear =
                std::none_of(busy.begin(), busy.end(), [&](const Box& k) { return k.meets(b); });
            for (int x = b.x0; x <= b.x1 && clear; ++x)
                for (int y = b.y0; y <= b.y1 && clear; ++y) clear = !picture.solid(x, y);
            if (!clear) continue;
            put(r, c, kSignTiles[i]);
            placed = true;
            break;
        }
        if (!placed)
            problems.push_back(
                {i,
                 "no room for its number sign: no cell of the void or the back wall under "
                 "it, over it or beside it is clear of the starts, doors, waiting points "
                 "and objects"});
    }
    return problems;
}

}  // namespace zog::levelc
