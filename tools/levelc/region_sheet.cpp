/*
 * Turns compiled levels into one contact sheet per region. A first pass walks the play orders and
 * gathers the level names under their region; a second pass draws the maps of a region, sizes one
 * canvas for them and pastes them in with their names. The helpers above the main function work on
 * plain RGB buffers, three bytes to a pixel, row after row.
 */
#include "levelc/region_sheet.hpp"

#include <algorithm>
#include <map>

#include "common/tiny_font.hpp"

namespace zog::levelc {

namespace {

constexpr int kColumns = 4;
constexpr int kGap = 6;
constexpr int kLabel = 12;  // the level's name over its picture

// The map picture is drawn doubled; the sheet shows it at the game's size.
RgbPicture halved(const RgbPicture& p) {
    // Takes the top left pixel of each 2 x 2 block: output pixel (3, 5) reads source pixel (6,
    // 10). An odd last row or column is dropped.
    RgbPicture out{p.width / 2, p.height / 2, {}};
    out.rgb.resize(size_t(out.width * out.height) * 3);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int k = 0; k < 3; ++k)
                out.rgb[size_t(y * out.width + x) * 3 + size_t(k)] =
                    p.rgb[size_t(2 * y * p.width + 2 * x) * 3 + size_t(k)];
    return out;
}

// Copies whole rows without clipping, so the caller must have made `to` large enough.
void blit(RgbPicture& to, const RgbPicture& from, int x0, int y0) {
    for (int y = 0; y < from.height; ++y)
        std::copy_n(&from.rgb[size_t(y * from.width) * 3], size_t(from.width) * 3,
                    &to.rgb[size_t((y0 + y) * to.width + x0) * 3]);
}

// Text that runs past the right or bottom edge is cut off there; x0 and y0 must not be negative.
void label(RgbPicture& to, const std::string& text, int x0, int y0) {
    tools::draw_tiny_text(text, x0, y0, 2, [&](int x, int y, int w, int h) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                if (x + i < to.width && y + j < to.height)
                    std::fill_n(&to.rgb[size_t((y + j) * to.width + x + i) * 3], 3, uint8_t(255));
    });
}

}  // namespace

std::vector<RegionSheet> draw_region_sheets(const CompiledLevels& set, const SpriteSheet& sprites,
                                            const std::optional<RgbPalette>& palette) {
    std::vector<RegionSheet> sheets;
    // Holds an index into `sheets`, not a pointer, because the vector moves its elements as it
    // grows.
    std::map<std::string, size_t> by_name;
    std::vector<bool> seen(set.levels.size());
    for (const auto& order : set.orders) {
        for (const size_t i : order) {
            const Level& l = set.levels[i];
            // A level that stands in both orders is listed once, where it is met first.
            if (l.region.empty() || seen[i]) continue;
            seen[i] = true;
            const auto [at, fresh] = by_name.emplace(l.region, sheets.size());
            if (fresh) sheets.push_back({l.region, {}, {}});
            sheets[at->second].levels.push_back(l.name);
        }
    }
    std::map<std::string, const Level*> level_named;
    for (const Level& l : set.levels) level_named[l.name] = &l;
    for (RegionSheet& s : sheets) {
        std::vector<RgbPicture> maps;
        for (const std::string& name : s.levels)
            maps.push_back(halved(draw_map_picture(level_named[name]->map, sprites, palette)));
        // The first map sets the cell size for the whole sheet, so all maps must be equally large.
        // `maps` is not empty here: a sheet is only made together with its first level.
        const int w = maps.front().width, h = maps.front().height + kLabel;
        const int columns = std::min(kColumns, int(maps.size()));
        // Rounds up: 5 maps give (5 + 3) / 4 = 2 rows.
        const int rows = (int(maps.size()) + kColumns - 1) / kColumns;
        s.picture = {columns * (w + kGap) + kGap, rows * (h + kGap) + kGap, {}};
        s.picture.rgb.assign(size_t(s.picture.width * s.picture.height) * 3, 24);
        for (size_t k = 0; k < maps.size(); ++k) {
            const int x = kGap + int(k % kColumns) * (w + kGap);
            const int y = kGap + int(k / kColumns) * (h + kGap);
            label(s.picture, s.levels[k], x, y);
            blit(s.picture, maps[k], x, y + kLabel);
        }
    }
    return sheets;
}

}  // namespace zog::levelc
