#include <gtest/gtest.h>

#include "e2e/run_zog.hpp"

namespace zog::e2e {
namespace {

const char* kScript =
    "# through the picture screen into the game layout\n"
    "wait 450\n"
    "shot a.png\n"
    "dump a.json\n"
    "tap ESC\n"
    "wait 100\n";

TEST(Headless, SameScriptGivesIdenticalPictureAndState) {
    auto one = scratch("one"), two = scratch("two");
    for (const auto& dir : {one, two}) {
        std::filesystem::create_directories(dir);
        write_file(dir / "s.txt", kScript);
        RunResult r = run_zog(dir, "--headless --script s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
    }
    EXPECT_EQ(read_file(one / "a.png"), read_file(two / "a.png"));
    EXPECT_EQ(read_file(one / "a.json"), read_file(two / "a.json"));

    Picture pic = read_png(one / "a.png");
    ASSERT_EQ(pic.width, 320);
    ASSERT_EQ(pic.height, 200);
    // The status area (rows 192..199) shows the strip drawn at offset 0,
    // the play field above it the page.
    EXPECT_EQ(pic.at(0, 192), pic.at(0, 199));
    EXPECT_NE(pic.at(0, 192), pic.at(0, 191));
    EXPECT_NE(pic.at(300, 195), (std::array<uint8_t, 3>{0, 0, 0}));

    std::string json = read_file(one / "a.json");
    EXPECT_NE(json.find("\"frame\": 450"), std::string::npos) << json;
    EXPECT_NE(json.find("\"screen\": \"test_screen\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"shown_page\": "), std::string::npos);
    EXPECT_NE(json.find("\"draw_page\": "), std::string::npos);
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
    write_file(dir / "s.txt", "wait 430\ntap ESC\nwait 6\ndump original.json\nwait 20\n");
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
