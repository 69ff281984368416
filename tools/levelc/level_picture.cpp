/*
 * Draws levels and maps as enlarged colour pictures for checking by eye. The play field is
 * composed at game size first, with the crafts already in it, and then blown up; marks, frames and
 * labels go on top in picture pixels, so what is drawn later covers what came before. Everything
 * passes through one canvas that clips at its edges.
 */
#include "levelc/level_picture.hpp"

#include <string>

#include "common/tiny_font.hpp"

namespace zog::levelc {

namespace {

constexpr int kScale = 2;
constexpr int kLineHeight = 14;  // caption lines, in picture pixels
constexpr int kCaptionLines = 3;
constexpr int kUnderWaterGap = 8;  // between a composition dry and half under water
constexpr int kFirstCraftFrame[2] = {218, 224};

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kPlatform{255, 0, 255}, kDoor{0, 255, 0}, kWait{255, 255, 0}, kObject{0, 255, 255},
    kWater{64, 160, 255}, kText{255, 255, 255}, kLabelBack{0, 0, 0};
constexpr Rgb kStart[2] = {{255, 255, 255}, {255, 140, 0}};

// With a palette these are the game's colours. Without one, the index bits are turned into made-up
// shades, so that different indices can mostly still be told apart.
Rgb colour_of(uint8_t c, const std::optional<RgbPalette>& palette) {
    if (palette) {
        // The game shows 128..255 as 0..127, and never sends colours 217..255.
        if (c >= 217) return {0, 0, 0};
        // Dropping the top bit gives the same entry for both halves: index 130 shows colour 2.
        const Rgb8& rgb = (*palette)[c & 0x7F];
        return {rgb[0], rgb[1], rgb[2]};
    }
    if (c == 0) return {0, 0, 0};
    // The low six bits give a grey from 60 to 249, so no index but 0 comes out near black. Index
    // 10 gives 90, 90, 90; with the top bit set it turns brownish, 90, 63, 40; with bit 6 set
    // instead it turns bluish, 45, 75, 135. The largest sums stay below 255.
    const int g = 60 + (c & 63) * 3;
    Rgb rgb{uint8_t(g), uint8_t(g), uint8_t(g)};
    if (c & 0x80) rgb = {uint8_t(g), uint8_t(g * 7 / 10), uint8_t(g * 45 / 100)};
    if (c & 0x40) rgb = {uint8_t(rgb.r / 2), uint8_t(rgb.g / 2 + 30), uint8_t(rgb.b / 2 + 90)};
    return rgb;
}

class Canvas {
  public:
    // The pixels start at zero, so whatever is not painted, such as the caption strip, is black.
    Canvas(int width, int height)
        : p_{width, height, std::vector<uint8_t>(size_t(width * height) * 3)} {}

    // Clipping here is what lets labels and marks near an edge run over it; the other drawing
    // methods do no checks of their own.
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= p_.width || y >= p_.height) return;
        uint8_t* px = &p_.rgb[size_t(y * p_.width + x) * 3];
        px[0] = c.r;
        px[1] = c.g;
        px[2] = c.b;
    }
    void fill(int x, int y, int w, int h, Rgb c) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) set(x + i, y + j, c);
    }
    // A rectangle's outline, one picture pixel wide.
    void frame(int x, int y, int w, int h, Rgb c) {
        fill(x, y, w, 1, c);
        fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c);
        fill(x + w - 1, y, 1, h, c);
    }
    // Text on a dark box, `scale` picture pixels to a font pixel.
    void text(int x, int y, const std::string& s, Rgb c, int scale = 1) {
        // Each character takes its glyph and one empty column. The box reaches one picture pixel
        // beyond the text on the left and at the top, so it hides whatever was drawn there before.
        const int advance = (tools::kGlyphWidth + 1) * scale;
        fill(x - 1, y - 1, int(s.size()) * advance + 1, tools::kGlyphHeight * scale + 2,
             kLabelBack);
        tools::draw_tiny_text(s, x, y, scale,
                              [&](int fx, int fy, int w, int h) { fill(fx, fy, w, h, c); });
    }
    RgbPicture take() { return std::move(p_); }

  private:
    RgbPicture p_;
};

// Field pixels to picture pixels.
int at(int v) {
    // Gives the first picture pixel of a field pixel. The last one of pixel v is at(v + 1) - 1,
    // which the right-hand platform tick uses.
    return v * kScale;
}

std::string wind_name(int wind) {
    return wind == 0 ? "CALM" : wind == 1 ? "LEFT" : "RIGHT";
}

std::string object_label(const Object& o) {
    switch (o.class_id) {
        case ObjectClassId::tree:
            return "TREE";
        case ObjectClassId::triceratops:
            return "TRICERATOPS";
        case ObjectClassId::bird:
            return "BIRD";
        default:
            return "DINOSAUR";
    }
}

// The play field at kScale, its top-left at the canvas's.
void paint_field(Canvas& c, const FieldPicture& field, const std::optional<RgbPalette>& palette,
                 int top = 0) {
    for (int y = 0; y < kFieldHeight; ++y)
        for (int x = 0; x < kFieldWidth; ++x)
            c.fill(at(x), top + at(y), kScale, kScale, colour_of(field.at(x, y), palette));
}

}  // namespace

RgbPicture draw_map_picture(const TileMap& map, const SpriteSheet& sprites,
                            const std::optional<RgbPalette>& palette) {
    // Room for the field twice, one above the other, with the gap between them left black.
    Canvas c(at(kFieldWidth), 2 * at(kFieldHeight) + kUnderWaterGap);
    // A water line at the field's height lies below the last row, so the first picture is dry.
    paint_field(c, draw_map(map, sprites, kFieldHeight), palette);
    const int wet_top = at(kFieldHeight) + kUnderWaterGap;
    paint_field(c, draw_map(map, sprites, kFieldHeight / 2), palette, wet_top);
    c.fill(0, wet_top + at(kFieldHeight / 2), at(kFieldWidth), 1, kWater);
    return c.take();
}

RgbPicture draw_level_picture(const Level& level, const SpriteSheet& sprites,
                              const std::optional<RgbPalette>& palette) {
    FieldPicture field = draw_map(level.map, sprites, level.water_y);
    // Start points are reference points inside the craft, so the offsets are taken off to find the
    // sprite's top-left: a start at 100, 50 puts it at 84, 40. The crafts are drawn into the field
    // itself, with the same water line as the tiles.
    for (size_t p = 0; p < 2; ++p)
        field.draw_sprite(sprites, kFirstCraftFrame[p], level.start[p].x - kStartDx,
                          level.start[p].y - kStartDy, level.water_y);

    const int field_h = at(kFieldHeight);
    // The picture is stacked as field, caption strip, field. The strip holds three lines of 14
    // pixels and 4 more as a margin, 46 in all.
    const int caption_h = kCaptionLines * kLineHeight + 4;
    Canvas c(at(kFieldWidth), field_h + caption_h + field_h);
    paint_field(c, field, palette);
    // The same tiles once more, all under water, as a rising line leaves them.
    paint_field(c, draw_map(level.map, sprites, -1), palette, field_h + caption_h);
    c.text(4, field_h + caption_h + 4, "ALL UNDER WATER", kWater, 2);

    c.fill(0, at(level.water_y), at(kFieldWidth), 1, kWater);
    // Rows count downwards, so a rising line has a negative speed, and it is negated for the
    // label: -2 reads RISING 2. At speed 0 only the row is given.
    c.text(2, at(level.water_y) + 3,
           "WATER " + std::to_string(level.water_y) +
               (level.water_speed ? " RISING " + std::to_string(-level.water_speed) : ""),
           kWater);

    for (size_t i = 0; i < level.platforms.size(); ++i) {
        const Platform& p = level.platforms[i];
        const int top = at(p.y);
        // The right end is part of the platform, hence the + 1: 10 to 19 is ten field pixels and a
        // bar of 20 picture pixels. The bar lies just above the platform's row, with a tick
        // standing up at each end.
        c.fill(at(p.left), top - 2, at(p.right - p.left + 1), 2, kPlatform);
        c.fill(at(p.left), top - 6, 1, 6, kPlatform);
        c.fill(at(p.right + 1) - 1, top - 6, 1, 6, kPlatform);
        // Door, wait and object points, stacked so that equal points stay apart.
        c.fill(at(p.door_x), top - 22, 2, 20, kDoor);
        c.fill(at(p.wait_x) + 2, top - 16, 2, 14, kWait);
        c.fill(at(p.object_x) - 2, top - 10, 2, 8, kObject);
        // The number in brackets is the place in the platform list, which is what stops and
        // objects store; the one before it is the platform's own number.
        c.text(at(p.left) + 3, top + 3,
               std::string(1, p.name) + " " + std::to_string(p.number) + " (" + std::to_string(i) +
                   ")",
               kPlatform, 2);
    }

    for (const Passenger& p : level.passengers) {
        // Only a stone's platform field means a place; for the others it is just 0, and marking
        // them would put them all on the first platform.
        if (p.class_id != ObjectClassId::stone) continue;
        const Platform& on = level.platforms[size_t(p.platform)];
        c.text(at(on.object_x) - 10, at(on.y) - 34, "STONE", kObject);
    }
    for (const Object& o : level.objects) {
        if (o.class_id == ObjectClassId::tree || o.class_id == ObjectClassId::triceratops) {
            const Platform& on = level.platforms[size_t(o.platform)];
            // The frame is 32 pixels wide around the object point and stands on the platform's
            // row. For a point at 100 it covers 84 to 115.
            c.frame(at(on.object_x - 16), at(on.y - (o.class_id == ObjectClassId::tree ? 24 : 22)),
                    at(32), at(o.class_id == ObjectClassId::tree ? 24 : 22), kObject);
            c.text(at(on.object_x - 16) + 2, at(on.y) - 42, object_label(o), kObject);
        } else if (o.class_id == ObjectClassId::dinosaur) {
            // A dinosaur has no platform, so its own x and the row of its feet place the frame.
            c.frame(at(o.x - 16), at(o.y - 22), at(32), at(22), kObject);
            c.text(at(o.x - 16) + 2, at(o.y - 22) + 2, object_label(o), kObject);
        }
    }

    // Drawn after the objects, so that a start stays visible where it overlaps one of their
    // frames.
    for (size_t p = 0; p < 2; ++p) {
        const int x = level.start[p].x - kStartDx, y = level.start[p].y - kStartDy;
        c.frame(at(x), at(y), at(kCraftWidth), at(kCraftHeight), kStart[p]);
        c.text(at(x) + 2, at(y) + 2, std::to_string(p + 1), kStart[p], 2);
    }

    std::string title;
    // The lines of the title are joined on one caption line, with a slash only between them.
    for (const std::string& line : level.title) title += (title.empty() ? "" : " / ") + line;
    std::string codes = "CODE 1 " + (level.code[0].empty() ? "-" : level.code[0]) + "   CODE 2 " +
                        (level.code[1].empty() ? "-" : level.code[1]) + "   WIND " +
                        wind_name(level.wind) + "   DELIVERIES " + std::to_string(level.deliveries);
    size_t stones = 0;
    // The comparison adds 1 for a stone and 0 otherwise. Stones are kept in the passenger list, so
    // they are taken off the passenger count below.
    for (const Passenger& p : level.passengers) stones += p.class_id == ObjectClassId::stone;
    std::string objects = "PASSENGERS " + std::to_string(level.passengers.size() - stones) +
                          "   STONES " + std::to_string(stones);
    for (const Object& o : level.objects) {
        objects += "   " + object_label(o);
        if (o.class_id == ObjectClassId::bird)
            objects += " WAIT " + std::to_string(o.wait) + " SPEED " + std::to_string(o.speed);
    }
    const std::string lines[kCaptionLines] = {level.name + ": " + title, codes, objects};
    // The captions are not wrapped; whatever is wider than the field is clipped at the right edge.
    for (int i = 0; i < kCaptionLines; ++i)
        c.text(4, field_h + 4 + i * kLineHeight, lines[i], kText, 2);
    return c.take();
}

}  // namespace zog::levelc
