/*
 * Checks parse_command_line, which turns the program's words into an options object, or fails and
 * leaves a message in error. The first test takes lines for headless runs, for the window and for
 * submitting a demo, then a table of refused lines with their exact messages. The second covers
 * the options that are handed on to the game unjudged, and the choice of joysticks. Within a test
 * the calls share one error string, so it is compared only after a refused line.
 */
#include "host/command_line.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(CommandLine, AcceptsTheTwoFormsAndRefusesMixtures) {
    std::string error;
    auto c = parse_command_line(
        {"--headless", "--script", "s.txt", "--frames", "70", "--seed", "59", "--audio", "a.wav",
         "--audio-chip", "c.wav", "--volume", "0", "--record", "r.demo"},
        error);
    // The result may be empty, so this has to stop the test before c is dereferenced.
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->audio, "a.wav");
    EXPECT_EQ(c->audio_chip, "c.wav");
    // Zero is a volume that was given. That differs from an empty field, which the next line
    // parsed is expected to leave.
    EXPECT_EQ(c->volume, 0);
    EXPECT_EQ(c->frames, 70u);
    EXPECT_EQ(*c->seed, 59);
    c = parse_command_line({"--fullscreen", "--scale", "3", "--nosound", "--play", "p.demo"},
                           error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->scale, 3);
    EXPECT_FALSE(c->volume);  // the window's last, or the default
    // A saved state is accepted while no demo is played or recorded. The table below refuses
    // --state beside --play or --record.
    c = parse_command_line({"--state", "s.state", "--headless"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->state, "s.state");
    c = parse_command_line({"--desktop", "--shot-scale", "window"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->desktop);
    // The word "window" is kept as a marker in the same field that otherwise holds a number from 1
    // to 16.
    EXPECT_EQ(c->shot_scale, kShotScaleWindow);
    // A numeric shot scale is fine without a window; only the word "window" is refused beside
    // --headless.
    c = parse_command_line({"--headless", "--home", "h", "--shot-scale", "2"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->home, "h");
    EXPECT_EQ(c->shot_scale, 2);
    c = parse_command_line({"--submit", "r.demo", "--board", "http://b:8071/", "--name", "ZOE"},
                           error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->submit, "r.demo");
    EXPECT_EQ(c->board, "http://b:8071/");
    EXPECT_EQ(c->name, "ZOE");

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Some cases lie just outside a range, such as 101 for the volume, 60 for the seed and 0 and
    // 17 for the shot scale. Others lack a value or mix options: seed 3 is within its range but
    // fails for want of --headless, and --name does not make up for a missing --submit.
    for (const Case& k :
         {Case{{"--seed", "3"},
               "--script, --frames, --seed, --audio and --audio-chip need --headless"},
          Case{{"--audio-chip", "c.wav"},
               "--script, --frames, --seed, --audio and --audio-chip need --headless"},
          Case{{"--volume", "101"}, "--volume must be 0..100"},
          Case{{"--volume", "-1"}, "--volume must be 0..100"},
          Case{{"--volume"}, "--volume needs 0..100"},
          Case{{"--headless", "--seed", "60"}, "--seed must be 0..59"},
          Case{{"--headless", "--frames"}, "--frames needs a number of frames"},
          Case{{"--headless", "--fullscreen"},
               "--fullscreen, --scale, --nosound and --shot-scale window are for the window, not "
               "--headless"},
          Case{{"--headless", "--shot-scale", "window"},
               "--fullscreen, --scale, --nosound and --shot-scale window are for the window, not "
               "--headless"},
          Case{{"--shot-scale", "0"}, "--shot-scale must be 1..16 or window"},
          Case{{"--shot-scale", "17"}, "--shot-scale must be 1..16 or window"},
          Case{{"--home", ""}, "--home needs a folder"},
          Case{{"--home", "h", "--desktop"},
               "--home and --desktop both name the folder for the table"},
          Case{{"--scale", "0"}, "--scale must be 1..16"},
          Case{{"--submit", "r.demo"},
               "--submit DEMO and --board URL go together, and --name with them"},
          Case{{"--board", "http://b/", "--name", "ZOE"},
               "--submit DEMO and --board URL go together, and --name with them"},
          Case{{"--submit", "r.demo", "--board"}, "--board needs a URL"},
          Case{{"--state", "s.state", "--play", "p.demo"},
               "--state: a demo plays and records from power-on, not from a saved state"},
          Case{{"--record", "r.demo", "--state", "s.state"},
               "--state: a demo plays and records from power-on, not from a saved state"},
          Case{{"--state"}, "--state needs a file name"},
          Case{{"--bogus"}, "unknown option --bogus"}}) {
        EXPECT_FALSE(parse_command_line(k.args, error));
        // The string still holds the message of the case before, so a refusal that wrote nothing
        // would show wherever two neighbours expect different texts.
        EXPECT_EQ(error, k.message);
    }
}

TEST(CommandLine, HandsTheGameItsOptionsAsWrittenAndWantsEveryValue) {
    std::string error;
    // --warp is given twice and both stay in the list, in the order written: entry 0 has the value
    // 3 and entry 3 the value 5. The parser does not choose between them.
    auto c = parse_command_line(
        {"--headless", "--warp", "3", "--players", "x", "--difficulty", "hard", "--warp", "5"},
        error);
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->game.size(), 4u);
    EXPECT_EQ(c->game[0].name, "--warp");
    EXPECT_EQ(c->game[0].value, "3");
    EXPECT_EQ(c->game[1].value, "x");  // the game judges its own values
    EXPECT_EQ(c->game[3].value, "5");
    // Index 0 is joystick A and index 1 is B; without the option both are off.
    EXPECT_EQ(c->joysticks, (std::array<bool, 2>{false, false}));
    c = parse_command_line({"--headless", "--joysticks", "B"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->joysticks, (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(c->game.empty());

    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // An empty word counts as no value, so it gets the "needs" message. For --joysticks a missing
    // value and a wrong one have different messages, and BA is wrong because the letters have a
    // fixed order.
    for (const Case& k : {Case{{"--warp"}, "--warp needs a value"},
                          Case{{"--headless", "--script", ""}, "--script needs a file name"},
                          Case{{"--headless", "--audio", ""}, "--audio needs a file name"},
                          Case{{"--play", ""}, "--play needs a file name"},
                          Case{{"--record", ""}, "--record needs a file name"},
                          Case{{"--difficulty", ""}, "--difficulty needs a value"},
                          Case{{"--joysticks"}, "--joysticks needs A, B or AB"},
                          Case{{"--joysticks", "C"}, "--joysticks must be A, B or AB"},
                          Case{{"--joysticks", "BA"}, "--joysticks must be A, B or AB"}}) {
        EXPECT_FALSE(parse_command_line(k.args, error));
        EXPECT_EQ(error, k.message);
    }
}

}  // namespace
}  // namespace zog
