#include "strips/strip_sheet.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "common/tiny_font.hpp"

namespace zog::strips {

namespace {

constexpr uint8_t kTint = 0x40;
constexpr uint8_t kCaveAir = 18;  // the background when no tile is named
constexpr uint8_t kRock = 6, kRockTop = 7;
constexpr uint8_t kTickLight = 20, kTickDark = 1;
constexpr int kSurfaceFirst = 0x54, kSurfaceColours = 5;
constexpr int kGroundRows = 6;
constexpr int kPad = 4;  // around the figures, in sprite pixels
constexpr int kMargin = 10, kLabelScale = 2, kBandSpacing = 14, kPanelGap = 12;
constexpr Rgb kSheetGround{56, 56, 60}, kLabel{236, 236, 236}, kCount{190, 190, 120};

// A frame of the strip: a run of equal entries shown once, with its count.
struct Shown {
    int sprite, times, index;  // index: position of the run's first entry
};

std::vector<Shown> runs_of(const std::vector<int>& frames) {
    std::vector<Shown> out;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (!out.empty() && out.back().sprite == frames[i]) {
            ++out.back().times;
            continue;
        }
        out.push_back({frames[i], 1, int(i)});
    }
    return out;
}

// One panel in colour indices, composed at 1x as the game would draw it.
class Panel {
  public:
    Panel(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h), 0) {}
    int width() const { return w_; }
    int height() const { return h_; }
    uint8_t at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    void put(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * size_t(w_) + size_t(x)] = c;
    }

  private:
    int w_, h_;
    std::vector<uint8_t> px_;
};

struct Layout {
    int max_w = 0, max_h = 0;
    int pitch = 0;  // cell width
    int top = 0;    // the sprites' top row in the panel
    int panel_w = 0, panel_h = 0;
};

Layout lay_out(const Strip& s, const std::vector<Shown>& shown, const levelc::SpriteSheet& set) {
    Layout l;
    for (const Shown& f : shown) {
        l.max_w = std::max(l.max_w, set.width(f.sprite));
        l.max_h = std::max(l.max_h, set.height(f.sprite));
    }
    const int travel = std::abs(s.dx) * (int(shown.size()) - 1);
    l.pitch = l.max_w + travel + 2 * kPad;
    l.top = kPad;
    const int below = s.kind == StripKind::land ? s.line + kGroundRows : l.max_h;
    l.panel_w = l.pitch * int(shown.size());
    l.panel_h = l.top + std::max({l.max_h, below, s.line + 1}) + kPad;
    return l;
}

// The panel: background, ground or water surface, and the frames; `wet` puts
// the water line at the strip's line (water) or above everything (land, air).
Panel compose(const Strip& s, const std::vector<Shown>& shown, const Layout& l,
              const StripList& list, const levelc::SpriteSheet& set, bool wet) {
    Panel p(l.panel_w, l.panel_h);
    const bool tile = list.background >= 0 && set.width(list.background) > 0;
    const bool ground_tile = list.ground >= 0 && set.width(list.ground) > 0;
    // The row of the water line in panel rows; rows below it are tinted.
    const int water = !wet ? p.height() : s.kind == StripKind::water ? l.top + s.line : -1;
    const int ground = l.top + s.line;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            uint8_t c =
                tile ? set.pixel(list.background, x % levelc::kTileWidth, y % levelc::kTileHeight)
                     : kCaveAir;
            if (s.kind == StripKind::land && y >= ground) {
                c = ground_tile ? set.pixel(list.ground, x % levelc::kTileWidth,
                                            (y - ground) % levelc::kTileHeight)
                                : (y == ground ? kRockTop : kRock);
                if (c == 0) c = kRock;
            }
            c = uint8_t(c & 0x3F);  // solid ground (128..191) shows as 0..63
            p.put(x, y, y > water ? uint8_t(c | kTint) : c);
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const int cell = int(i) * l.pitch + kPad;
        const int offset = s.dx >= 0 ? int(i) * s.dx : (int(shown.size()) - 1 - int(i)) * -s.dx;
        // A ruler on the ground line, so that a planted foot can be checked
        // against the pixel it should keep.
        if (s.dx != 0 && s.kind == StripKind::land)
            for (int x = 0; x < l.pitch - 2 * kPad; ++x)
                p.put(cell + x, ground, x % 2 ? kTickDark : kTickLight);
        const int n = shown[i].sprite;
        for (int y = 0; y < set.height(n); ++y) {
            for (int x = 0; x < set.width(n); ++x) {
                const uint8_t c = set.pixel(n, x, y);
                if (c == 0) continue;
                const int py = l.top + y;
                p.put(cell + offset + x, py, py > water ? uint8_t(c | kTint) : c);
            }
        }
    }
    if (wet && s.kind == StripKind::water)
        for (int x = 0; x < p.width(); ++x)
            p.put(x, water, uint8_t(kSurfaceFirst + (x / 3) % kSurfaceColours));
    return p;
}

class Sheet {
  public:
    explicit Sheet(StripSheet& s) : s_(s) {}
    void fill(int x, int y, int w, int h, const Rgb& c) {
        for (int j = std::max(0, y); j < std::min(s_.height, y + h); ++j)
            for (int i = std::max(0, x); i < std::min(s_.width, x + w); ++i)
                std::copy(c.begin(), c.end(), s_.rgb.begin() + (long(j) * s_.width + i) * 3);
    }
    void panel(const Panel& p, int x, int y, int scale, const Palette& palette) {
        for (int j = 0; j < p.height(); ++j)
            for (int i = 0; i < p.width(); ++i)
                fill(x + i * scale, y + j * scale, scale, scale, palette[p.at(i, j)]);
    }
    void text(int x, int y, std::string_view t, const Rgb& c) {
        tools::draw_tiny_text(t, x, y, kLabelScale,
                              [&](int fx, int fy, int w, int h) { fill(fx, fy, w, h, c); });
    }

  private:
    StripSheet& s_;
};

constexpr int kLabelHeight = tools::kGlyphHeight * kLabelScale + 4;

std::string label_of(const Strip& s) {
    std::string t = s.name;
    t.append(3, ' ');
    for (const Shown& f : runs_of(s.frames)) {
        t.append(std::to_string(f.sprite));
        if (f.times > 1) t.append(1, 'x').append(std::to_string(f.times));
        t.append(1, ' ');
    }
    return t;
}

int label_width(std::string_view t) {
    return int(t.size()) * (tools::kGlyphWidth + 1) * kLabelScale;
}

// The band's size: the label, the two 1x panels side by side, the two
// magnified panels one under the other.
struct Band {
    Layout layout;
    int width, height;
};

Band band_of(const Strip& s, const levelc::SpriteSheet& set, int scale) {
    const Layout l = lay_out(s, runs_of(s.frames), set);
    const int w =
        std::max({2 * l.panel_w + kPanelGap, l.panel_w * scale, label_width(label_of(s))});
    const int h =
        kLabelHeight + l.panel_h + kPanelGap + 2 * (l.panel_h * scale + kPanelGap) + kLabelHeight;
    return {l, w, h};
}

}  // namespace

StripSheet draw_strip_sheet(const StripList& list, const levelc::SpriteSheet& sprites,
                            const Palette& palette, int scale) {
    std::vector<Band> bands;
    StripSheet sheet;
    sheet.width = 2 * kMargin;
    sheet.height = 2 * kMargin;
    for (const Strip& s : list.strips) {
        bands.push_back(band_of(s, sprites, scale));
        sheet.width = std::max(sheet.width, bands.back().width + 2 * kMargin);
        sheet.height += bands.back().height + kBandSpacing;
    }
    sheet.rgb.assign(size_t(sheet.width) * size_t(sheet.height) * 3, 0);
    Sheet out(sheet);
    out.fill(0, 0, sheet.width, sheet.height, kSheetGround);
    int y = kMargin;
    for (size_t b = 0; b < list.strips.size(); ++b) {
        const Strip& s = list.strips[b];
        const Layout& l = bands[b].layout;
        const std::vector<Shown> shown = runs_of(s.frames);
        out.text(kMargin, y, label_of(s), kLabel);
        y += kLabelHeight;
        const Panel dry = compose(s, shown, l, list, sprites, false);
        const Panel wet = compose(s, shown, l, list, sprites, true);
        out.panel(dry, kMargin, y, 1, palette);
        out.panel(wet, kMargin + l.panel_w + kPanelGap, y, 1, palette);
        y += l.panel_h + kPanelGap;
        out.panel(dry, kMargin, y, scale, palette);
        y += l.panel_h * scale + kPanelGap;
        out.panel(wet, kMargin, y, scale, palette);
        y += l.panel_h * scale + 2;
        // Under each magnified cell: the frame's place in the sequence and,
        // for a run of equal frames, how often it is shown.
        for (size_t i = 0; i < shown.size(); ++i) {
            std::string t = std::to_string(shown[i].index);
            if (shown[i].times > 1) t.append(1, 'x').append(std::to_string(shown[i].times));
            out.text(kMargin + int(i) * l.pitch * scale, y, t, kCount);
        }
        y += kLabelHeight + kBandSpacing;
    }
    return sheet;
}

}  // namespace zog::strips
