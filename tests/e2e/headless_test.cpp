/*
 * Drives the program without a window through scripts of keys and waits, and checks the pictures
 * and JSON states it leaves, its exit status and its messages. INTO_THE_LEVEL brings a script from
 * the program's start into a level, and the waits after it are counted in frames. The exact
 * numbers expected here rest on runs being repeatable: the same script, or a demo recorded from
 * it, must give the same bytes. A change in the game's timing or flight therefore shows up as
 * changed numbers.
 */
#include <gtest/gtest.h>

#include "e2e/run_zog.hpp"

namespace zog::e2e {
namespace {

// The picture and the state are taken before ESC, so giving up the game does not touch them.
const char* kScript = "# into the first level, then give the game up\n" INTO_THE_LEVEL
                      "wait 479\n"
                      "shot a.png\n"
                      "dump a.json\n"
                      "tap ESC\n"
                      "wait 100\n";

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A missing or wrongly typed value becomes a number no test expects, so it fails as a plain
// mismatch.
int64_t number(const Json& j) {
    return j.integer().value_or(-99999);
}
std::string text(const Json& j) {
    return j.string().value_or("<none>");
}

// Pixels of the box (x, y, w, h) that differ between two pictures.
int differing(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
    // Each comparison adds 0 or 1. The box must lie inside both pictures.
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

TEST(Headless, SameScriptGivesIdenticalPictureAndState) {
    // Two folders, so that neither run can find or overwrite the other's files.
    ScratchDir one("e2e-one"), two("e2e-two");
    for (const ScratchDir* dir : {&one, &two}) {
        write_file(*dir / "s.txt", kScript);
        RunResult r = run_zog(dir->path(), "--headless --warp 1 --script s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(read_file(one / "a.png"), read_file(two / "a.png"));
    EXPECT_EQ(read_file(one / "a.json"), read_file(two / "a.json"));

    Picture pic = read_png(one / "a.png");
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 200);
    // The status bar's frame is drawn in rows 193..199; the energy bar is full.
    EXPECT_NE(pic.at(100, 195), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(pic.at(70, 196), pic.at(90, 196));

    const Json state = read_json(one / "a.json");
    // Counted from the program's start: 479 frames are the script's last wait, and the other 304
    // went on getting into the level.
    EXPECT_EQ(number(state["frame"]), 783);
    EXPECT_EQ(text(state["screen"]), "game");
    EXPECT_EQ(number(state["level_index"]), 0);
    EXPECT_EQ(number(state["lives"]), 3);
    EXPECT_TRUE(state["shown_page"].integer().has_value());
}

// The first level: the craft lands on the stone slab (platform 0) at the
// start, takes off up and to the right, and comes down on the log (platform 1).
TEST(Headless, FliesTheFirstLevelFromOnePlatformToTheOther) {
    ScratchDir dir("e2e-flight");
    // UP and RIGHT are held together for 44 frames, and the 150 after them let the craft come down
    // and settle. The waits fit this one flight: held longer or shorter, the craft would come down
    // elsewhere.
    write_file(dir / "s.txt", INTO_THE_LEVEL
               "wait 229\n"
               "shot standing.png\n"
               "dump standing.json\n"
               "press UP\n"
               "press RIGHT\n"
               "wait 44\n"
               "release UP\n"
               "release RIGHT\n"
               "wait 150\n"
               "shot landed.png\n"
               "dump landed.json\n");
    RunResult r = run_zog(dir.path(), "--headless --warp 1 --difficulty hard --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;

    const Json standing = read_json(dir / "standing.json");
    const Json landed = read_json(dir / "landed.json");
    EXPECT_EQ(text(standing["screen"]), "game");
    EXPECT_EQ(number(standing["craft"][0]["platform"]), 0);
    EXPECT_EQ(number(standing["craft"][0]["px"]), 48);
    EXPECT_EQ(number(standing["craft"][0]["py"]), 112);
    EXPECT_EQ(number(landed["craft"][0]["platform"]), 1);
    EXPECT_EQ(number(landed["craft"][0]["py"]), 64);
    EXPECT_EQ(number(landed["craft"][0]["vy"]), 0);
    EXPECT_EQ(number(landed["fade_step"]), 2);  // no crash
    EXPECT_EQ(number(landed["lives"]), 3);
    EXPECT_EQ(number(landed["difficulty"]), 2);

    // The craft's picture has left the slab and stands on the log.
    const Picture before = read_png(dir / "standing.png");
    const Picture after = read_png(dir / "landed.png");
    // The boxes start at the craft's own position, (48, 112) before the flight and row 64 after
    // it. Of the 31 * 20 = 620 pixels in each, more than 150 must have changed.
    EXPECT_GT(differing(before, after, 48, 112, 31, 20), 150);
    EXPECT_GT(differing(before, after, 219, 64, 31, 20), 150);
    // No pixel may differ here, which rules out that the whole picture changed, for instance in
    // its colours.
    EXPECT_EQ(differing(before, after, 120, 120, 60, 40), 0);  // the cave between
}

TEST(Headless, WarpStartsAtTheLevelOfTheModeAndGivingUpShowsTheGameOver) {
    ScratchDir dir("e2e-warp");
    // Three dumps: in play, 10 frames after ESC while the ending still runs, and once the game
    // over screen is up.
    write_file(dir / "s.txt", INTO_THE_LEVEL
               "wait 100\n"
               "dump warp.json\n"
               "tap ESC\n"
               "wait 10\n"
               "dump ending.json\n"
               "wait 250\n"  // the level music fades out for 1.8 s first
               "dump after.json\n");
    RunResult r =
        run_zog(dir.path(), "--headless --warp 3 --players 2 --difficulty easy --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const Json warp = read_json(dir / "warp.json");
    // --warp counts levels from 1 and level_index from 0, so 3 becomes 2.
    EXPECT_EQ(number(warp["level_index"]), 2);
    EXPECT_EQ(number(warp["player_count"]), 2);
    EXPECT_EQ(number(warp["difficulty"]), 0);
    EXPECT_EQ(text(warp["code_buffer"]), "BOURE               ");
    const Json ending = read_json(dir / "ending.json");
    EXPECT_EQ(number(ending["lives"]), 0);
    // In steady play the step is 2, as the flight test sees; the negative value shows the fade out
    // under way, with the lives already at 0.
    EXPECT_EQ(number(ending["fade_step"]), -2);
    EXPECT_EQ(text(read_json(dir / "after.json")["screen"]), "game_over");

    r = run_zog(dir.path(), "--headless --warp 80");
    EXPECT_EQ(r.status, 2);
    // Just the start of the message is compared, so the test does not depend on how many levels
    // the set has.
    EXPECT_TRUE(has(r.output, "zog: --warp 80: the level set has levels 1..")) << r.output;
}

TEST(Headless, TheLanguageIsCzechUnlessEnglishIsAskedFor) {
    ScratchDir dir("e2e-language");
    write_file(dir / "s.txt", "wait 10\ndump a.json\nquit\n");
    // The first pair passes no option and so tests the default.
    for (const auto& [args, language] : {std::pair{"", "cs"}, {"--language en ", "en"}}) {
        const RunResult r =
            run_zog(dir.path(), std::string("--headless ") + args + "--script s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(text(read_json(dir / "a.json")["language"]), language);
    }
    const RunResult r = run_zog(dir.path(), "--headless --language de");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.output, "zog: --language must be cs or en")) << r.output;
}

TEST(Headless, BadScriptLineIsNamedAndNothingRuns) {
    ScratchDir dir("e2e-bad");
    // The first two lines are good, so a missing x.png shows that the whole script is checked
    // before its first line runs.
    write_file(dir / "s.txt", "wait 2\nshot x.png\npress NOSUCHKEY\n");
    RunResult r = run_zog(dir.path(), "--headless --script s.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "zog: s.txt:3: unknown key NOSUCHKEY\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

    r = run_zog(dir.path(), "--headless --frames");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--frames needs a number of frames"), std::string::npos);
}

TEST(Headless, FrameCountEndsTheRunAndARecordedDemoReplaysIt) {
    ScratchDir dir("e2e-demo");
    write_file(dir / "s.txt",
               "wait 200\npress UP\nwait 30\nrelease UP\nwait 200\ntap ESC\nwait 6\n"
               "dump original.json\nwait 20\n");
    // The seed goes into the demo's header, so the replay below needs no --seed.
    RunResult r = run_zog(dir.path(), "--headless --seed 7 --script s.txt --record d.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string demo = read_file(dir / "d.demo");
    // rfind from position 0 can match at the very start alone, which makes this a test of the
    // prefix.
    EXPECT_EQ(demo.rfind("zog-demo 1\n", 0), 0u) << demo;
    EXPECT_NE(demo.find("seed 7\n"), std::string::npos);
    EXPECT_NE(demo.find(" down ESC\n"), std::string::npos);

    // The original's waits before its dump add up to 200 + 30 + 200 + 6 = 436, and the tap of ESC
    // takes the other 4 frames. Both dumps must fall on frame 440, because the frame number is
    // part of the compared state.
    write_file(dir / "shot.txt", "wait 440\ndump replay.json\n");
    r = run_zog(dir.path(), "--headless --play d.demo --script shot.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(number(read_json(dir / "replay.json")["frame"]), 440);
    EXPECT_EQ(read_file(dir / "replay.json"), read_file(dir / "original.json"));

    // The script alone would wait 440 frames; --frames ends the run at 20, still with status 0.
    r = run_zog(dir.path(), "--headless --frames 20 --script shot.txt");
    ASSERT_EQ(r.status, 0);
}

}  // namespace
}  // namespace zog::e2e
