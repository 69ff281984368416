/*
 * Turns the state of the game into the keys both crafts hold for the coming frame. The steer
 * method picks a goal for a craft, may replace it with a landing on the way, refreshes a map of
 * path costs spreading out from that goal, and has fly follow the map downhill. The map rests on a
 * clearance field read once from the background page, so that page must already show the cave on
 * the first call. Plans, timers, held keys and random bursts carry over between calls, so steer
 * must run once per frame, in order.
 */
#include "programs/solver/autopilot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <string_view>

#include "game/frame_loop.hpp"
#include "game/page_pixels.hpp"
#include "objects/classes.hpp"
#include "program/program.hpp"
#include "state/object_tables.hpp"

namespace zog {

namespace {

// Marks a cell no plan has reached; fly treats such a cell as being off the plan.
constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
constexpr int kClearCap = 12;
// The craft's collision probe, relative to its top-left pixel.
constexpr std::array<std::array<int, 2>, 10> kProbe{
    {{5, 0}, {17, 0}, {25, 0}, {5, 6}, {25, 6}, {5, 12}, {25, 12}, {5, 19}, {17, 19}, {25, 19}}};
constexpr int kLandingRow = 20;  // a standing craft's top is this far above the surface
constexpr int kFloatRow = 18;    // a floating craft's top is this far above the water line
constexpr double kSide = 63.0 / 2048, kFall = 27.0 / 2048, kLift = 43.0 / 2048;
// Divides craft velocities only. Positions use a coarser scale of 32 units to a pixel, hence the
// shifts by 5 and the division by 32.0 elsewhere.
constexpr double kUnitsPerPixel = 2048;
constexpr int16_t kStoneCargo = 4;
constexpr int kTreeHalfWidth = 16, kItemHalfWidth = 8, kItemHeight = 16;
constexpr int kStoneHalfWidth = 8, kStoneHeight = 11;
constexpr int kDropHeight = 28;  // the craft's top above the tree's when it drops the stone
constexpr int kNearFloat = 2;    // floating this near the passenger's x, the craft waits
constexpr int kRejoin = 30;      // how far the craft looks for its plan when off it
constexpr double kTaken = 1e6;   // added to the cost of the other craft's goal

bool lands(const auto& goal) {
    return goal.kind == 1 || goal.kind == 5;
}
bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool one_of(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

}  // namespace

Autopilot::Autopilot(const Tuning& tuning) : tuning_(tuning), random_(tuning.seed) {}

// Fills clear_ with the distance from each craft position to the nearest position where the probe
// touches rock. Diagonal steps count as one, so the distance is the larger of the two offsets. A
// position with value 0 is blocked, which is what free_at tests.
void Autopilot::learn_field(Program& p) {
    std::vector<uint8_t> hit(size_t(kW * kH), 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (const auto& d : kProbe)
                if (page_pixel(p, p.display.background_page, int16_t(x + d[0]), int16_t(y + d[1])) &
                    0x80)
                    hit[size_t(y * kW + x)] = 1;
    // Starting at the cap also ends the flood early. A cell at 11 would offer its neighbours 12,
    // which is not below what they hold, so open caverns are not searched further.
    clear_.assign(size_t(kW * kH), uint8_t(kClearCap));
    std::queue<int> open;
    for (int i = 0; i < kW * kH; ++i)
        if (hit[size_t(i)]) {
            clear_[size_t(i)] = 0;
            open.push(i);
        }
    // Every blocked cell is a source at distance 0, and the queue hands cells out in order of
    // distance, so the first value a cell gets is its final one.
    while (!open.empty()) {
        const int i = open.front();
        open.pop();
        const int x = i % kW, y = i / kW;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                const size_t n = size_t(ny * kW + nx);
                if (clear_[n] > clear_[size_t(i)] + 1) {
                    clear_[n] = uint8_t(clear_[size_t(i)] + 1);
                    open.push(int(n));
                }
            }
    }
    field_known_ = true;
}

// Returns the craft's left edge, which is the chosen centre minus 16. The platform must be a valid
// index. Candidates spread outwards from the wanted centre, so the first that passes is the
// nearest.
int Autopilot::landing_x(Program& p, int platform, int centre) const {
    const GameState& g = p.game;
    const PlatformTable& t = g.platforms;
    const int left = t.plat_left[size_t(platform)], right = t.plat_right[size_t(platform)];
    const int top = t.plat_y[size_t(platform)] - kLandingRow;
    // Where passengers stand now, where the next ones will wait, and their
    // door: kept clear of in that order of need.
    std::array<std::vector<int>, 3> near;
    const PassengerTable& s = g.passengers;
    for (size_t i = 0; i < kPassengerSlots && s.pass_class[i] != kTableEnd; ++i) {
        const std::string_view state = state_name(s.pass_class[i], s.pass_handler[i]);
        if (s.pass_from[i] == platform && one_of(state, {"route_next", "delay", "appear",
                                                         "appearing", "wait_start", "waiting"})) {
            near[1].push_back(t.plat_wait_x[size_t(platform)]);
            near[2].push_back(t.plat_door_x[size_t(platform)]);
        }
        if (s.pass_sprite[i] == kNoSprite) continue;
        // Passenger positions are in 32nds of a pixel. Feet more than 6 rows from the surface mean
        // the passenger is not standing on this platform.
        const int feet = (s.pass_y[i] >> 5) + 10;
        if (std::abs(feet - t.plat_y[size_t(platform)]) > 6) continue;
        near[0].push_back((s.pass_x[i] >> 5) + 7);
    }
    // A wider berth first, where the pilot's landing spot may be off.
    for (const int berth : {tuning_.berth, 17})
        for (size_t keep = near.size(); keep > 0; --keep) {
            for (int k = 0; k < 320; ++k) {
                // The right side is tried first at equal distance. With centre 100, a berth of 17
                // and a passenger at 100, offsets 0 to 16 fail and 117 wins if it is on the
                // platform and free, giving a left edge of 101.
                for (const int c : {centre + k, centre - k}) {
                    if (c < left + 1 || c > right - 1) continue;
                    // A platform low enough to put the standing row below the field has no
                    // clearance data, so the free test is waived there.
                    bool ok = free_at(c - 16, top) || top >= kH;
                    for (size_t tier = 0; tier < keep; ++tier)
                        for (const int r : near[tier]) ok = ok && std::abs(c - r) >= berth;
                    if (ok) return c - 16;
                }
            }
        }
    // Nothing fits even with the doors and waiting spots ignored, so the wanted centre is used in
    // spite of whoever stands there.
    return std::clamp(centre, left, right) - 16;
}

// Looks for a column that is free both at the floating row and three rows above it, so that the
// craft can come down onto the water there. If no column will do, x is returned clamped to the
// field.
int Autopilot::float_x(int water_y, int x) const {
    const int y = water_y - kFloatRow - 3;
    for (int k = 0; k < kW; ++k)
        for (const int c : {x + k, x - k})
            if (free_at(c, y) && free_at(c, y + 3)) return c;
    return std::clamp(x, 0, kW - 1);
}

// Takes the first bird in attack or flight whose flag equals this craft's index. A bird that is
// after the other craft is ignored.
int Autopilot::bird_line(Program& p, int craft) const {
    const GameState& g = p.game;
    const ObjectTable& o = g.objects;
    for (size_t i = 0; i < kObjectSlots && o.obj_class[i] != kTableEnd; ++i) {
        if (class_name(o.obj_class[i]) != "bird") continue;
        const std::string_view state = state_name(o.obj_class[i], o.obj_handler[i]);
        if (one_of(state, {"bird_attack", "bird_flying"}) && o.obj_flag[i] == craft)
            return o.obj_y[i] >> 5;
    }
    return kNoBird;
}

// Compares centres and feet, not outlines: within 17 pixels sideways and 6 rows counts as beside.
// Stones share the passenger table and are skipped.
bool Autopilot::passenger_beside(Program& p, int craft) const {
    const GameState& g = p.game;
    const size_t k = size_t(craft);
    const int centre = g.crafts.craft_px[k] + 16, feet = g.crafts.craft_py[k] + kLandingRow;
    const PassengerTable& s = g.passengers;
    for (size_t i = 0; i < kPassengerSlots && s.pass_class[i] != kTableEnd; ++i) {
        if (s.pass_sprite[i] == kNoSprite || class_name(s.pass_class[i]) == "stone") continue;
        const int ref = (s.pass_x[i] >> 5) + 7, bottom = (s.pass_y[i] >> 5) + 10;
        if (std::abs(ref - centre) < 18 && std::abs(bottom - feet) <= 6) return true;
    }
    return false;
}

// Returns true with goal filled in when the stone or food comes first, and false when the craft is
// free for passengers. A carried stone is dealt with before hunger is looked at, so it gets
// dropped even when energy is high.
bool Autopilot::for_stone(Program& p, int craft, Goal& goal) const {
    const GameState& g = p.game;
    const size_t k = size_t(craft);
    const PlatformTable& t = g.platforms;
    // A tree that still has food, to drop the stone on.
    int tree_x = -1, tree_top = 0;
    const ObjectTable& o = g.objects;
    for (size_t i = 0; i < kObjectSlots && o.obj_class[i] != kTableEnd; ++i)
        if (class_name(o.obj_class[i]) == "tree" &&
            state_name(o.obj_class[i], o.obj_handler[i]) != "bare") {
            tree_x = (o.obj_x[i] >> 5) + kTreeHalfWidth;
            tree_top = o.obj_y[i] >> 5;
            break;
        }
    if (g.crafts.cargo_icon[k] == kStoneCargo) {
        // With no tree left to hit, the stone is let go on the spot. Otherwise the craft's centre
        // goes over the tree's: both half widths are 16, so the left edge equals the tree's own
        // unless the clamp moves it.
        goal = tree_x < 0 ? Goal{4, -1, 0, 0}
                          : Goal{3, -1, std::clamp(tree_x - 16, 0, kW - 1),
                                 std::clamp(tree_top - kDropHeight, 0, kH - 1)};
        return true;
    }
    if (g.crafts.cargo_icon[k] != 0 || g.energy >= tuning_.hungry) return false;
    // Finds the platform carrying something at this x whose bottom is within one row of the
    // surface, or -1. The table ends at the first negative left edge.
    const auto platform_under = [&](int x, int feet) {
        for (size_t i = 0; i < kPlatformSlots && t.plat_left[i] >= 0; ++i)
            if (std::abs(t.plat_y[i] - feet) <= 1 && x >= t.plat_left[i] && x <= t.plat_right[i])
                return int(i);
        return -1;
    };
    // Uses kind 5, which demands the exact spot, because the craft has to touch the thing. The
    // centre stays one pixel inside the platform: on one that starts at 100, an item at x 100
    // gives centre 101 and left edge 85.
    const auto land_at = [&](int on, int x) {
        return Goal{5, on,
                    std::clamp(x, t.plat_left[size_t(on)] + 1, t.plat_right[size_t(on)] - 1) - 16,
                    0};
    };
    const ItemTable& items = g.items;
    // Food already lying on a platform is preferred to fetching a stone. Items still flying have
    // no landing place yet.
    for (size_t i = 0; i < kItemSlots; ++i) {
        if (items.item_sprite[i] == kNoSprite ||
            state_name(items.item_class[i], items.item_handler[i]) == "item_flying")
            continue;
        const int x = (items.item_x[i] >> 5) + kItemHalfWidth;
        const int on = platform_under(x, (items.item_y[i] >> 5) + kItemHeight);
        if (on < 0) continue;
        goal = land_at(on, x);
        return true;
    }
    // Without a tree that has food a stone is of no use, so none is fetched.
    if (tree_x < 0) return false;
    const PassengerTable& s = g.passengers;
    for (size_t i = 0; i < kPassengerSlots && s.pass_class[i] != kTableEnd; ++i) {
        if (class_name(s.pass_class[i]) != "stone" ||
            state_name(s.pass_class[i], s.pass_handler[i]) != "resting")
            continue;
        const int x = (s.pass_x[i] >> 5) + kStoneHalfWidth;
        const int on = platform_under(x, (s.pass_y[i] >> 5) + kStoneHeight);
        if (on < 0) continue;
        goal = land_at(on, x);
        return true;
    }
    return false;
}

// The order is stone and food, then the passenger aboard, then the cheapest passenger to fetch.
// Cost is roughly the distance in pixels, shifted by how urgent or how late the passenger is. With
// nothing worth flying to, park decides.
Autopilot::Goal Autopilot::choose(Program& p, int craft, const Goal& other) {
    const GameState& g = p.game;
    const CraftTable& c = g.crafts;
    const size_t k = size_t(craft);
    const PlatformTable& t = g.platforms;
    if (Goal stone{}; for_stone(p, craft, stone)) return stone;
    if (c.cargo_icon[k] != 0) {
        // Destinations count from 1 while the platform tables count from 0, so the destination of
        // a carried passenger must be at least 1.
        const int to = c.cargo_destination[k] - 1;
        return {1, to, landing_x(p, to, t.plat_wait_x[size_t(to)])};
    }
    const PassengerTable& s = g.passengers;
    Goal best{};
    double best_cost = 1e18;
    const double cx = c.craft_px[k] + 16, cy = c.craft_py[k];
    for (size_t i = 0; i < kPassengerSlots && s.pass_class[i] != kTableEnd; ++i) {
        const std::string_view cls = class_name(s.pass_class[i]);
        const std::string_view state = state_name(s.pass_class[i], s.pass_handler[i]);
        if (cls == "stone" || starts_with(cls, "granny_in")) continue;
        Goal goal{};
        double cost = 0;
        if (cls.find("_in_water") != std::string_view::npos) {
            if (!one_of(state, {"floating", "call_start", "calling_in_water", "board_start",
                                "swim_to_craft", "puzzled_start", "puzzled_in_water"}))
                continue;
            const int ref = (s.pass_x[i] >> 5) + 8;
            goal = {2, -1, float_x(g.water_y, ref - 16)};
            // The bonus can make the cost negative: a swimmer 300 pixels away costs -100 and beats
            // a waiting passenger 10 pixels away.
            cost = std::hypot(cx - ref, cy - g.water_y) - 400;  // they drown soon
        } else {
            const int from = s.pass_from[i];
            const double dx = cx - t.plat_wait_x[size_t(from)];
            const double dy = cy - t.plat_y[size_t(from)];
            if (one_of(state,
                       {"appear", "appearing", "wait_start", "waiting", "call_start", "calling",
                        "puzzled_start", "puzzled", "board_start", "walk_to_craft"})) {
                cost = std::hypot(dx, dy);
            } else if (state == "delay" || state == "route_next") {
                // A passenger yet to appear is charged for the wait. At 100 pixels with a timer of
                // 200 the cost is 100 + 80 + 150 = 330, so one who waits nearer than that is
                // fetched first.
                cost = std::hypot(dx, dy) + s.pass_timer[i] * 0.4 + 150;
            } else {
                continue;
            }
            // The x stays 0 until the winner is known, since landing_x searches the platform and
            // would be wasted on the losers.
            goal = {1, from, 0};
        }
        // Platform goals clash on the same platform whatever their x; swimmers clash when the
        // floating spots are less than 24 pixels apart. The surcharge, unlike skipping, leaves a
        // taken passenger on record, which the test after the loop needs.
        if (goal.kind == other.kind && goal.platform == other.platform &&
            (goal.kind == 1 || std::abs(goal.x - other.x) < 24))
            cost += kTaken;
        if (cost < best_cost) {
            best_cost = cost;
            best = goal;
        }
    }
    // The other craft is already on its way to the only passenger left: wait
    // out of its way rather than come down beside it and knock that one off.
    if (best.kind != 0 && best_cost > kTaken / 2) return park(p, craft, other);
    // Nothing to do: wait on a platform, but not on a triceratops' one.
    if (best.kind == 0) return park(p, craft, other);
    if (best.kind == 1) best.x = landing_x(p, best.platform, t.plat_wait_x[size_t(best.platform)]);
    return best;
}

// An empty goal means stay put: the craft already stands somewhere suitable, or no platform
// qualifies. Otherwise the nearest platform by its centre wins, and landing_x picks the spot on
// it.
Autopilot::Goal Autopilot::park(Program& p, int craft, const Goal& other) const {
    const GameState& g = p.game;
    const CraftTable& c = g.crafts;
    const PlatformTable& t = g.platforms;
    const size_t k = size_t(craft);
    // Not where the other craft is going, nor where a triceratops walks.
    const auto unfit = [&](int i) {
        if (other.kind == 1 && other.platform == i) return true;
        const ObjectTable& o = g.objects;
        for (size_t j = 0; j < kObjectSlots && o.obj_class[j] != kTableEnd; ++j)
            if (class_name(o.obj_class[j]) == "triceratops" && o.obj_platform[j] == i) return true;
        return false;
    };
    const int on = c.craft_platform[k];
    if (on >= 0 && !unfit(on)) return {};
    const double cx = c.craft_px[k] + 16, cy = c.craft_py[k] + kLandingRow;
    Goal best{};
    double best_distance = 1e18;
    for (size_t i = 0; i < kPlatformSlots && t.plat_left[i] >= 0; ++i) {
        // Occupied platforms are left out, and so are those less than five rows above the water or
        // below it.
        if (unfit(int(i)) || t.plat_occupant[i] >= 0 || t.plat_y[i] >= g.water_y - 4) continue;
        const int centre = (t.plat_left[i] + t.plat_right[i]) / 2;
        const double distance = std::hypot(cx - centre, cy - t.plat_y[i]);
        if (distance < best_distance) {
            best_distance = distance;
            best = {1, int(i), landing_x(p, int(i), centre)};
        }
    }
    return best;
}

// Breaks a long flight into hops. Being worked out anew each frame from where the craft is, it
// leads from one platform to the next until the goal is within a hop. Stone drops are passed
// through unchanged.
Autopilot::Goal Autopilot::stopover(Program& p, int craft, const Goal& goal) const {
    const GameState& g = p.game;
    if (tuning_.hop <= 0 || !(lands(goal) || goal.kind == 2)) return goal;
    const PlatformTable& t = g.platforms;
    const size_t k = size_t(craft);
    const double cx = g.crafts.craft_px[k] + 16, cy = g.crafts.craft_py[k] + kLandingRow;
    const double gx = goal.x + 16, gy = lands(goal) ? t.plat_y[size_t(goal.platform)]
                                                    : g.water_y - kFloatRow + kLandingRow;
    const double far = std::hypot(gx - cx, gy - cy);
    if (far <= tuning_.hop) return goal;
    const ObjectTable& o = g.objects;
    const auto beast_on = [&](int i) {
        for (size_t j = 0; j < kObjectSlots && o.obj_class[j] != kTableEnd; ++j)
            if (class_name(o.obj_class[j]) == "triceratops" && o.obj_platform[j] == i) return true;
        return false;
    };
    Goal best = goal;
    // A stop must leave the goal over a third of a hop nearer, which rules out sideways detours.
    // With a hop of 90 and the goal 200 away, a platform must be within 90 of the craft and less
    // than 170 from the goal; the one nearest the goal wins. If none qualifies, the goal itself is
    // returned.
    double best_left = far - tuning_.hop / 3.0;
    for (size_t i = 0; i < kPlatformSlots && t.plat_left[i] >= 0; ++i) {
        // The platform the craft stands on is excluded, or it could be told to land where it
        // already is and never leave.
        if (int(i) == g.crafts.craft_platform[k] || t.plat_y[i] >= g.water_y - 4 ||
            beast_on(int(i)))
            continue;
        const int centre = (t.plat_left[i] + t.plat_right[i]) / 2;
        const double there = std::hypot(centre - cx, t.plat_y[i] - cy);
        const double left = std::hypot(gx - centre, gy - t.plat_y[i]);
        if (there > tuning_.hop || left >= best_left) continue;
        best_left = left;
        best = {1, int(i), landing_x(p, int(i), centre)};
    }
    return best;
}

// Runs Dijkstra's algorithm from the goal outwards, so distance_ ends up holding the cost to the
// goal from every cell reached. The craft can then be pushed off course and still find its way by
// stepping to cheaper cells, without a new plan.
void Autopilot::plan(Program& p, int craft, const Goal& goal) {
    const GameState& g = p.game;
    std::vector<int32_t>& d = distance_[size_t(craft)];
    d.assign(size_t(kW * kH), kFar);
    using Entry = std::pair<int32_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Keeps paths two rows above the floating position; the last rows down to the water belong to
    // the final approach in fly.
    const int dry_limit = g.water_y - kFloatRow - 2;
    // Keep out of the boxes where the craft would knock a passenger off.
    std::vector<uint8_t> knock(size_t(kW * kH), 0);
    const PassengerTable& s = g.passengers;
    for (size_t i = 0; i < kPassengerSlots && s.pass_class[i] != kTableEnd; ++i) {
        const std::string_view cls = class_name(s.pass_class[i]);
        if (s.pass_sprite[i] == kNoSprite || cls == "stone" ||
            cls.find("_in_water") != std::string_view::npos)
            continue;
        const int ref = (s.pass_x[i] >> 5) + 7, feet = (s.pass_y[i] >> 5) + 10;
        // The box is in craft top-left positions. For a passenger centred on 100 with feet at 120
        // it covers left edges 69 to 100 and tops 92 to 120. With keep_off false the cells are
        // written as 0 and block nothing.
        for (int y = std::max(0, feet - 28); y <= std::min(kH - 1, feet); ++y)
            for (int x = std::max(0, ref - 31); x <= std::min(kW - 1, ref); ++x)
                knock[size_t(y * kW + x)] = tuning_.keep_off;
    }
    const auto open_at = [&](int x, int y) { return free_at(x, y) && !knock[size_t(y * kW + x)]; };
    // Where a passenger stands on the goal itself, plan to it all the same:
    // the passenger walks on, and the final approach is slow.
    bool strict = true;
    auto seed = [&](int x, int y) {
        if (!(strict ? open_at(x, y) : free_at(x, y))) return;
        d[size_t(y * kW + x)] = 0;
        open.push({0, y * kW + x});
    };
    // The second pass runs only if the first found no open seed. It accepts seeds inside a box,
    // but the search still grows into open cells alone. For a surface at 120 the seeds lie in rows
    // 92 to 97, so with the passenger's box starting at row 92 the way in is from above. If both
    // passes fail, the whole map stays kFar.
    for (int pass = 0; pass < 2 && open.empty(); ++pass) {
        strict = pass == 0;
        if (lands(goal)) {
            const int top = g.platforms.plat_y[size_t(goal.platform)] - kLandingRow;
            for (int dy = 3; dy <= 8; ++dy)
                for (int dx = -1; dx <= 1; ++dx) seed(goal.x + dx, top - dy);
        } else if (goal.kind == 3) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) seed(goal.x + dx, goal.y + dy);
        } else {
            // Anywhere near on the water: the passenger swims to the craft.
            const int top = g.water_y - kFloatRow;
            for (int dy = 3; dy <= 7; ++dy)
                for (int dx = -tuning_.swim_reach; dx <= tuning_.swim_reach; ++dx)
                    seed(goal.x + dx, top - dy);
        }
    }
    while (!open.empty()) {
        const auto [cost, i] = open.top();
        open.pop();
        // A cell may be queued several times as its cost drops; entries that no longer match are
        // outdated and skipped.
        if (cost != d[size_t(i)]) continue;
        const int x = i % kW, y = i / kW;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if ((dx == 0 && dy == 0) || !open_at(nx, ny) || ny > dry_limit) continue;
                const size_t n = size_t(ny * kW + nx);
                // Cells within the margin stay passable but dear, so a narrow passage is used when
                // there is no wider way. With margin 2, a straight step at clearance 1 costs 10 +
                // 120 = 130, at clearance 2 it costs 70, and beyond that 10.
                const int tight =
                    clear_[n] <= tuning_.margin ? 6 * (tuning_.margin + 1 - clear_[n]) : 0;
                const int32_t step = cost + (dx != 0 && dy != 0 ? 14 : 10) + tight * 10;
                if (step < d[n]) {
                    d[n] = step;
                    open.push({step, int(n)});
                }
            }
    }
    // A new goal starts the watch for being stuck afresh; a fresh plan of
    // the same goal does not (distances stay comparable).
    if (!(planned_[size_t(craft)] == goal)) {
        best_[size_t(craft)] = std::numeric_limits<int>::max();
        stuck_[size_t(craft)] = 0;
    }
    planned_[size_t(craft)] = goal;
    planned_water_[size_t(craft)] = g.water_y;
    planned_at_[size_t(craft)] = frame_;
}

// Works from the most pressing matter down: bird, stone drop, standing still, random burst, then
// flight. Flight sets a wanted velocity and compares it with the real one to choose keys. Rows
// grow downwards, so a positive vertical speed is a descent.
Controls Autopilot::fly(Program& p, int craft, const Goal& goal) {
    const GameState& g = p.game;
    const CraftTable& c = g.crafts;
    const size_t k = size_t(craft);
    Controls out;
    const int x = c.craft_px[k], y = c.craft_py[k];
    const double vx = c.craft_vx[k] / kUnitsPerPixel, vy = c.craft_vy[k] / kUnitsPerPixel;
    const bool standing = c.craft_platform[k] >= 0;

    // Out of the bird's line, whatever the goal and standing too: it flies
    // level with where the craft was when it set out, and strikes a craft
    // from 25 rows above that line to 11 below; a few rows more keep the
    // craft's own swaying clear of it.
    if (const int line = bird_[k]; line != kNoBird) {
        constexpr int kAbove = 25 + 3, kBelow = 11 + 3;
        const bool below =
            free_at(std::clamp(x, 0, kW - 1), std::clamp(line + kBelow, 0, kH - 1)) &&
            line + kBelow < g.water_y - kFloatRow - 2;
        // Passing below is preferred if that row is free and well clear of the water. With the
        // bird at row 80 the targets are 94 below or 52 above, and the dodge is active for tops
        // from 54 to 92.
        const int target = below ? line + kBelow : line - kAbove;
        if (y > line - kAbove + 1 && y < line + kBelow - 1) {
            const double want = std::clamp((target - y) * 0.08, -1.2, 1.2);
            out.up = vy > want;
            out.down = vy < want - 0.5;
            // Cancels sideways drift, so that the dodge is purely vertical.
            out.right = vx < -0.03;
            out.left = vx > 0.03;
            // Caught on a corner of rock: slip off it sideways.
            const int cx = std::clamp(x, 0, kW - 1), cy = std::clamp(y, 0, kH - 1);
            // Looks one row ahead towards the target. If that is blocked, the clearance two pixels
            // to either side decides the way; equal room presses neither key.
            if (!free_at(cx, std::clamp(cy + (target < y ? -1 : 1), 0, kH - 1))) {
                const int room_left = free_at(cx - 2, cy) ? clear_[size_t(cy * kW + cx - 2)] : 0;
                const int room_right = free_at(cx + 2, cy) ? clear_[size_t(cy * kW + cx + 2)] : 0;
                out.left = room_left > room_right;
                out.right = room_right > room_left;
            }
            return out;
        }
    }
    if (goal.kind == 0) return out;
    if (goal.kind == 4) {
        out.fire = true;
        return out;
    }
    if (lands(goal) && c.craft_platform[k] == goal.platform) {
        // Standing elsewhere on the platform than an exact landing wants: hop.
        out.up = goal.kind == 5 && std::abs(c.craft_px[k] - goal.x) > 3;
        return out;
    }
    // Taking off beside a passenger would knock it into the water.
    if (standing) {
        // The count rises just on frames where the craft wants to leave, because standing on the
        // goal platform returns earlier. After kPatience such frames the passenger is no longer
        // waited for.
        if (++grounded_[k] < kPatience && passenger_beside(p, craft)) return out;
    } else {
        grounded_[k] = 0;
    }
    if (burst_[k] > 0) {
        --burst_[k];
        return burst_keys_[k];
    }
    std::uniform_real_distribution<double> unit(0, 1);
    // The draw is made on each airborne frame that gets here, even with noise at 0, so dropping it
    // would change the random sequence and every later burst for a seed. A burst lasts 4 to 19
    // frames and takes effect from the next frame.
    if (!standing && unit(random_) < tuning_.noise) {
        burst_[k] = 4 + int(random_() % 16);
        burst_keys_[k] = {unit(random_) < 0.5, unit(random_) < 0.1, unit(random_) < 0.3,
                          unit(random_) < 0.3};
    }

    double want_vx = 0, want_vy = 0;
    const int top = lands(goal)      ? g.platforms.plat_y[size_t(goal.platform)] - kLandingRow
                    : goal.kind == 3 ? goal.y
                                     : g.water_y - kFloatRow;
    // The position is clamped because a craft may be outside the field, and the map may still be
    // empty for this craft.
    const int32_t on_plan =
        distance_[k].empty()
            ? kFar
            : distance_[k][size_t(std::clamp(y, 0, kH - 1) * kW + std::clamp(x, 0, kW - 1))];
    // The plan stops a few rows above the water: a craft floating down to it
    // from just over the surface, within reach of the swimmer, is there.
    const bool within_reach =
        goal.kind == 2 && tuning_.swim_reach > kNearFloat &&
        (on_plan <= 40 || (y >= top - 4 && std::abs(x - goal.x) <= tuning_.swim_reach));
    // For a landing the craft must be within 2 pixels of the spot and at most 12 rows above it.
    // That overlaps the seeds, 3 to 8 rows above, so the craft reaches this phase by following the
    // plan.
    const bool final_approach =
        (std::abs(x - goal.x) <= 2 || within_reach) && y >= top - 12 && y <= top;
    if (goal.kind == 3 && std::abs(x - goal.x) <= 3 && std::abs(y - goal.y) <= 3) {
        // Over the tree: steady, then let go.
        want_vx = std::clamp((goal.x + 0.5 - (c.craft_x[k] / 32.0)) * 0.05, -0.3, 0.3);
        want_vy = std::clamp((goal.y - y) * 0.05, -0.3, 0.3);
        // Drops the stone only when nearly still, so that it does not carry much of the craft's
        // own speed.
        out.fire = std::abs(vx) < 0.15 && std::abs(vy) < 0.2;
    } else if (final_approach && goal.kind != 3) {
        // Steers for the middle of the target pixel using the fine position. With the goal at 100
        // and the craft at 101.0, the wanted speed is -0.5 * 0.05 = -0.025. Over water it is
        // enough to stop drifting.
        want_vx = goal.kind == 2
                      ? 0
                      : std::clamp((goal.x + 0.5 - (c.craft_x[k] / 32.0)) * 0.05, -0.3, 0.3);
        want_vy = lands(goal) ? 0.2 : 0.15;
        if (goal.kind == 2 && y == top) want_vy = 0;
    } else {
        const int cx = std::clamp(x, 0, kW - 1), cy = std::clamp(y, 0, kH - 1);
        const std::vector<int32_t>& d = distance_[k];
        int32_t here = d[size_t(cy * kW + cx)];
        if (here == kFar) {
            // Off the plan (against the rock or in the water): back to the
            // nearest place on it.
            int bx = cx, by = cy, bd = std::numeric_limits<int>::max();
            for (int dy = -kRejoin; dy <= kRejoin; ++dy)
                for (int dx = -kRejoin; dx <= kRejoin; ++dx) {
                    const int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                    // Keeps the closest planned cell by squared distance. Cells at kFar are no
                    // help, and if the whole square has none the search value stays at its
                    // maximum, which the next test reads as lost.
                    if (d[size_t(ny * kW + nx)] == kFar || dx * dx + dy * dy >= bd) continue;
                    bd = dx * dx + dy * dy;
                    bx = nx;
                    by = ny;
                }
            if (bd == std::numeric_limits<int>::max()) {
                // Lost (thrown or blown off the plan): climb into open air.
                out.up = vy > -0.4;
                return out;
            }
            const double ux = std::clamp((bx - cx) * 0.1, -0.4, 0.4);
            const double uy = std::clamp((by - cy) * 0.1, -0.4, 0.4);
            out.right = vx < ux - 0.03;
            out.left = vx > ux + 0.03;
            // There is no press of down here: the craft sinks by itself when up is released.
            out.up = vy > uy;
            return out;
        }
        // Progress means a new lowest cost on the map. After more than 160 frames without one, a
        // burst of 10 to 39 random frames shakes the craft loose, and the record restarts from the
        // present cost.
        if (here < best_[k]) {
            best_[k] = here;
            stuck_[k] = 0;
        } else if (++stuck_[k] > 160) {
            stuck_[k] = 0;
            best_[k] = here;
            burst_[k] = 10 + int(random_() % 30);
            burst_keys_[k] = {unit(random_) < 0.6, false, unit(random_) < 0.4, unit(random_) < 0.4};
        }
        int wx = cx, wy = cy;
        // Looks up to 12 cells down the map and aims at that point, which smooths the cell-by-cell
        // zigzag. The walk ends sooner at a seed, where no neighbour is cheaper.
        for (int step = 0; step < 12; ++step) {
            int bx = wx, by = wy;
            int32_t bd = d[size_t(wy * kW + wx)];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = wx + dx, ny = wy + dy;
                    if (nx < 0 || ny < 0 || nx >= kW || ny >= kH) continue;
                    if (d[size_t(ny * kW + nx)] < bd) {
                        bd = d[size_t(ny * kW + nx)];
                        bx = nx;
                        by = ny;
                    }
                }
            if (bx == wx && by == wy) break;
            wx = bx;
            wy = by;
        }
        const double ex = wx - cx, ey = wy - cy;
        // At least 1, so that a craft already on a seed gives a zero speed rather than a division
        // by zero.
        const double len = std::max(1.0, std::hypot(ex, ey));
        const double left = here / 10.0;  // pixels to go
        // Slows the craft near rock: clearance 3 halves the speed, 7 or more allows all of it, and
        // 0.35 is the floor so that it keeps moving through tight places.
        const double room = std::clamp((clear_[size_t(cy * kW + cx)] + 1) / 8.0, 0.35, 1.0);
        const double s = tuning_.speed * room;
        // Speed is capped at what can be braked over the distance left. With 10 pixels to go
        // sideways the limit is sqrt(2 * 0.0308 * 10), about 0.78, and a caution of 0.55 brings it
        // to about 0.43.
        want_vx = ex / len * std::min(s, std::sqrt(2 * kSide * left) * tuning_.caution);
        // A climb is braked by falling and a descent by lift, so the two directions have different
        // limits.
        want_vy = ey / len *
                  std::min(s, std::sqrt(2 * (ey < 0 ? kFall : kLift) * left) * tuning_.caution);
    }
    // A person lets a key be until the speed is well off: the band, wide
    // for a human pilot, is crossed before a key changes.
    const Controls& was = held_[k];
    const double band = tuning_.band;
    // The band gives the key a memory through held_. With a wanted speed of 0.5 and a band of 0.1,
    // right is pressed below 0.37 and then held until 0.6. Without the gap the key could flicker
    // from frame to frame.
    out.right = was.right ? vx < want_vx + band : vx < want_vx - 0.03 - band;
    out.left = !out.right && (was.left ? vx > want_vx - band : vx > want_vx + 0.03 + band);
    if (standing) out.left = out.right = false;
    out.up = was.up ? vy > want_vy - band : vy > want_vy + band;
    out.down = vy < want_vy - 0.5;
    if (standing && !(want_vy < 0 || !final_approach)) out.up = false;
    // A craft only sits on the water with no speed at all, which the water
    // gives it as it lifts the craft back up: so sink into it, where the
    // water is deep enough to take the craft in.
    if (goal.kind == 2 && final_approach && y >= top - 2 &&
        free_at(std::clamp(x, 0, kW - 1), std::clamp(top + 2, 0, kH - 1))) {
        // Overrides the speed control just above, which would otherwise brake the sinking with
        // lift.
        out.up = false;
        out.down = true;
    }
    return out;
}

// For each craft the order matters: note the bird, choose the goal, apply the reaction delay, plan
// if needed, then fly. Fly reads bird_ and distance_, so both must be up to date before it runs.
std::array<Controls, 2> Autopilot::steer(Program& p) {
    if (!field_known_) learn_field(p);
    std::array<Controls, 2> out{};
    const GameState& g = p.game;
    ++frame_;
    // Keys held while the crafts still stand would launch them blindly.
    if (g.fade_step > 0 && g.fade_level <= kCraftsStillUpTo) return out;
    // Each craft keeps clear of the goal the other one has: player 2's from
    // the last frame, player 1's from this one.
    Goal other = g.player_count > 1 ? chosen_[1] : Goal{};
    for (int craft = 0; craft < g.player_count; ++craft) {
        const size_t k = size_t(craft);
        const int hunting = bird_line(p, craft);
        if (hunting == kNoBird)
            bird_since_[k] = -1;
        else if (bird_since_[k] < 0)
            bird_since_[k] = frame_;
        // The bird is passed on once it has hunted for the reaction time. If it was first seen on
        // frame 100 with a reaction of 10, the dodge starts on frame 110.
        bird_[k] =
            hunting != kNoBird && frame_ - bird_since_[k] >= tuning_.reaction ? hunting : kNoBird;
        Goal goal = stopover(p, craft, choose(p, craft, other));
        if (goal.kind == acting_[k].kind && goal.platform == acting_[k].platform) {
            noticed_[k] = -1;
        } else {
            // The clock starts at the first frame a different goal is wanted and is not restarted
            // if the wish changes again. Until it runs out the old goal is flown; if the old goal
            // becomes the wanted one again, the clock is cleared.
            if (noticed_[k] < 0) noticed_[k] = frame_;
            if (frame_ - noticed_[k] < tuning_.reaction) {
                goal = acting_[k];
            } else {
                noticed_[k] = -1;
            }
        }
        acting_[k] = goal;
        chosen_[k] = goal;
        const Goal& had = planned_[k];
        // Keep the spot once chosen unless it moved a lot: replanning is costly.
        if (goal.kind == had.kind && goal.platform == had.platform &&
            std::abs(goal.x - had.x) < 6 && std::abs(goal.y - had.y) < 6) {
            // Copying the old spot makes the two goals compare equal below, so a shift of a few
            // pixels does not trigger a plan.
            goal.x = had.x;
            goal.y = had.y;
        }
        // A change of water level also calls for a plan, since floating rows and the dry limit
        // depend on it. The empty test guarantees that fly has a map to index whenever there is a
        // goal.
        if (goal.kind != 0 && (!(goal == had) || planned_water_[k] != g.water_y ||
                               distance_[k].empty() || frame_ - planned_at_[k] >= kReplan))
            plan(p, craft, goal);
        out[k] = fly(p, craft, goal);
        // Once out of the bird's line, stay out until it has flown past.
        if (const int line = bird_[k]; line != kNoBird) {
            const int y = g.crafts.craft_py[k];
            const double vy = g.crafts.craft_vy[k] / kUnitsPerPixel;
            // These two bands begin where the dodge in fly ends. Below the line, lift is allowed
            // only against a fall faster than 0.3; above it, the craft is kept rising gently.
            // Sideways keys are left as fly set them.
            if (y >= line + 13 && y < line + 20) {
                out[k].up = vy > 0.3;
            } else if (y <= line - 27 && y > line - 34) {
                out[k].down = false;
                out[k].up = vy > -0.1;
            }
        }
        // Saved after the bird correction, so next frame's key memory matches the keys actually
        // given.
        held_[k] = out[k];
        other = goal;
    }
    return out;
}

}  // namespace zog
