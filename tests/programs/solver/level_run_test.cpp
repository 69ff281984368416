#include "programs/solver/level_run.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

constexpr uint64_t kLimit = 6000;

// A run taken up again at a point kept from another run goes on exactly as the
// same input replayed from the level's start: a flight through a person's hands
// on from where the flight of the first part stopped, and a jittered replay
// taken up where the replay of the first part was kept.
TEST(Branch, RunsTakenUpAgainEndAsReplaysFromTheStart) {
    const Branch start = level_start(1, 1, 1);
    ASSERT_TRUE(start.machine);
    const HumanLimits limits;
    Tuning slow;
    slow.speed = 0.6;
    slow.band = 0.3;
    slow.reaction = limits.reaction;
    Branch part;
    const RunResult first = fly_on(start, slow, kLimit, &limits, &part);
    ASSERT_TRUE(first.checkpoint);
    ASSERT_TRUE(part.machine);
    EXPECT_GE(part.progress.platform[0], 0) << "a part ends with the craft standing";
    const RunResult rest = fly_level(part, slow, kLimit, &limits);
    ASSERT_TRUE(rest.won);
    EXPECT_EQ(beyond_limits(rest.demo, start.start, limits), "");

    const RunResult again = replay_demo(rest.demo, kLimit);
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.frames, rest.frames);
    EXPECT_EQ(again.score, rest.score);
    EXPECT_EQ(again.start, start.start);

    const Demo shaken = jittered(rest.demo, start.start, 2, 5);
    const PitTime keep_at = part.demo.end - 2 * frame_start(1) - 1;
    Branch kept;
    replay_from(start, jittered(cut(first.demo, part.demo.end), start.start, 2, 5), kLimit, &kept,
                keep_at);
    ASSERT_TRUE(kept.machine);
    EXPECT_LE(kept.demo.end, keep_at);
    const RunResult taken_up = replay_from(kept, shaken, kLimit);
    const RunResult whole = replay_demo(shaken, kLimit);
    EXPECT_EQ(taken_up.won, whole.won);
    EXPECT_EQ(taken_up.frames, whole.frames);
    EXPECT_EQ(taken_up.score, whole.score);
    EXPECT_EQ(taken_up.progress, whole.progress);
}

}  // namespace
}  // namespace zog
