#include "programs/solver/human_limits.hpp"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace zog {
namespace {

std::array<bool, 5> keys(const Controls& c) {
    return {c.up, c.down, c.left, c.right, c.fire};
}

// A pilot that changes its mind on every key every frame gets no more out of
// the hands than a person: changes only at a look, each key held 4 frames, at
// most 12 changes in any second; and a steady wish is met.
TEST(HumanHands, KeepTheLimitsWhateverThePilotWants) {
    const HumanLimits limits;
    HumanHands hands(limits, 7);
    std::array<bool, 5> held{};
    std::array<int64_t, 5> moved{-100, -100, -100, -100, -100};
    std::deque<int64_t> changes;
    for (int64_t f = 0; f < 2000; ++f) {
        const bool flip = f % 2 == 0;
        const Controls wish = f < 1800 ? Controls{flip, !flip, flip, !flip, flip}
                                       : Controls{true, false, true, false, false};
        const std::array<bool, 5> now = keys(hands.press(uint64_t(f), wish));
        for (size_t k = 0; k < 5; ++k) {
            if (now[k] == held[k]) continue;
            EXPECT_GE(f - moved[k], limits.hold) << "key " << k << " at frame " << f;
            moved[k] = f;
            held[k] = now[k];
            changes.push_back(f);
        }
        while (!changes.empty() && changes.front() + kFramesPerSecond <= f) changes.pop_front();
        EXPECT_LE(changes.size(), size_t(limits.changes_per_second)) << "at frame " << f;
    }
    EXPECT_EQ(held, (std::array<bool, 5>{true, false, true, false, false}));
}

// Each event of play moves by at most the jitter, the screens' keys before
// play stay where they were, and a key's presses and releases keep their order.
TEST(Jittered, MovesEventsOfPlayWithinTheJitterKeepingEachKeysOrder) {
    const PitTime frame = PitTime(kPitHz / kFramesPerSecond);
    const PitTime start = 1000 * frame;
    Demo d;
    for (int i = 0; i < 400; ++i)
        d.events.push_back(InputEvent{start + PitTime(i) * frame, Key(i % 3), i / 3 % 2 == 0});
    d.events.insert(d.events.begin(), InputEvent{10 * frame, Key(57), true});
    d.end = start + 1000 * frame;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        const Demo j = jittered(d, start, 2, seed);
        ASSERT_EQ(j.events.size(), d.events.size());
        EXPECT_EQ(j.events.front().time, 10 * frame);
        std::map<int, std::vector<InputEvent>> by_key;
        for (size_t i = 1; i < j.events.size(); ++i) {
            EXPECT_LE(j.events[i - 1].time, j.events[i].time);
            by_key[int(j.events[i].key)].push_back(j.events[i]);
        }
        std::map<int, std::vector<InputEvent>> was;
        for (size_t i = 1; i < d.events.size(); ++i)
            was[int(d.events[i].key)].push_back(d.events[i]);
        bool any_moved = false;
        for (auto& [key, events] : by_key) {
            ASSERT_EQ(events.size(), was[key].size());
            for (size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].down, was[key][i].down);
                const int64_t by = int64_t(events[i].time) - int64_t(was[key][i].time);
                EXPECT_LE(std::abs(by), int64_t(2 * frame + 2));
                any_moved = any_moved || by != 0;
            }
        }
        EXPECT_TRUE(any_moved);
    }
}

}  // namespace
}  // namespace zog

namespace zog {
namespace {

// A demo's play is checked for what no hands do; the screens' keys before
// play and the keys of no craft are not looked at.
TEST(BeyondLimits, FindsShortTapsAndBusySeconds) {
    const PitTime start = frame_start(1000);
    const Key up = *key_by_name("UP"), left = *key_by_name("LEFT"), w = *key_by_name("W"),
              space = *key_by_name("SPACE");
    const auto demo = [&](std::vector<std::tuple<uint64_t, Key, bool>> events) {
        Demo d;
        d.events.push_back({frame_start(10), space, true});
        d.events.push_back({frame_start(11), space, false});
        for (const auto& [f, k, down] : events)
            d.events.push_back({frame_start(1000 + f), k, down});
        return d;
    };
    const HumanLimits limits;
    EXPECT_EQ(beyond_limits(demo({{0, up, true},
                                  {4, up, false},
                                  {4, left, true},
                                  {9, left, false},
                                  {9, space, true},
                                  {10, space, false}}),
                            start, limits),
              "");
    EXPECT_EQ(beyond_limits(demo({{0, up, true}, {3, up, false}}), start, limits),
              "UP changed 3 frames after its last change at frame 3");
    std::vector<std::tuple<uint64_t, Key, bool>> busy, two_players;
    for (uint64_t i = 0; i < 13; ++i) {
        busy.emplace_back(5 * i, up, i % 2 == 0);
        two_players.emplace_back(5 * i, i % 2 == 0 ? up : w, i % 4 < 2);
    }
    EXPECT_EQ(beyond_limits(demo(busy), start, limits),
              "player 1 changed keys 13 times within a second at frame 60");
    EXPECT_EQ(beyond_limits(demo(two_players), start, limits), "");
}

}  // namespace
}  // namespace zog
