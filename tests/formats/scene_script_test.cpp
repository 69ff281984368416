#include "formats/scene_script.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zog {
namespace {

// A block with one scene (title) of one figure, written word by word.
struct Block {
    std::vector<uint8_t> bytes;
    void word(int v) {
        bytes.push_back(uint8_t(v));
        bytes.push_back(uint8_t(uint16_t(v) >> 8));
    }
    void step(int sprite, int dx, int dy) {
        word(sprite);
        bytes.push_back(uint8_t(int8_t(dx)));
        bytes.push_back(uint8_t(int8_t(dy)));
    }
    explicit Block(int speed) {
        for (int i = 0; i < 4; ++i) word(8);  // every scene: the list at 8
        word(12);
        word(0xFFFF);
        word(10);  // x, y, speed, handler
        word(20);
        word(speed);
        word(0);
    }
};

// The sprites a figure shows frame by frame, and its finished flag at the end.
std::vector<int> frames(const Block& b, int n, Actor* out = nullptr) {
    const SceneScripts s(b.bytes);
    std::array<uint16_t, kMaxActors> refs{};
    EXPECT_EQ(s.actors(SceneId::title, refs), 1u);
    Actor a = start_actor(s, refs[0]);
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        advance_actor(s, a);
        shown.push_back(a.sprite);
    }
    if (out) *out = a;
    return shown;
}

TEST(SceneScript, ASpeedOfTwoStepsEverySecondFrame) {
    Block b(2);
    b.step(5, 8, -16);
    b.step(6, 8, 0);
    b.step(7, 0, 0);
    b.word(0x8000);
    Actor a;
    EXPECT_EQ(frames(b, 6, &a), (std::vector<int>{5, 5, 6, 6, 7, 7}));
    EXPECT_EQ(a.fine_x, 10 * 32 + 4 * 16);
    EXPECT_EQ(a.fine_y, 20 * 32 - 4 * 16);
    EXPECT_EQ(a.finished, 0);
}

TEST(SceneScript, ALoopOfMinusThreeShowsItsStepThreeTimes) {
    Block b(1);
    b.step(1, 0, 0);
    b.word(-3);
    b.step(2, 8, 0);
    b.word(0x8000);
    b.step(3, 0, 0);
    b.word(0x8000);
    Actor a;
    EXPECT_EQ(frames(b, 7, &a), (std::vector<int>{1, 2, 2, 2, 3, 3, 3}));
    EXPECT_EQ(a.fine_x, 10 * 32 + 3 * 32);
    EXPECT_EQ(a.finished, -1);  // the end word: the last picture stays
}

TEST(SceneScript, TheEndWordIsReadAgainAndReadingNeverLeavesTheBlock) {
    Block b(1);
    b.step(4, 0, 0);
    b.word(-2);  // a loop whose end is missing: the block's end ends it
    Actor a;
    EXPECT_EQ(frames(b, 4, &a), (std::vector<int>{4, 4, 4, 4}));
    EXPECT_EQ(a.finished, -1);

    const std::vector<uint8_t> tiny = {0x40, 0x00};
    const SceneScripts s(tiny);
    std::array<uint16_t, kMaxActors> refs{};
    EXPECT_EQ(s.actors(SceneId::finale, refs), 0u);
    EXPECT_EQ(s.word(1000), kLoopEnd);
}

}  // namespace
}  // namespace zog
