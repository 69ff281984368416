/*
 * Reduces each level's drawn map to a grid of solid cells and compares the grids pair by pair. A
 * level is drawn with its tiles, the cells inside the frame become bits, and two bit sets are
 * rated by how much of the smaller one they share. Pairs that reach the threshold come back
 * sorted, and the check turns each into an error or a warning.
 */
#include "levelc/level_silhouettes.hpp"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "levelc/field_picture.hpp"

namespace zog::levelc {

namespace {

// The cells cover the whole field only while both divisions leave no remainder.
constexpr int kCellWidth = kFieldWidth / kMapColumns, kCellHeight = kFieldHeight / kMapRows;
// The frame: the top two rows (rock and ceiling), the floor row and the side walls.
constexpr int kFirstRow = 2, kLastRow = kMapRows - 2, kFirstColumn = 1,
              kLastColumn = kMapColumns - 2;

using Cells = std::bitset<kMapColumns * kMapRows>;

// A cell is solid where a quarter of its pixels or more are: a log fills
// only a few rows of its cells.
Cells silhouette(const Level& level, const SpriteSheet& sprites) {
    const FieldPicture picture = draw_map(level.map, sprites, level.water_y);
    Cells cells;
    for (int row = kFirstRow; row <= kLastRow; ++row)
        for (int column = kFirstColumn; column <= kLastColumn; ++column) {
            int solid = 0;
            for (int y = 0; y < kCellHeight; ++y)
                for (int x = 0; x < kCellWidth; ++x)
                    solid += picture.solid(column * kCellWidth + x, row * kCellHeight + y);
            // Multiplying by four keeps the test in whole numbers: in a cell of 100 pixels, 25
            // solid ones are enough.
            cells[size_t(row * kMapColumns + column)] = 4 * solid >= kCellWidth * kCellHeight;
        }
    return cells;
}

}  // namespace

std::vector<SilhouettePair> same_silhouettes(const std::vector<Level>& levels,
                                             const SpriteSheet& sprites) {
    std::vector<Cells> shapes;
    // One shape per level in list order, so an index here is also an index into levels.
    for (const Level& l : levels) shapes.push_back(silhouette(l, sprites));
    std::vector<SilhouettePair> out;
    for (size_t a = 0; a < shapes.size(); ++a)
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            const size_t fewer = std::min(shapes[a].count(), shapes[b].count());
            // Without solid cells there is no shape to compare, and the division below would have
            // a zero divisor.
            if (fewer == 0) continue;
            // With 40 and 60 solid cells and 30 of them shared this is 30 / 40 = 0.75, which just
            // counts. A small shape wholly inside a larger one gives 1.
            const double overlap = double((shapes[a] & shapes[b]).count()) / double(fewer);
            if (overlap >= kSameSilhouette) out.push_back({a, b, overlap});
        }
    // Stable, so that pairs with equal overlap stay in level order and the reports keep the same
    // sequence from run to run.
    std::stable_sort(out.begin(), out.end(), [](const SilhouettePair& x, const SilhouettePair& y) {
        return x.overlap > y.overlap;
    });
    return out;
}

void check_silhouettes(const std::vector<Level>& levels, const SpriteSheet& sprites, bool complete,
                       Diagnostics& diagnostics) {
    for (const SilhouettePair& p : same_silhouettes(levels, sprites)) {
        char share[16];
        std::snprintf(share, sizeof share, "%d %%", int(p.overlap * 100 + 0.5));
        const std::string message = "the rock has the shape of " + levels[p.a].name + "'s (" +
                                    share + " of the solid cells of the one with fewer shared)";
        const SourcePos pos{levels[p.b].file, levels[p.b].map_line};
        if (complete) {
            diagnostics.error(pos, message);
        } else {
            diagnostics.warning(pos, message);
        }
    }
}

}  // namespace zog::levelc
