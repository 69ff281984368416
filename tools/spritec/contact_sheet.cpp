/*
 * Draws a picture of every sprite number into one RGB buffer, each as a label above a plain and a
 * tinted copy. The layout step runs first, since it fixes both the cell positions and the sheet's
 * size; the buffer is allocated from that size before the canvas writes into it. The canvas only
 * borrows the sheet, clips each pixel against it and builds rectangles, frames and numbers from
 * that one operation. The false-colour palette is made separately and is one of the palettes a
 * caller can pass in.
 */
#include "spritec/contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/tiny_font.hpp"
#include "formats/sprite_set.hpp"
#include "spritec/sprite_catalogue.hpp"

namespace zog::spritec {

namespace {

constexpr Rgb kBackground{112, 112, 112};
constexpr Rgb kFrame{92, 92, 92};
constexpr Rgb kLabel{240, 240, 240};
constexpr Rgb kEmptyLabel{72, 72, 72};
constexpr int kMargin = 12;
constexpr int kLabelScale = 2;
constexpr int kLabelHeight = tools::kGlyphHeight * kLabelScale + 4;
constexpr int kGap = 6;  // between the plain and the tinted picture
constexpr int kCellSpacing = 12;
constexpr int kGroupSpacing = 10;
constexpr int kMinWidth = 1200;
constexpr int kEmptySide = 8;  // an empty sprite of no fixed size

struct Cell {
    int sprite;
    int w, h;  // the pictures' size in sprite pixels
    int x, y;  // top-left of the cell (its label)
};

int label_width(int n) {
    // Each character takes a glyph and one column of space; the space after the last one is taken
    // off again.
    return int(std::to_string(n).size()) * (tools::kGlyphWidth + 1) * kLabelScale - kLabelScale;
}

int cell_width(const Cell& c) {
    // A narrow sprite can have a label wider than its two pictures, so the wider of the two
    // counts. For 31 pixels the pictures take 2 * 31 * 3 + 6 = 192, and the cell 204 with its
    // spacing.
    return std::max(2 * c.w * kSheetScale + kGap, label_width(c.sprite)) + kCellSpacing;
}

int cell_height(const Cell& c) {
    return kLabelHeight + c.h * kSheetScale + kCellSpacing;
}

class Canvas {
  public:
    explicit Canvas(ContactSheet& s) : s_(s) {}
    void put(int x, int y, const Rgb& c) {
        // Clipping here lets fill(), frame() and number() take rectangles that reach over the edge
        // without checks of their own.
        if (x < 0 || y < 0 || x >= s_.width || y >= s_.height) return;
        std::copy(c.begin(), c.end(), s_.rgb.begin() + (long(y) * s_.width + x) * 3);
    }
    void fill(int x, int y, int w, int h, const Rgb& c) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) put(x + i, y + j, c);
    }
    void frame(int x, int y, int w, int h, const Rgb& c) {
        // The frame lies one pixel outside the rectangle, so it covers nothing of the picture, and
        // the two horizontal lines include the corners.
        fill(x - 1, y - 1, w + 2, 1, c);
        fill(x - 1, y + h, w + 2, 1, c);
        fill(x - 1, y, 1, h, c);
        fill(x + w, y, 1, h, c);
    }
    void number(int x, int y, int n, const Rgb& c) {
        tools::draw_tiny_text(std::to_string(n), x, y, kLabelScale,
                              [&](int fx, int fy, int w, int h) { fill(fx, fy, w, h, c); });
    }

  private:
    ContactSheet& s_;
};

// h, s and v run from 0 to 1. h * 6 picks one of six sectors; c is the strongest channel, x the
// one that rises or falls within the sector, and m lifts all three to the wanted value. With h =
// 0.5 and s = v = 1 the sector is 3 and x = c = 1, which gives cyan. An h of exactly 1 wraps to
// sector 0.
Rgb hsv(double h, double s, double v) {
    const double c = v * s, x = c * (1 - std::fabs(std::fmod(h * 6, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    switch (int(h * 6) % 6) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {uint8_t((r + m) * 255), uint8_t((g + m) * 255), uint8_t((b + m) * 255)};
}

// Lays the cells out in bands, one catalogue group after the other.
std::vector<Cell> lay_out(const SpriteImages& sprites, int& width, int& height) {
    std::vector<Cell> cells;
    width = kMinWidth;
    for (int n = 0; n < kSpriteCount; ++n) {
        const SpriteImage& s = sprites[size_t(n)];
        const CatalogueGroup& g = catalogue_group(n);
        Cell c{n, s.width, s.height, 0, 0};
        if (s.empty()) {
            // An empty sprite still gets a frame of the size its group asks for, so the gap shows
            // how much art belongs there.
            c.w = g.width ? g.width : kEmptySide;
            c.h = g.height ? g.height : kEmptySide;
        }
        // The sheet must be wide enough for its widest cell before any cell is placed, or the
        // wrapping below could not fit it. A sprite 255 wide needs 1548 and two margins, so 1572
        // instead of 1200.
        width = std::max(width, cell_width(c) + 2 * kMargin);
        cells.push_back(c);
    }
    int x = kMargin, y = kMargin, band = 0;
    for (Cell& c : cells) {
        // Sprite 0 also opens a group but has no band before it to close.
        const bool new_group = c.sprite == catalogue_group(c.sprite).first && c.sprite > 0;
        if (new_group || x + cell_width(c) > width - kMargin) {
            // The band is as high as its tallest cell; a change of group adds extra space that a
            // plain wrap does not.
            if (x > kMargin) y += band + (new_group ? kGroupSpacing : 0);
            x = kMargin;
            band = 0;
        }
        c.x = x;
        c.y = y;
        x += cell_width(c);
        band = std::max(band, cell_height(c));
    }
    // The last band is still open when the loop ends, so its height is added here.
    height = y + band + kMargin;
    return cells;
}

}  // namespace

SheetPalette generated_palette() {
    SheetPalette p{};
    for (int i = 1; i < 64; ++i) {
        // 23 and 63 have no common factor, so the 63 colours get 63 different hues, and
        // neighbouring indices lie about a third of the wheel apart. The brightness below cycles
        // through five steps from 0.55 to 0.95.
        const double hue = double((i * 23) % 63) / 63.0;
        const double value = 0.55 + 0.4 * double((i * 7) % 5) / 4.0;
        p[size_t(i)] = hsv(hue, 0.65, value);
    }
    // The twins seen through water, by the default tint of the palette compiler.
    for (int i = 0; i < 64; ++i) {
        const Rgb& c = p[size_t(i)];
        // The sums are done in int and narrowed at the end. A grey of 200 becomes 90, 146, 206.
        p[size_t(64 + i)] = {uint8_t(c[0] * 45 / 100), uint8_t(std::min(255, c[1] * 65 / 100 + 16)),
                             uint8_t(std::min(255, c[2] * 75 / 100 + 56))};
    }
    // This copies the finished lower half, twins included, so it must follow both loops; blacking
    // out comes last because the copy would otherwise fill those entries again.
    for (int i = 0; i < 128; ++i) p[size_t(128 + i)] = p[size_t(i)];
    black_out_unsent_colours(p);
    return p;
}

ContactSheet draw_contact_sheet(const SpriteImages& sprites, const SheetPalette& palette) {
    ContactSheet sheet;
    const std::vector<Cell> cells = lay_out(sprites, sheet.width, sheet.height);
    sheet.rgb.assign(size_t(sheet.width) * size_t(sheet.height) * 3, 0);
    Canvas canvas(sheet);
    canvas.fill(0, 0, sheet.width, sheet.height, kBackground);
    for (const Cell& c : cells) {
        const SpriteImage& s = sprites[size_t(c.sprite)];
        const int px = c.x, py = c.y + kLabelHeight;
        const int tx = px + c.w * kSheetScale + kGap;
        canvas.number(c.x, c.y, c.sprite, s.empty() ? kEmptyLabel : kLabel);
        for (int left : {px, tx})
            canvas.frame(left, py, c.w * kSheetScale, c.h * kSheetScale, kFrame);
        // Empty sprites keep their label and frames but get no placement, so placements can be
        // shorter than the list of cells.
        if (s.empty()) continue;
        sheet.placements.push_back({c.sprite, px, py, tx});
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const uint8_t colour = s.at(x, y);
                // Colour 0 is transparent: the background stays visible in both pictures.
                if (colour == 0) continue;
                canvas.fill(px + x * kSheetScale, py + y * kSheetScale, kSheetScale, kSheetScale,
                            palette[colour]);
                canvas.fill(tx + x * kSheetScale, py + y * kSheetScale, kSheetScale, kSheetScale,
                            palette[colour | kWaterTint]);
            }
        }
    }
    return sheet;
}

}  // namespace zog::spritec
