/*
 * Turns the results of recorded demos into a bar chart of the level set. The demo reader collects
 * frames, energy and the pilot mark by level name; the drawing then walks each order, looks its
 * levels up by that name and paints bars, mechanic squares and a legend onto one canvas. Both
 * orders share a single frames scale, so their bars can be compared directly. A level without a
 * result gets a red block in place of its bars.
 */
#include "levelc/level_chart.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/tiny_font.hpp"

namespace zog::levelc {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

constexpr Rgb kBack{16, 16, 24}, kGrid{48, 48, 64}, kText{220, 220, 220}, kFrames{90, 150, 255},
    kEnergy{110, 220, 110}, kMissing{200, 60, 60};
// A chart row uses 14 pixels of title, the 120 of the bars, 12 for the level numbers and 10 per
// mechanic: 236 for nine of them, within the 250 of kRowHeight. A tenth would still fit, an
// eleventh would run into the row below.
constexpr int kColumn = 12, kLeft = 48, kBarHeight = 120, kRowHeight = 250;
// The energy that fills a whole bar; a higher value is cut to full height.
constexpr double kMaxEnergy = 23099;
// The frames axis reaches at least this far, and past it to the next step of kFramesStep.
constexpr int kMinFramesAxis = 8000, kFramesStep = 2000;

// The mechanics shown under each column, each a coloured square.
struct Mechanic {
    const char* label;
    Rgb colour;
};
constexpr Mechanic kMechanics[] = {
    {"2+ PASSENGERS", {200, 200, 120}},
    {"3 DELIVERIES", {240, 160, 60}},
    {"RISING WATER", {60, 140, 255}},
    {"WIND", {180, 180, 200}},
    {"STONE", {150, 150, 150}},
    {"TREE", {60, 180, 60}},
    {"BIRD", {240, 80, 80}},
    {"TRICERATOPS", {200, 120, 220}},
    {"DINOSAUR", {230, 120, 40}},
};

bool has(const Level& l, ObjectClassId id) {
    for (const Object& o : l.objects)
        if (o.class_id == id) return true;
    for (const Passenger& p : l.passengers)
        if (p.class_id == id) return true;
    return false;
}

// The flags stand in the order of kMechanics, because the chart pairs them with its colours by
// index. A new mechanic needs an entry at the same place in both lists.
std::array<bool, std::size(kMechanics)> mechanics_of(const Level& l) {
    int routes = 0;
    // Stones are listed among the passengers but do not count towards the two that set the first
    // flag.
    for (const Passenger& p : l.passengers) routes += p.class_id != ObjectClassId::stone;
    return {routes >= 2,
            l.deliveries >= 3,
            l.water_speed < 0,
            l.wind != 0,
            has(l, ObjectClassId::stone),
            has(l, ObjectClassId::tree),
            has(l, ObjectClassId::bird),
            has(l, ObjectClassId::triceratops),
            has(l, ObjectClassId::dinosaur)};
}

class Canvas {
  public:
    Canvas(int w, int h) {
        pic_.width = w;
        pic_.height = h;
        pic_.rgb.resize(size_t(w * h * 3));
        fill(0, 0, w, h, kBack);
    }
    // The rectangle is clipped to the picture, so callers may pass positions partly or wholly
    // outside it. Text is drawn through here and is clipped the same way.
    void fill(int x, int y, int w, int h, Rgb c) {
        for (int yy = std::max(0, y); yy < std::min(pic_.height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(pic_.width, x + w); ++xx) {
                uint8_t* p = &pic_.rgb[size_t((yy * pic_.width + xx) * 3)];
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
    }
    void text(int x, int y, const std::string& s, Rgb c, int scale = 1) {
        tools::draw_tiny_text(s, x, y, scale,
                              [&](int fx, int fy, int fw, int fh) { fill(fx, fy, fw, fh, c); });
    }
    // Moves the picture out, so this must be the last call on the canvas.
    RgbPicture take() { return std::move(pic_); }

  private:
    RgbPicture pic_;
};

}  // namespace

std::map<std::string, DemoResult> read_demo_results(const std::string& dir, int mode,
                                                    const std::string& difficulty) {
    std::map<std::string, DemoResult> out;
    std::error_code ec;
    const std::string prefix = std::to_string(mode + 1) + "p-";
    const std::string suffix = "-" + difficulty + ".demo";
    // With the error code passed, a directory that cannot be opened gives no entries and so an
    // empty result instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        // The length test must come before the suffix comparison and the cut below, whose unsigned
        // subtractions would wrap on a short name.
        if (file.rfind(prefix, 0) != 0 || file.size() < prefix.size() + 3 + suffix.size() ||
            file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // The 3 skips the two-digit number and its dash: "1p-07-cave-medium.demo" has 22
        // characters, less 3, 3 and 12 for the suffix, which leaves the 4 of "cave".
        const std::string name =
            file.substr(prefix.size() + 3, file.size() - prefix.size() - 3 - suffix.size());
        std::ifstream in(entry.path());
        std::string line;
        DemoResult r;
        bool found = false;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string hash, tag, f, e, s;
            if (line == "# pilot human") r.human = true;
            if (words >> hash >> tag >> f >> r.frames >> e >> r.energy >> s >> r.score &&
                hash == "#" && tag == "result")
                found = true;
        }
        // A file without a complete result line is left out, even if it names a human pilot.
        if (found) out[name] = r;
    }
    return out;
}

RgbPicture draw_level_chart(const CompiledLevels& set,
                            const std::array<std::map<std::string, DemoResult>, 2>& results) {
    const size_t most = std::max(set.orders[0].size(), set.orders[1].size());
    const int legend_w = 140;
    Canvas c(kLeft + int(std::max<size_t>(most, 1)) * kColumn + 16 + legend_w, 2 * kRowHeight + 16);
    int longest = 0;
    for (const auto& mode : results)
        for (const auto& [name, r] : mode) longest = std::max(longest, r.frames);
    // Rounds up to a whole step: 9100 frames give (9100 + 1999) / 2000 = 5 steps, an axis of
    // 10000; 7000 frames stay at the minimum of 8000.
    const int axis =
        std::max(kMinFramesAxis, (longest + kFramesStep - 1) / kFramesStep * kFramesStep);
    const double max_frames = axis;
    for (int m = 0; m < 2; ++m) {
        const int top = 8 + m * kRowHeight, base = top + 14 + kBarHeight;
        c.text(4, top,
               m == 0 ? "ORDER 1 (ONE PLAYER, MEDIUM): FRAMES NEEDED (BLUE, LEFT), ENERGY LEFT "
                        "(GREEN, RIGHT), WON BY THE HUMAN PILOT (WHITE)"
                      : "ORDER 2 (TWO PLAYERS, MEDIUM)",
               kText);
        const int right = kLeft + int(most) * kColumn;
        for (int k = 0; k <= 4; ++k) {
            // Screen rows count downwards, so quarter k lies 30 * k pixels above the base line.
            const int y = base - k * kBarHeight / 4;
            c.fill(kLeft - 4, y, int(most) * kColumn + 4, 1, kGrid);
            c.text(4, y - 2, std::to_string(axis * k / 4), kFrames);
            c.text(right + 2, y - 2, std::to_string(int(kMaxEnergy) * k / 4), kEnergy);
        }
        const auto& order = set.orders[size_t(m)];
        for (size_t i = 0; i < order.size(); ++i) {
            const Level& l = set.levels[order[i]];
            const int x = kLeft + int(i) * kColumn;
            const auto found = results[size_t(m)].find(l.name);
            if (found == results[size_t(m)].end()) {
                c.fill(x + 2, base - 6, 8, 6, kMissing);
            } else {
                // Against an axis of 8000, 6000 frames give 0.75 * 120 = 90 pixels.
                const int fh = int(std::min(1.0, found->second.frames / max_frames) * kBarHeight);
                const int eh = int(std::min(1.0, found->second.energy / kMaxEnergy) * kBarHeight);
                c.fill(x + 1, base - fh, 5, fh, kFrames);
                c.fill(x + 6, base - eh, 4, eh, kEnergy);
                // A demo of the human pilot: a mark over its column.
                if (found->second.human) c.fill(x + 2, top + 10, 8, 3, kText);
            }
            // Numbers the first column and then every fifth: 1, 5, 10, 15.
            if ((i + 1) % 5 == 0 || i == 0) c.text(x + 1, base + 3, std::to_string(i + 1), kText);
            const auto flags = mechanics_of(l);
            for (size_t f = 0; f < flags.size(); ++f)
                if (flags[f]) c.fill(x + 2, base + 12 + int(f) * 10, 8, 8, kMechanics[f].colour);
        }
        const int lx = right + 40;
        for (size_t f = 0; f < std::size(kMechanics); ++f) {
            // The same row offsets as the squares under the columns, so each label lines up with
            // its mechanic.
            c.fill(lx - 12, base + 12 + int(f) * 10, 8, 8, kMechanics[f].colour);
            c.text(lx, base + 13 + int(f) * 10, kMechanics[f].label, kText);
        }
    }
    return c.take();
}

}  // namespace zog::levelc
