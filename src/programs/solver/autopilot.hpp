#pragma once
// The autopilot: flies each craft to the passenger that waits (or floats) and
// then to its destination, along a path through the cave's open air, slowly
// where the rock is near. Its tuning and a little noise make every try a
// different flight; the search keeps the best that finishes the level.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace zog {

struct Program;

// The control keys one craft holds in a frame.
struct Controls {
    bool up = false, down = false, left = false, right = false, fire = false;
};

struct Tuning {
    double speed = 1.2;     // top speed in open air, pixels per frame
    double caution = 0.55;  // share of the braking distance that is used
    int margin = 2;         // pixels kept from the rock when planning
    double noise = 0.0;     // chance per frame to start a burst of random keys
    int hungry = 10000;     // energy below which the craft goes for food
    // Plan round the boxes where the craft would knock a passenger off; and
    // how far from a passenger in the water the craft may float.
    bool keep_off = true;
    int swim_reach = 48;
    // Frames before the pilot acts on something new (another goal, a bird
    // that hunts it): 0 for a machine's reflexes.
    int reaction = 0;
    double band = 0;  // speed error, pixels per frame, let be before a key changes
    int berth = 17;   // pixels kept from passengers where the craft lands, when it can
    // The longest flight, in pixels, before the craft lands on a platform on the
    // way (0: straight to the goal). A landed craft has no speed left, so a timing
    // error on one hop does not carry into the next.
    int hop = 0;
    uint32_t seed = 1;
};

class Autopilot {
  public:
    explicit Autopilot(const Tuning& tuning);
    // The keys of both crafts for the coming frame.
    std::array<Controls, 2> steer(Program& p);

  private:
    static constexpr int kW = 290, kH = 173;  // craft top-left positions 0..289, 0..172
    struct Goal {
        // 0 none, 1 land on a platform, 2 sit on the water, 3 hover and drop
        // the stone, 4 drop the stone at once, 5 land on a platform at exactly x
        int kind = 0;
        int platform = -1;
        int x = 0, y = 0;  // craft top-left to stand, float or hover at
        bool operator==(const Goal&) const = default;
    };
    void learn_field(Program& p);
    Goal choose(Program& p, int craft, const Goal& other);
    // A platform to wait on, out of the way of the other craft's goal.
    Goal park(Program& p, int craft, const Goal& other) const;
    // A platform on the way to `goal` to land on first, when the goal is further
    // than a hop; else the goal.
    Goal stopover(Program& p, int craft, const Goal& goal) const;
    Controls fly(Program& p, int craft, const Goal& goal);
    void plan(Program& p, int craft, const Goal& goal);
    int landing_x(Program& p, int platform, int centre) const;
    // The row of the bird that hunts this craft, else kNoBird.
    static constexpr int kNoBird = -1000;
    int bird_line(Program& p, int craft) const;
    // A passenger stands so near the standing craft that a take-off would hit it.
    bool passenger_beside(Program& p, int craft) const;
    // Where to go for the stone and food, when the craft needs it.
    bool for_stone(Program& p, int craft, Goal& goal) const;
    // The craft's left edge nearest to x at which it can float on the water.
    int float_x(int water_y, int x) const;
    bool free_at(int x, int y) const {
        return x >= 0 && y >= 0 && x < kW && y < kH && clear_[size_t(y * kW + x)] > 0;
    }

    Tuning tuning_;
    std::mt19937 random_;
    bool field_known_ = false;
    std::vector<uint8_t> clear_;  // pixels from the craft's probe to the nearest rock, capped
    std::array<std::vector<int32_t>, 2> distance_;
    std::array<Goal, 2> planned_{};
    std::array<Goal, 2> chosen_{};
    std::array<int16_t, 2> planned_water_{};
    // Passengers move: the plan is made again after kReplan frames.
    static constexpr int kReplan = 32;
    int frame_ = 0;
    std::array<int, 2> planned_at_{};
    std::array<int, 2> burst_{};
    std::array<Controls, 2> burst_keys_{};
    std::array<int, 2> best_{};
    std::array<int, 2> stuck_{};
    // Frames the craft has stood; after kPatience it takes off whoever is near.
    static constexpr int kPatience = 400;
    std::array<int, 2> grounded_{};
    // The goal acted on, and since when a different one is wanted (-1: none).
    std::array<Goal, 2> acting_{};
    std::array<int, 2> noticed_{-1, -1};
    // The hunting bird's row once the pilot has taken it in, and since when it hunts.
    std::array<int, 2> bird_{kNoBird, kNoBird};
    std::array<int, 2> bird_since_{-1, -1};
    std::array<Controls, 2> held_{};  // the keys given last frame
};

}  // namespace zog
