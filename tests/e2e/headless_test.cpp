#include <gtest/gtest.h>

#include "e2e/run_zog.hpp"

namespace zog::e2e {
namespace {

// With --warp: cuts the game's opening scene short and, once the level
// intro waits, goes on; the level's first frame is frame 374.
#define INTO_THE_LEVEL "wait 100\ntap SPACE\nwait 196\ntap SPACE\n"

const char* kScript = "# into the first level, then give the game up\n" INTO_THE_LEVEL
                      "wait 479\n"
                      "shot a.png\n"
                      "dump a.json\n"
                      "tap ESC\n"
                      "wait 100\n";

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Pixels of the box (x, y, w, h) that differ between two pictures.
int differing(const Picture& a, const Picture& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += a.at(x, y) != b.at(x, y);
    return n;
}

TEST(Headless, SameScriptGivesIdenticalPictureAndState) {
    auto one = scratch("one"), two = scratch("two");
    for (const auto& dir : {one, two}) {
        std::filesystem::create_directories(dir);
        write_file(dir / "s.txt", kScript);
        RunResult r = run_zog(dir, "--headless --warp 1 --script s.txt");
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

    std::string json = read_file(one / "a.json");
    EXPECT_TRUE(has(json, "\"frame\": 783")) << json;
    EXPECT_TRUE(has(json, "\"screen\": \"game\"")) << json;
    EXPECT_TRUE(has(json, "\"level_index\": 0")) << json;
    EXPECT_TRUE(has(json, "\"lives\": 3")) << json;
    EXPECT_TRUE(has(json, "\"shown_page\": "));
}

// The first level: the craft lands on the stone slab (platform 0) at the
// start, takes off up and to the right, and comes down on the log (platform 1).
TEST(Headless, FliesTheFirstLevelFromOnePlatformToTheOther) {
    auto dir = scratch("flight");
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
    RunResult r = run_zog(dir, "--headless --warp 1 --difficulty hard --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;

    const std::string standing = read_file(dir / "standing.json");
    const std::string landed = read_file(dir / "landed.json");
    EXPECT_TRUE(has(standing, "\"screen\": \"game\"")) << standing;
    EXPECT_TRUE(has(standing, "\"platform\": 0,")) << standing;
    EXPECT_TRUE(has(standing, "\"px\": 48,\n      \"py\": 112")) << standing;
    EXPECT_TRUE(has(landed, "\"platform\": 1,")) << landed;
    EXPECT_TRUE(has(landed, "\"py\": 64,")) << landed;
    EXPECT_TRUE(has(landed, "\"vy\": 0,")) << landed;
    EXPECT_TRUE(has(landed, "\"fade_step\": 2,")) << landed;  // no crash
    EXPECT_TRUE(has(landed, "\"lives\": 3,")) << landed;
    EXPECT_TRUE(has(landed, "\"difficulty\": 2,")) << landed;

    // The craft's picture has left the slab and stands on the log.
    const Picture before = read_png(dir / "standing.png");
    const Picture after = read_png(dir / "landed.png");
    EXPECT_GT(differing(before, after, 48, 112, 31, 20), 150);
    EXPECT_GT(differing(before, after, 219, 64, 31, 20), 150);
    EXPECT_EQ(differing(before, after, 120, 120, 60, 40), 0);  // the cave between
}

TEST(Headless, WarpStartsAtTheLevelOfTheModeAndGivingUpShowsTheGameOver) {
    auto dir = scratch("warp");
    write_file(dir / "s.txt", INTO_THE_LEVEL
               "wait 100\n"
               "dump warp.json\n"
               "tap ESC\n"
               "wait 10\n"
               "dump ending.json\n"
               "wait 100\n"
               "dump after.json\n");
    RunResult r = run_zog(dir, "--headless --warp 3 --players 2 --difficulty easy --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string warp = read_file(dir / "warp.json");
    EXPECT_TRUE(has(warp, "\"level_index\": 2,")) << warp;
    EXPECT_TRUE(has(warp, "\"player_count\": 2,")) << warp;
    EXPECT_TRUE(has(warp, "\"difficulty\": 0,")) << warp;
    EXPECT_TRUE(has(warp, "\"code_buffer\": \"BOURE               \"")) << warp;
    const std::string ending = read_file(dir / "ending.json");
    EXPECT_TRUE(has(ending, "\"lives\": 0,")) << ending;
    EXPECT_TRUE(has(ending, "\"fade_step\": -2,")) << ending;
    const std::string after = read_file(dir / "after.json");
    EXPECT_TRUE(has(after, "\"screen\": \"game_over\"")) << after;

    r = run_zog(dir, "--headless --warp 80");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(has(r.output, "zog: --warp 80: the level set has levels 1..")) << r.output;
}

TEST(Headless, BadScriptLineIsNamedAndNothingRuns) {
    auto dir = scratch("bad");
    write_file(dir / "s.txt", "wait 2\nshot x.png\npress NOSUCHKEY\n");
    std::filesystem::remove(dir / "x.png");
    RunResult r = run_zog(dir, "--headless --script s.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "zog: s.txt:3: unknown key NOSUCHKEY\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));

    r = run_zog(dir, "--headless --frames");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--frames needs a number of frames"), std::string::npos);
}

TEST(Headless, FrameCountEndsTheRunAndARecordedDemoReplaysIt) {
    auto dir = scratch("demo");
    write_file(dir / "s.txt",
               "wait 200\npress UP\nwait 30\nrelease UP\nwait 200\ntap ESC\nwait 6\n"
               "dump original.json\nwait 20\n");
    RunResult r = run_zog(dir, "--headless --seed 7 --script s.txt --record d.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string demo = read_file(dir / "d.demo");
    EXPECT_EQ(demo.rfind("zog-demo 1\n", 0), 0u) << demo;
    EXPECT_NE(demo.find("seed 7\n"), std::string::npos);
    EXPECT_NE(demo.find(" down ESC\n"), std::string::npos);

    write_file(dir / "shot.txt", "wait 440\ndump replay.json\n");
    r = run_zog(dir, "--headless --play d.demo --script shot.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string replay = read_file(dir / "replay.json");
    EXPECT_NE(replay.find("\"frame\": 440"), std::string::npos) << replay;
    EXPECT_EQ(replay, read_file(dir / "original.json"));

    r = run_zog(dir, "--headless --frames 20 --script shot.txt");
    ASSERT_EQ(r.status, 0);
}

}  // namespace
}  // namespace zog::e2e
