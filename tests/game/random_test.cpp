#include "game/random.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "program_fixture.hpp"

namespace zog {
namespace {

std::vector<uint16_t> draws(Program& p, std::initializer_list<uint16_t> ranges) {
    std::vector<uint16_t> out;
    for (const uint16_t n : ranges) out.push_back(random_below(p, n));
    return out;
}

// The first draw by hand, from the start state 7F03 8134 48BC 2347 with n = 320:
// t = 0140 + 7F03 = 8043; w1 = 8134 + 8043 = 1:0177; w2 = 48BC + 0177 + 1 = 4A34;
// w3 = 2347 + 4A34 = 6D7B; w0 = 8043 + 6D7B = EDBE; EDBE * 320 >> 16 = 297.
TEST(Random, DrawsFromTheStartStateWithItsCarries) {
    TestMachine m;
    EXPECT_EQ(random_below(m.p(), 320), 297);
    EXPECT_EQ(m.p().game.random_state, (std::array<uint16_t, 4>{0xEDBE, 0x0177, 0x4A34, 0x6D7B}));
    // n = 0 gives 0 and still moves the state on.
    EXPECT_EQ(random_below(m.p(), 0), 0);
    EXPECT_EQ(m.p().game.random_state, (std::array<uint16_t, 4>{0x94A3, 0xEF35, 0x3969, 0xA6E5}));
    EXPECT_EQ(draws(m.p(), {1000, 65535, 2}), (std::vector<uint16_t>{2, 45614, 1}));
}

TEST(Random, SeedingSetsOnlyTheHighByteOfTheFirstWord) {
    TestMachine m;
    seed_random(m.p(), 59);
    EXPECT_EQ(m.p().game.random_state, (std::array<uint16_t, 4>{0x3B03, 0x8134, 0x48BC, 0x2347}));
    EXPECT_EQ(draws(m.p(), {320, 0, 1000, 65535, 2}),
              (std::vector<uint16_t>{127, 0, 96, 30241, 0}));
}

TEST(Random, EqualSeedsGiveEqualSequencesAndTheRangesAskedForChangeThem) {
    TestMachine a, b, c, d;
    for (TestMachine* m : {&a, &b, &d}) seed_random(m->p(), 17);
    seed_random(c.p(), 18);
    const auto ranges = {320, 400, 0, 7, 511, 320, 330, 65535};
    std::vector<uint16_t> first, second, other;
    for (const int n : ranges) {
        first.push_back(random_below(a.p(), uint16_t(n)));
        second.push_back(random_below(b.p(), uint16_t(n)));
        other.push_back(random_below(c.p(), uint16_t(n)));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // The same seed with another first range: the state, and so what follows, differ.
    random_below(d.p(), 321);
    for (size_t i = 1; i < first.size(); ++i) random_below(d.p(), uint16_t(ranges.begin()[i]));
    EXPECT_NE(d.p().game.random_state, a.p().game.random_state);
}

}  // namespace
}  // namespace zog
