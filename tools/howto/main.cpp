// zog-howto OUT.png SHOT.png DUMP.json: a screenshot of the game, three times
// its size, with what a new player needs named on it: the crafts, the
// passengers and what their bubbles ask for, the platforms and their numbers,
// the stone, the tree, the creatures, the water, and below the picture every
// field of the status bar. Where things are comes from the state dump taken
// with the shot, so the names follow the game when it changes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "capture/png_writer.hpp"
#include "common/files.hpp"
#include "common/json_reader.hpp"
#include "common/png_reader.hpp"
#include "common/tiny_font.hpp"

namespace {

using zog::Json;

constexpr int kScale = 3;
constexpr int kWidth = 320 * kScale;
constexpr int kPicture = 200 * kScale;
constexpr int kStrip = 84;  // below the picture: the status bar's names
constexpr int kHeight = kPicture + kStrip;
constexpr int kText = 2;  // tiny font pixels are 2 x 2
constexpr int kLineHeight = zog::tools::kGlyphHeight * kText;

struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb kInk{255, 255, 255}, kBox{20, 24, 40}, kLead{255, 214, 64}, kEdge{255, 214, 64};

class Canvas {
  public:
    Canvas() : rgb_(size_t(kWidth) * kHeight * 3, 0) {}
    void fill(int x, int y, int w, int h, Rgb c) {
        for (int yy = std::max(y, 0); yy < std::min(y + h, kHeight); ++yy)
            for (int xx = std::max(x, 0); xx < std::min(x + w, kWidth); ++xx) {
                uint8_t* p = &rgb_[(size_t(yy) * kWidth + size_t(xx)) * 3];
                p[0] = c.r, p[1] = c.g, p[2] = c.b;
            }
    }
    void line(int x0, int y0, int x1, int y1, Rgb c) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (steps ? (x1 - x0) * i / steps : 0);
            const int y = y0 + (steps ? (y1 - y0) * i / steps : 0);
            fill(x - 1, y - 1, 3, 3, c);
        }
    }
    void text(const std::string& s, int x, int y) {
        zog::tools::draw_tiny_text(s, x, y, kText,
                                   [&](int fx, int fy, int w, int h) { fill(fx, fy, w, h, kInk); });
    }
    std::vector<uint8_t>& rgb() { return rgb_; }

  private:
    std::vector<uint8_t> rgb_;
};

int text_width(const std::string& s) {
    return int(s.size()) * (zog::tools::kGlyphWidth + 1) * kText - kText;
}

// A name in a box at (x, y) of the big picture, with a line to the point it names.
void label(Canvas& c, const std::string& name, int x, int y, int to_x, int to_y) {
    const int w = text_width(name) + 10, h = kLineHeight + 8;
    x = std::clamp(x - w / 2, 2, kWidth - w - 2);
    y = std::clamp(y, 2, kHeight - h - 2);
    const int from_y = to_y < y ? y : y + h;
    c.line(std::clamp(to_x, x, x + w), from_y, to_x, to_y, kLead);
    c.fill(to_x - 3, to_y - 3, 7, 7, kLead);
    c.fill(x - 2, y - 2, w + 4, h + 4, kEdge);
    c.fill(x, y, w, h, kBox);
    c.text(name, x + 5, y + 4);
}

// A thing of the play field at picture pixel (px, py), named above it (or below, `below`).
void name_at(Canvas& c, const std::string& name, int px, int py, bool below = false, int dx = 0) {
    const int x = px * kScale, y = py * kScale;
    label(c, name, x + dx * kScale, below ? y + 18 * kScale : y - 16 * kScale, x, y);
}

int pixel(const Json& j, const char* fine) {
    return int(j[fine].integer().value_or(0)) >> 5;
}

std::string creature(const std::string& cls) {
    if (cls == "bird") return "BIRD";
    if (cls == "triceratops") return "TRICERATOPS";
    if (cls == "dinosaur") return "DINOSAUR";
    if (cls == "tree") return "TREE";
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zog-howto OUT.png SHOT.png DUMP.json\n");
        return 2;
    }
    const auto shot = zog::read_png(argv[2]);
    const auto dump_text = zog::tools::read_text(argv[3]);
    if (!shot || shot->width != 320 || shot->height != 200 || !dump_text) {
        std::fprintf(stderr, "zog-howto: %s or %s cannot be read as a shot and its dump\n", argv[2],
                     argv[3]);
        return 1;
    }
    const Json dump = Json::parse(*dump_text);
    Canvas c;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = &shot->rgb[(size_t(y / kScale) * 320 + size_t(x / kScale)) * 3];
            c.fill(x, y, 1, 1, Rgb{p[0], p[1], p[2]});
        }

    const int players = int(dump["player_count"].integer().value_or(1));
    const Json& platforms = dump["platforms"];
    for (size_t i = 0; i < platforms.size(); ++i) {
        const Json& p = platforms[i];
        const int left = int(p["left"].integer().value_or(0));
        const int right = int(p["right"].integer().value_or(0));
        const int y = int(p["y"].integer().value_or(0));
        name_at(c, "PLATFORM " + std::to_string(p["number"].integer().value_or(0)),
                (left + right) / 2, y + 2, true);
    }
    const Json& crafts = dump["craft"];
    for (int i = 0; i < players && size_t(i) < crafts.size(); ++i) {
        const Json& k = crafts[size_t(i)];
        const int px = int(k["px"].integer().value_or(0)), py = int(k["py"].integer().value_or(0));
        name_at(c, players == 2 ? "CRAFT " + std::to_string(i + 1) : "YOUR CRAFT", px + 16, py + 4,
                false, 22);
    }
    const Json& passengers = dump["passengers"];
    for (size_t i = 0; i < passengers.size(); ++i) {
        const Json& p = passengers[i];
        if (p["sprite"].integer().value_or(-1) < 0) continue;
        const std::string cls = p["class"].string().value_or("");
        const int px = pixel(p, "x"), py = pixel(p, "y");
        if (cls == "stone") {
            name_at(c, "STONE", px + 8, py + 2);
            continue;
        }
        if (cls != "man" && cls != "lady" && cls != "granny") continue;
        const int64_t bubble = p["bubble"].integer().value_or(-1);
        if (bubble >= 0) {
            const int64_t to = p["to"].integer().value_or(0);
            const size_t n = size_t(to) < platforms.size() ? size_t(to) : 0;
            name_at(c,
                    "WANTS PLATFORM " +
                        std::to_string(platforms[n]["number"].integer().value_or(to + 1)),
                    px + 19, py - 10, false, -8);
            name_at(c, "PASSENGER", px + 4, py + 10, true, -10);
        } else {
            name_at(c, "PASSENGER", px + 4, py);
        }
    }
    const Json& objects = dump["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        const Json& o = objects[i];
        const std::string name = creature(o["class"].string().value_or(""));
        if (name.empty() || o["sprite"].integer().value_or(-1) < 0) continue;
        name_at(c, name, pixel(o, "x") + 10, pixel(o, "y") + 4);
    }
    const int water = int(dump["water_y"].integer().value_or(192));
    if (water < 190)
        label(c, "WATER", 120 * kScale, water * kScale + 12, 100 * kScale, water * kScale + 4);

    // The status bar's fields, by their places in one-player and team games.
    struct Field {
        const char* name;
        int one, two;  // x of the field; -1: not there
    };
    const Field fields[] = {
        {"LIVES", 33, 33},        {"ENERGY", 72, 72},       {"SCORE", 130, 126},
        {"TO DELIVER", 180, 172}, {"WANTS", 211, 202},      {"ON BOARD", 228, 219},
        {"FARE", 256, 244},       {"2: ON BOARD", -1, 262}, {"2: WANTS", -1, 278},
        {"MULTIPLIER", 296, 311},
    };
    int row = 0;
    for (const Field& f : fields) {
        const int x = (players == 2 ? f.two : f.one);
        if (x < 0) continue;
        std::string name = f.name;
        if (players == 2 && (name == "WANTS" || name == "ON BOARD")) name = "1: " + name;
        const int y = kPicture + 10 + (row++ % 3) * (kLineHeight + 14);
        label(c, name, x * kScale, y, x * kScale, 196 * kScale);
    }
    return zog::write_png(argv[1], c.rgb().data(), kWidth, kHeight) ? 0 : 1;
}
