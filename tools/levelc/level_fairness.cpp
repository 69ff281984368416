/*
 * Simulates a craft with no key held and judges from that, and from the field picture itself,
 * whether a level is fair to play. The start check hands each given start to idle_fall, which
 * moves a Craft frame by frame until it crashes, lands or floats; a bad ending becomes an error,
 * with a better start searched for by the same simulation. The landing and water checks read the
 * picture directly. The level must be resolved first, with its platforms in the order of the
 * source.
 */
#include "levelc/level_fairness.hpp"

#include <algorithm>
#include <cstdlib>

#include "formats/level_set.hpp"
#include "levelc/level_coherence.hpp"

namespace zog::levelc {

namespace {

// Positions are in fine units, 32 to a pixel, and speeds in 1/64 of a fine unit per frame. The
// speed limit 6144 is thus 96 fine units, or 3 pixels, a frame; the x limits are pixels -16 and
// 304, the y limits rows -19 and 191.
constexpr int kGravity = 27, kWindPush = 32, kWindSink = 16;
constexpr int kWaterBrake = 193, kWaterLift = 21, kSpeedLimit = 6144;
constexpr int kMinX = -512, kMaxX = 9728, kMinY = -608, kMaxY = 6112;
constexpr int kLandingRow = 20;
constexpr int kIdleFrames = 3000;  // far longer than any fall

std::string str(int v) {
    return std::to_string(v);
}

class Craft {
  public:
    Craft(const Level& level, const FieldPicture& picture, int x, int y)
        : level_(level), picture_(picture), x_(x * 32), y_(y * 32) {}

    // One frame with no key held; the impact of the frame.
    int step() {
        int impact = 0;
        // Negative above the floating row, 0 on it and positive below. It is taken before the
        // move, so wind, gravity and lift go by the row where the frame began.
        const int d = (y_ >> 5) - level_.water_y + kFloatRow;
        if (d < 0 && level_.wind != 0) {
            vx_ += level_.wind == 1 ? -kWindPush : kWindPush;
            vy_ += kWindSink;
        }
        vx_ = std::clamp(vx_, -kSpeedLimit, kSpeedLimit);
        // The shift rounds down, so slow speeds are not symmetric: 27 >> 6 is 0, but -21 >> 6 is
        // -1.
        int n = x_ + (vx_ >> 6);
        if (n < kMinX || n > kMaxX) {
            n = std::clamp(n, kMinX, kMaxX);
            vx_ = 0;
        }
        if (sweep(x_, n, true)) {
            // The craft bounces back at half speed, and doubling that gives roughly the speed
            // before the hit: 101 becomes -51, an impact of 102.
            vx_ = -vx_ >> 1;
            impact = 2 * std::abs(vx_);
        }
        // Below the floating row a sinking craft is braked hard and a rising one lifted gently. On
        // the row itself neither lift nor gravity acts, so a craft at rest stays.
        if (d > 0) {
            vy_ -= vy_ > 0 ? kWaterBrake : kWaterLift;
        } else if (d < 0) {
            vy_ += kGravity;
        }
        vy_ = std::clamp(vy_, -kSpeedLimit, kSpeedLimit);
        n = y_ + (vy_ >> 6);
        if (n < kMinY || n > kMaxY) {
            n = std::clamp(n, kMinY, kMaxY);
            vy_ = 0;
        }
        // A craft rising out of the water is caught at the floating row: speed 0, and 576 fine
        // units, 18 rows, above the water line.
        if (d > 0 && (n >> 5) - level_.water_y + kFloatRow <= 0) {
            vy_ = 0;
            n = (level_.water_y << 5) - 576;
        }
        // Read before the sweep, because a hit turns vy_ round.
        const bool down = vy_ > 0;
        if (sweep(y_, n, false)) {
            vy_ = -vy_ >> 1;
            impact = std::max(impact, 2 * std::abs(vy_));
            hit_down_ = down;
        } else {
            hit_down_ = false;
        }
        return impact;
    }
    bool hit_down() const { return hit_down_; }
    int px() const { return x_ >> 5; }
    int py() const { return y_ >> 5; }
    int vy() const { return vy_; }
    bool in_water() const { return py() - level_.water_y + kFloatRow >= 0; }

  private:
    bool probe_hits(int px, int py) const {
        for (const Point& d : kCraftProbe)
            if (picture_.solid(px + d.x, py + d.y)) return true;
        return false;
    }
    // Moves `pos` (x_ or y_) towards n as the game does; true on a hit.
    bool sweep(int& pos, int n, bool across) {
        if ((n >> 5) == (pos >> 5)) {
            pos = n;
            return false;
        }
        const int dir = n > pos ? 1 : -1;
        for (int k = 1;; ++k) {
            const int s = pos + dir * 32 * (k - 1);
            const int at = (pos >> 5) + dir * k;
            if (across ? probe_hits(at, py()) : probe_hits(px(), at)) {
                // Moving right or down, the craft stops in the last free pixel: from 100 towards
                // 190 with pixel 5 solid, s is 132 and pos becomes 128, pixel 4. Moving left or up
                // it is put one pixel further back: from 190 towards 100 with pixel 3 solid, s is
                // 158 and pos becomes 160, pixel 5.
                pos = (s & ~31) + (dir < 0 ? 32 : 0);
                return true;
            }
            // The comparison is in fine units, so the pixel beyond the target can be tested too:
            // 190 lies in pixel 5, but from 100 pixel 6 is also tested, because 100 + 64 falls
            // short of 190.
            if (dir > 0 ? pos + 32 * k >= n : pos - 32 * k <= n) {
                pos = n;
                return false;
            }
        }
    }

    const Level& level_;
    const FieldPicture& picture_;
    int x_, y_, vx_ = 0, vy_ = 0;
    bool hit_down_ = false;
};

}  // namespace

// The crash is tested first, so a hard hit on a platform is a crash and not a landing. A softer
// touch ends the fall at once as a landing, even if the craft would still bounce. When kIdleFrames
// pass without an ending, the kind stays hovers.
IdleFall idle_fall(const Level& level, const FieldPicture& picture, int x, int y, int crash_limit) {
    Craft craft(level, picture, x, y);
    IdleFall out;
    for (int f = 1; f <= kIdleFrames; ++f) {
        const int impact = craft.step();
        out.frames = f;
        if (impact >= crash_limit) {
            out.kind = IdleFall::crashes;
            out.impact = impact;
            return out;
        }
        if (craft.hit_down()) {
            for (size_t i = 0; i < level.platforms.size(); ++i) {
                const Platform& p = level.platforms[i];
                // The platform must lie directly under the craft, with the craft's centre between
                // its ends, both included. On other ground the craft just bounces on.
                if (p.y == craft.py() + kLandingRow && p.left <= craft.px() + 16 &&
                    craft.px() + 16 <= p.right) {
                    out.kind = IdleFall::lands;
                    out.platform = int(i);
                    out.impact = impact;
                    return out;
                }
            }
        }
        if (craft.in_water() && craft.vy() == 0) {
            out.kind = IdleFall::floats;
            return out;
        }
    }
    return out;
}

namespace {

class Fairness {
  public:
    Fairness(const LevelSource& source, const Level& level, const FieldPicture& picture,
             Diagnostics& diagnostics)
        : src_(source), level_(level), picture_(picture), d_(diagnostics) {}

    void run() {
        starts();
        landing_spots();
        water_line();
    }

  private:
    static constexpr const char* kDifficulty[] = {"easy", "medium", "hard"};

    // The still frames at a level's start end with the craft falling: a
    // player who has not touched a key yet must not lose an attempt.
    void starts() {
        for (size_t s = 0; s < 2; ++s) {
            const auto& given = src_.start[s];
            if (!given) continue;
            const Point at = level_.start[s];
            const std::string where =
                "start " + str(int(s) + 1) + " " + str(at.x) + " " + str(at.y);
            const IdleFall f =
                idle_fall(level_, picture_, at.x - kStartDx, at.y - kStartDy, crash_limit.back());
            if (f.kind == IdleFall::lands && horned(f.platform)) {
                d_.error({src_.file, given->line},
                         where + ": a craft left alone lands on platform " +
                             std::string(1, level_.platforms[size_t(f.platform)].name) +
                             ", where the triceratops charges it" + better_start(int(s)));
            } else if (f.kind == IdleFall::crashes) {
                // Finds the first difficulty that crashes. The loop ends because the fall above
                // crashed with the last limit, and the same fall gives the same result again.
                size_t d = 0;
                while (idle_fall(level_, picture_, at.x - kStartDx, at.y - kStartDy, crash_limit[d])
                           .kind != IdleFall::crashes)
                    ++d;
                d_.error({src_.file, given->line},
                         where + ": a craft left alone crashes on " + kDifficulty[d] + " (impact " +
                             str(f.impact) + " on hard, limits " + str(crash_limit[0]) + ", " +
                             str(crash_limit[1]) + ", " + str(crash_limit.back()) + ") after " +
                             str(f.frames) + " frames of falling" + better_start(int(s)));
            }
        }
    }

    // A craft left alone at top-left (x, y) lands on hard, on a platform
    // without a triceratops, clear of its door and waiting point.
    bool fair_at(int x, int y) const {
        if (!craft_fits(x, y)) return false;
        const IdleFall f = idle_fall(level_, picture_, x, y, crash_limit.back());
        if (f.kind != IdleFall::lands || horned(f.platform)) return false;
        const Platform& p = level_.platforms[size_t(f.platform)];
        const int centre = x + kStartDx;
        return std::abs(centre - p.door_x) >= kLandingClearance &&
               std::abs(centre - p.wait_x) >= kLandingClearance;
    }
    // The nearest fair start, for the message.
    std::string better_start(int s) const {
        // Searches rings of growing r in which two pixels sideways count as much as one row: r = 3
        // and dy = 1 give the points 4 pixels right and left, one row lower. When none is fair the
        // text is empty and the message goes without a hint.
        const Point at = level_.start[size_t(s)];
        for (int r = 1; r < kFieldWidth; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (const int dx : {r - std::abs(dy), std::abs(dy) - r}) {
                    const Point c{at.x + 2 * dx, at.y + dy};
                    if (c.x < kStartDx || c.y < kStartDy || c.y >= level_.water_y) continue;
                    if (fair_at(c.x - kStartDx, c.y - kStartDy))
                        return "; from start " + str(s + 1) + " " + str(c.x) + " " + str(c.y) +
                               " it lands safely";
                }
        return "";
    }

    bool horned(int platform) const {
        for (const Object& o : level_.objects)
            if (o.class_id == ObjectClassId::triceratops && o.platform == platform) return true;
        return false;
    }

    bool craft_fits(int x, int y) const {
        for (const Point& d : kCraftProbe)
            if (picture_.solid(x + d.x, y + d.y)) return false;
        return true;
    }
    // Open rows over a craft standing at top-left (x, y), up to the ceiling.
    int air_over(int x, int y) const {
        // Looks up from three probe columns. The count stops at kAirOverCraft and at the top row,
        // so a platform at row 25 gets at most 25 - 20 = 5 rows, one too few.
        int rows = 0;
        for (int r = y - 1; r >= 0 && rows < kAirOverCraft; --r, ++rows)
            for (const int dx : {5, 17, 25})
                if (picture_.solid(x + dx, r)) return rows;
        return rows;
    }

    // A craft lands with its centre somewhere on the platform away from
    // the passengers' door and waiting point, and with air over it.
    void landing_spots() {
        for (size_t i = 0; i < level_.platforms.size(); ++i) {
            const Platform& p = level_.platforms[i];
            const int line = src_.platforms[i].line;
            const int top = p.y - kLandingRow;
            bool apart = false, roomy = false;
            int most_air = 0;
            // c is the craft's centre. With door and wait both at 100 the clearance of 17 rules
            // out 84..116, so a platform 80..120 leaves 80..83 and 117..120 to try.
            for (int c = p.left; c <= p.right; ++c) {
                if (std::abs(c - p.door_x) < kLandingClearance ||
                    std::abs(c - p.wait_x) < kLandingClearance || !craft_fits(c - kStartDx, top))
                    continue;
                apart = true;
                const int air = air_over(c - kStartDx, top);
                most_air = std::max(most_air, air);
                roomy = roomy || air >= kAirOverCraft;
            }
            const std::string name = "platform " + std::string(1, p.name) + " (x " + str(p.left) +
                                     ".." + str(p.right) + ")";
            if (!apart)
                d_.error({src_.file, line}, name + ": no landing spot " + str(kLandingClearance) +
                                                " pixels or more from both door " + str(p.door_x) +
                                                " and wait " + str(p.wait_x));
            else if (!roomy)
                d_.error({src_.file, line}, name + ": only " + str(most_air) +
                                                " rows of air over a landed craft (" +
                                                str(kAirOverCraft) + " wanted)");
        }
    }

    // Calm water inside the floor is never seen and never reached; a tide
    // may rise out of it.
    void water_line() {
        // A negative speed makes the water rise, so a hidden line may still come up. Otherwise one
        // open pixel on the row is enough to pass.
        const int y = level_.water_y;
        if (level_.water_speed < 0 || y < 0 || y >= kFieldHeight) return;
        for (int x = 0; x < kFieldWidth; ++x)
            if (!picture_.solid(x, y)) return;
        const int line = src_.water ? src_.water->line : 0;
        d_.error({src_.file, line}, "water " + str(y) +
                                        " lies inside the floor: no open pixel on that row, "
                                        "and the water does not rise");
    }

    const LevelSource& src_;
    const Level& level_;
    const FieldPicture& picture_;
    Diagnostics& d_;
};

}  // namespace

void check_fairness(const LevelSource& source, const Level& level, const FieldPicture& picture,
                    bool have_tiles, Diagnostics& diagnostics) {
    if (have_tiles) Fairness(source, level, picture, diagnostics).run();
}

}  // namespace zog::levelc
