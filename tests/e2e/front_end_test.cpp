#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/run_zog.hpp"

namespace zog::e2e {
namespace {

constexpr uint8_t kMask = 0xA7;

// The table as its file holds it: each byte under the mask.
std::string table_file(const std::string& last_line) {
    std::string t =
        "FRED           20000\rBARNEY         10000\rWILMA           5000\r"
        "PEBBLES         2500\r" +
        last_line + "\r" + std::string(1, '\0') + "\xFF";
    for (char& c : t) c = char(uint8_t(c) ^ kMask);
    return t;
}

std::string screen_of(const Json& state) {
    return state["screen"].string().value_or("<none>");
}

// The five lines of the table as the state shows them.
std::vector<std::string> table_of(const Json& state) {
    std::vector<std::string> lines;
    const Json& t = state["high_scores"];
    for (size_t i = 0; i < t.size(); ++i) lines.push_back(t[i].string().value_or("<none>"));
    return lines;
}

// A new player's way through the program: Esc through the pictures and the
// title scene, a game from the menu with its opening scene and level intro,
// giving it up, the game over, a name in the table, the attract loop, Q.
TEST(FrontEnd, FromThePicturesThroughAGameAndTheTableToQuitting) {
    const ScratchDir dir("e2e-front-end");
    // A table whose last score is blank, so that even a score of 0 enters it.
    write_file(dir / "ZOG!.HI", table_file("KALKI               "));
    write_file(dir / "s.txt",
               "wait 60\n"
               "dump 1.json\n"
               "wait 40\n"
               "tap ESC\n"
               "wait 96\n"
               "dump 2.json\n"
               "wait 100\n"
               "tap ESC\n"
               "wait 196\n"
               "dump 3.json\n"
               "shot menu.png\n"
               "wait 100\n"
               "tap F1\n"
               "wait 96\n"
               "dump 4.json\n"
               "wait 100\n"
               "tap SPACE\n"
               "wait 196\n"
               "dump 5.json\n"
               "wait 100\n"
               "tap SPACE\n"
               "wait 196\n"
               "dump 6.json\n"
               "tap ESC\n"
               "wait 346\n"  // the level music fades out for 1.8 s first
               "dump 7.json\n"
               "tap SPACE\n"
               "wait 196\n"
               "dump 8.json\n"
               "wait 100\n"
               "type zoe 1\n"
               "tap ENTER\n"
               "wait 296\n"
               "dump 9.json\n"
               "tap SPACE\n"
               "wait 296\n"
               "dump 10.json\n"
               "tap Q\n"
               "wait 200\n"
               "dump 11.json\n");
    const RunResult r = run_zog(dir.path(), "--headless --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;

    const char* screens[] = {"opening_pictures", "title_sequence", "menu",      "game_intro",
                             "level_intro",      "game",           "game_over", "high_score_entry",
                             "high_scores",      "title_sequence"};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(screen_of(read_json(dir / (std::to_string(i + 1) + ".json"))), screens[i])
            << "step " << i + 1;
    EXPECT_FALSE(std::filesystem::exists(dir / "11.json"));  // Q had ended the program

    const std::vector<std::string> table = table_of(read_json(dir / "9.json"));
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[3], "PEBBLES         2500");
    EXPECT_EQ(table[4], "ZOE 1               ");
    EXPECT_EQ(read_file(dir / "ZOG!.HI"), table_file("ZOE 1               "));
    EXPECT_FALSE(std::filesystem::exists(dir / "ZOG!.NEW"));

    // The menu: its text in the font's colours, the code line below the water.
    const Picture menu = read_png(dir / "menu.png");
    ASSERT_EQ(menu.width, 320);
    EXPECT_NE(menu.at(24, 80), menu.at(2, 60));
}

TEST(FrontEnd, TheTableSurvivesARestartAndQuitsFromTheTableScreen) {
    const ScratchDir dir("e2e-front-end-restart");
    write_file(dir / "ZOG!.HI", table_file("ZOE 1         424242").substr(0, 107));
    write_file(dir / "s.txt",
               "wait 100\ntap ESC\nwait 196\ntap SPACE\nwait 196\ntap SPACE\nwait 196\n"
               "tap SPACE\nwait 396\ndump t.json\n");
    const RunResult r = run_zog(dir.path(), "--headless --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json t = read_json(dir / "t.json");
    EXPECT_EQ(screen_of(t), "high_scores");
    EXPECT_EQ(table_of(t).at(4), "ZOE 1         424242");
}

}  // namespace
}  // namespace zog::e2e

namespace zog::e2e {
namespace {

// Stick A flies player 1: its button goes on past the opening scene and the
// level intro, pushed up it lifts the craft; the demo of the run replays it.
TEST(FrontEnd, AGameFlownWithAStickReplaysFromItsDemo) {
    const ScratchDir dir("e2e-front-end-stick");
    write_file(dir / "s.txt",
               "wait 100\nstick A 0 0 1\nwait 4\nstick A 0 0\n"
               "wait 196\nstick A 0 0 2\nwait 4\nstick A 0 0\n"
               "wait 200\nstick A 0 -100\nwait 40\nstick A 0 0\nwait 20\n"
               "dump original.json\nwait 10\n");
    RunResult r =
        run_zog(dir.path(), "--headless --joysticks A --warp 1 --script s.txt --record d.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json original = read_json(dir / "original.json");
    EXPECT_EQ(screen_of(original), "game");
    EXPECT_EQ(original["control_device"][0].integer(), 0);
    EXPECT_EQ(original["craft"][0]["platform"].integer(), -1);  // in the air
    const std::string demo = read_file(dir / "d.demo");
    EXPECT_NE(demo.find(" stick A 500 0 0\n"), std::string::npos) << demo;

    write_file(dir / "replay.txt", "wait 564\ndump replay.json\n");
    // The demo connects the stick itself; the start level is the command line's.
    EXPECT_NE(demo.find("\n0 stick A 500 500 0\n"), std::string::npos) << demo;
    r = run_zog(dir.path(), "--headless --warp 1 --play d.demo --script replay.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read_file(dir / "replay.json"), read_file(dir / "original.json"));
}

}  // namespace
}  // namespace zog::e2e
