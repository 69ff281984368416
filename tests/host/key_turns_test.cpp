#include "host/key_turns.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(KeyTurns, AReleaseInTheTurnOfItsPressWaitsForTheNextTurn) {
    const Key a = 30, b = 48;
    KeyTurns turns;
    turns.begin_turn();
    EXPECT_TRUE(turns.may_pass(a, true));
    EXPECT_TRUE(turns.may_pass(b, false));  // down in an earlier turn
    EXPECT_FALSE(turns.may_pass(a, false));
    EXPECT_FALSE(turns.may_pass(a, false));  // still held back within the turn
    turns.begin_turn();
    EXPECT_TRUE(turns.may_pass(a, false));
    // A key held over turns, repeating, comes up at once.
    EXPECT_TRUE(turns.may_pass(b, true));
    turns.begin_turn();
    EXPECT_TRUE(turns.may_pass(b, true));
    EXPECT_TRUE(turns.may_pass(b, true));
    turns.begin_turn();
    EXPECT_TRUE(turns.may_pass(b, false));
}

}  // namespace
}  // namespace zog
