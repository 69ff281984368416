#include "host/command_line.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(CommandLine, AcceptsTheTwoFormsAndRefusesMixtures) {
    std::string error;
    auto c = parse_command_line({"--headless", "--script", "s.txt", "--frames", "70", "--seed",
                                 "59", "--audio", "a.wav", "--record", "r.demo"},
                                error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->frames, 70u);
    EXPECT_EQ(*c->seed, 59);
    c = parse_command_line({"--fullscreen", "--scale", "3", "--nosound", "--play", "p.demo"},
                           error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->scale, 3);

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& k :
         {Case{{"--seed", "3"}, "--script, --frames, --seed and --audio need --headless"},
          Case{{"--headless", "--seed", "60"}, "--seed must be 0..59"},
          Case{{"--headless", "--frames"}, "--frames needs a number of frames"},
          Case{{"--headless", "--fullscreen"},
               "--fullscreen, --scale and --nosound are for the window, not "
               "--headless"},
          Case{{"--scale", "0"}, "--scale must be 1..16"},
          Case{{"--bogus"}, "unknown option --bogus"}}) {
        EXPECT_FALSE(parse_command_line(k.args, error));
        EXPECT_EQ(error, k.message);
    }
}

TEST(CommandLine, StartsAGameAtALevelWithPlayersAndDifficultyInBothForms) {
    std::string error;
    auto c = parse_command_line(
        {"--headless", "--warp", "3", "--players", "2", "--difficulty", "hard"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(*c->warp, 3);
    EXPECT_EQ(*c->players, 2);
    EXPECT_EQ(*c->difficulty, 2);
    c = parse_command_line({"--warp", "81", "--difficulty", "0"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(*c->warp, 81);
    EXPECT_FALSE(c->players);
    EXPECT_EQ(*c->difficulty, 0);
    c = parse_command_line({"--difficulty", "easy"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(*c->difficulty, 0);
    EXPECT_FALSE(c->warp);
    EXPECT_EQ(c->joysticks, (std::array<bool, 2>{false, false}));
    c = parse_command_line({"--headless", "--joysticks", "B"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->joysticks, (std::array<bool, 2>{false, true}));

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& k :
         {Case{{"--warp", "0"}, "--warp must be a level number, 1..81"},
          Case{{"--warp", "82"}, "--warp must be a level number, 1..81"},
          Case{{"--warp"}, "--warp needs a level number"},
          Case{{"--players", "3"}, "--players must be 1 or 2"},
          Case{{"--difficulty", "3"}, "--difficulty must be easy, medium, hard or 0..2"},
          Case{{"--difficulty", "Hard"}, "--difficulty must be easy, medium, hard or 0..2"},
          Case{{"--joysticks", "C"}, "--joysticks must be A, B or AB"},
          Case{{"--joysticks", "BA"}, "--joysticks must be A, B or AB"}}) {
        EXPECT_FALSE(parse_command_line(k.args, error));
        EXPECT_EQ(error, k.message);
    }
}

}  // namespace
}  // namespace zog
