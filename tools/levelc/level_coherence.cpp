/*
 * Checks a compiled level against the source it came from and the drawn play field, and reports
 * each problem at a source line. The checks run one after another and none stops the next, so one
 * call can report many errors. The level gives the values and the source the line numbers, so
 * entry i of a list must be the same item in both. The flight checks flood the field from start 1
 * and then ask which platforms the flood touched.
 */
#include "levelc/level_coherence.hpp"

#include <algorithm>
#include <vector>

namespace zog::levelc {

namespace {

std::string str(int v) {
    return std::to_string(v);
}

// Lives for one call and keeps references, so the objects it is given must outlive it.
class Coherence {
  public:
    Coherence(const LevelSource& source, const Level& level, const FieldPicture& picture,
              bool have_tiles, Diagnostics& diagnostics)
        : src_(source), level_(level), picture_(picture), tiles_(have_tiles), d_(diagnostics) {}

    void run() {
        counts();
        routes();
        // These three ask the picture for solid pixels, so they are skipped without tiles.
        if (tiles_) {
            points();
            landings();
            starts();
        }
        objects();
    }

  private:
    void error(int line, const std::string& message) { d_.error({src_.file, line}, message); }

    std::string platform_name(int index) const {
        return std::string(1, level_.platforms[size_t(index)].name);
    }
    int platform_line(int index) const { return src_.platforms[size_t(index)].line; }

    void counts() {
        // An empty list is passed over, because front() needs an entry to take the line from.
        if (!level_.platforms.empty() && int(level_.platforms.size()) < kMinPlatforms)
            error(src_.platforms.front().line,
                  "a level has at least " + str(kMinPlatforms) + " platforms to fly between");
        // Rising water has a negative speed, so faster means a smaller number.
        if (src_.water_speed && level_.water_speed < kMinWaterSpeed)
            error(src_.water_speed->line, "water_speed " + str(level_.water_speed) +
                                              " is faster than " + str(kMinWaterSpeed) +
                                              " (the water line changes one row at a time)");
    }

    // The bubble shows the destination's list position and the status bar its
    // number: they must be the same, and only the first six have a bubble each.
    void routes() {
        for (size_t i = 0; i < level_.passengers.size(); ++i) {
            const Passenger& p = level_.passengers[i];
            // Destinations start at entry 1; entry 0 is not checked here.
            for (size_t k = 1; k < p.route.size(); ++k) {
                const int to = p.route[k].platform;
                const Platform& plat = level_.platforms[size_t(to)];
                // Tested first, so a stop gets one error at most. A stop at index 2, for example,
                // must have number 3.
                if (to > kMaxDestinationIndex) {
                    error(src_.passengers[i].line,
                          "the route goes to platform " + platform_name(to) + ", index " + str(to) +
                              ": a destination is one of the first " +
                              str(kMaxDestinationIndex + 1) + " platforms");
                } else if (plat.number != to + 1) {
                    error(src_.passengers[i].line,
                          "the route goes to platform " + platform_name(to) + ", whose number " +
                              str(plat.number) + " is not its position " + str(to + 1) +
                              " (the bubble shows the position, the status bar the number)");
                }
            }
        }
    }

    // Row y itself, the surface, is not tested, and rows above the top of the field count as open.
    bool open_above(int x, int y, int rows) const {
        for (int r = 1; r <= rows; ++r)
            if (picture_.solid(x, y - r)) return false;
        return true;
    }

    // Passengers come out at the door and stand at the waiting point, on the
    // surface with open air above them.
    void points() {
        for (size_t i = 0; i < level_.platforms.size(); ++i) {
            const Platform& p = level_.platforms[i];
            for (const auto& [x, key] :
                 {std::pair{p.door_x, "door"}, std::pair{p.wait_x, "wait"}}) {
                if (x < p.left || x > p.right) continue;  // reported with the platform
                if (!open_above(x, p.y, kPassengerHeadroom))
                    error(platform_line(int(i)), "platform " + platform_name(int(i)) + ": " + key +
                                                     " " + str(x) + " has ground less than " +
                                                     str(kPassengerHeadroom) +
                                                     " rows above the surface");
            }
        }
    }

    bool craft_fits(int x, int y) const {
        // The box must be tested as well as the probe: outside the field nothing is solid, and
        // callers use x and y as an index once this has passed.
        if (x < 0 || y < 0 || x + kCraftWidth > kFieldWidth || y + kCraftHeight > kFieldHeight)
            return false;
        // Only the probe points must be clear, so ground may reach into the box between them.
        for (const Point& d : kCraftProbe)
            if (picture_.solid(x + d.x, y + d.y)) return false;
        return true;
    }

    // Every craft top-left that a craft can reach from start 1 in the dry air
    // of the level's start, moving a pixel at a time.
    std::vector<uint8_t> reachable() const {
        std::vector<uint8_t> seen(size_t(kFieldWidth * kFieldHeight), 0);
        // The deepest top-left whose row kFloatRow is not below the water line.
        const int lowest = level_.water_y - kFloatRow;
        std::vector<Point> open;
        const Point s{level_.start[0].x - kStartDx, level_.start[0].y - kStartDy};
        // Without room at the start nothing is marked, and every platform where a craft fits is
        // then reported as out of reach.
        if (!craft_fits(s.x, s.y)) return seen;
        seen[size_t(s.y * kFieldWidth + s.x)] = 1;
        open.push_back(s);
        while (!open.empty()) {
            const Point at = open.back();
            open.pop_back();
            for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                const Point n{at.x + d.x, at.y + d.y};
                if (n.y > lowest || !craft_fits(n.x, n.y)) continue;
                // Marked when pushed, not when popped, so a position enters the list once and the
                // search ends after 320 * 192 positions at most.
                uint8_t& mark = seen[size_t(n.y * kFieldWidth + n.x)];
                if (mark) continue;
                mark = 1;
                open.push_back(n);
            }
        }
        return seen;
    }

    // Somewhere on each platform a craft fits, standing with its centre on
    // it, and the craft from start 1 can fly there.
    void landings() {
        const std::vector<uint8_t> seen = reachable();
        const Point two{level_.start[1].x - kStartDx, level_.start[1].y - kStartDy};
        // craft_fits comes before the lookup, since a start near the border could give an index
        // outside `seen`.
        if (src_.start[1] && craft_fits(two.x, two.y) && !seen[size_t(two.y * kFieldWidth + two.x)])
            error(src_.start[1]->line,
                  "start 2 is in a pocket that the craft from start 1 "
                  "cannot reach");
        for (size_t i = 0; i < level_.platforms.size(); ++i) {
            const Platform& p = level_.platforms[i];
            bool fits = false, reached = false;
            // c is the craft's centre. Its lowest row comes just above the surface, and one
            // fitting place that was reached is enough.
            for (int c = p.left; c <= p.right; ++c) {
                const int x = c - kStartDx, y = p.y - kCraftHeight;
                if (!craft_fits(x, y)) continue;
                fits = true;
                // The flood stays in the dry air, so a platform whose places all lie deeper counts
                // as out of reach.
                reached = reached || seen[size_t(y * kFieldWidth + x)];
            }
            if (!fits)
                error(platform_line(int(i)), "platform " + platform_name(int(i)) +
                                                 ": no craft fits anywhere on it (it needs " +
                                                 str(kCraftHeight) + " rows of open air)");
            else if (!reached)
                error(platform_line(int(i)), "platform " + platform_name(int(i)) +
                                                 ": the craft cannot fly there from start 1");
        }
    }

    // A craft starts in open air over a platform that it falls onto.
    void starts() {
        for (size_t s = 0; s < 2; ++s) {
            const auto& given = src_.start[s];
            if (!given) continue;
            const Point at = level_.start[s];
            const int bottom = at.y - kStartDy + kCraftHeight;
            bool over = false;
            for (const Platform& p : level_.platforms) {
                // A platform exactly at `bottom` counts: there is nothing to fall through.
                if (at.x < p.left || at.x > p.right || p.y < bottom) continue;
                // Three columns of the craft are followed down to the surface. Once one is blocked
                // `clear` must stay false, which is why the inner loop tests it.
                bool clear = true;
                for (const int dx : {5, 17, 25})
                    for (int y = bottom; y < p.y && clear; ++y)
                        clear = !picture_.solid(at.x - kStartDx + dx, y);
                if (clear) over = true;
            }
            if (!over)
                error(given->line, "start " + str(int(s) + 1) + " " + str(at.x) + " " + str(at.y) +
                                       " is over no platform that the craft could "
                                       "fall onto");
        }
    }

    void objects() {
        for (size_t i = 0; i < level_.objects.size(); ++i) {
            const Object& o = level_.objects[i];
            const int line = src_.objects[i].line;
            // This form of std::equal also compares the lengths, so a shorter or longer list fails
            // too.
            if (o.class_id == ObjectClassId::tree &&
                !std::equal(o.items.begin(), o.items.end(), kTreeFood.begin(), kTreeFood.end()))
                error(line,
                      "tree: every tree lets fall the nine foods in the one order "
                      "(give no items)");
            if (o.class_id != ObjectClassId::triceratops) continue;
            // Read only after the class test; the platform index must be valid by now.
            const Platform& p = level_.platforms[size_t(o.platform)];
            // object_x is the middle of the animal. The position is judged only on a platform wide
            // enough, so an object gets one of the two messages, not both.
            const int left = p.object_x - kTriceratopsWidth / 2;
            if (p.right - p.left < kTriceratopsWidth + kMinTriceratopsWalk)
                error(line, "triceratops: platform " + std::string(1, p.name) + " is " +
                                str(p.right - p.left) + " pixels wide, it needs " +
                                str(kTriceratopsWidth + kMinTriceratopsWalk) + " to walk");
            else if (left < p.left || left + kTriceratopsWidth >= p.right)
                error(line, "triceratops: it starts at x " + str(p.object_x) +
                                ", not wholly on platform " + std::string(1, p.name) + " (" +
                                str(p.left) + ".." + str(p.right) + ")");
        }
    }

    const LevelSource& src_;
    const Level& level_;
    const FieldPicture& picture_;
    bool tiles_;
    Diagnostics& d_;
};

}  // namespace

void check_coherence(const LevelSource& source, const Level& level, const FieldPicture& picture,
                     bool have_tiles, Diagnostics& diagnostics) {
    Coherence(source, level, picture, have_tiles, diagnostics).run();
}

}  // namespace zog::levelc
