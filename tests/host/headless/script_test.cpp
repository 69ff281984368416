#include "host/headless/script.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "host/demo.hpp"

namespace zog {
namespace {

TEST(Script, ExpandsTapAndTypeIntoPressesAndWaits) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        s.parse("# start\nwait 3\ntap ESC   # leave\ntype aB\nshot x.png\nquit\n", "t", error))
        << error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::wait, K::press, K::wait, K::release, K::wait,
                                     // a: press, wait 1, release, wait 1
                                     K::press, K::wait, K::release, K::wait,
                                     // B: shift, press, wait, release, unshift, wait
                                     K::press, K::press, K::wait, K::release, K::release, K::wait,
                                     K::shot, K::quit}));
    EXPECT_EQ(s.commands[0].frames, 3u);
    EXPECT_EQ(s.commands[2].frames, 2u);
    EXPECT_EQ(s.commands[15].path, "x.png");
    EXPECT_EQ(s.commands[1].line, 3);
}

TEST(Script, BadLinesAreNamedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (Case c :
         {Case{"wait\n", "s:1: wait needs a number of frames"},
          Case{"\nwait -2\n", "s:2: wait needs a number of frames"},
          Case{"wait 1\npress\n", "s:2: press needs a key"},
          Case{"tap NOPE\n", "s:1: unknown key NOPE"}, Case{"type A-B\n", "s:1: cannot type '-'"},
          Case{"shot\n", "s:1: shot needs a file name"},
          Case{"jump 3\n", "s:1: unknown command jump"},
          Case{"quit now\n", "s:1: quit takes no argument"}}) {
        Script s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, "s", error)) << c.text;
        EXPECT_EQ(error, c.message);
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(Demo, SavesAndLoadsAndRefusesDamagedFiles) {
    const std::string path = ::testing::TempDir() + "/zog-demo-test.demo";
    Demo d;
    d.version = "0.1.0";
    d.seed = 42;
    d.level = 17;
    d.players = 2;
    d.difficulty = 0;
    d.events = {{100, *key_by_name("UP"), true}, {250, *key_by_name("UP"), false}};
    d.end = 9000;
    ASSERT_TRUE(d.save(path));
    Demo back;
    std::string error;
    ASSERT_TRUE(back.load(path, error)) << error;
    EXPECT_EQ(back.seed, 42);
    EXPECT_EQ(back.level, 17);
    EXPECT_EQ(back.players, 2);
    EXPECT_EQ(back.difficulty, 0);
    ASSERT_EQ(back.events.size(), 2u);
    EXPECT_EQ(back.events[1].time, 250u);
    EXPECT_FALSE(back.events[1].down);
    EXPECT_EQ(back.end, 9000u);

    for (const char* bad :
         {"zog-demo 2\nend 1\n", "zog-demo 1\n5 down UP\n",
          "zog-demo 1\n9 down UP\n5 up UP\nend 10\n", "zog-demo 1\n5 down NOKEY\nend 10\n",
          "zog-demo 1\nseed 60\nend 1\n", "zog-demo 1\nlevel 0\nend 1\n",
          "zog-demo 1\nlevel 82\nend 1\n", "zog-demo 1\nplayers 3\nend 1\n",
          "zog-demo 1\ndifficulty 3\nend 1\n", "zog-demo 1\nlevel 2x\nend 1\n"}) {
        std::ofstream(path) << bad;
        EXPECT_FALSE(back.load(path, error)) << bad;
        EXPECT_NE(error.find(path + ":"), std::string::npos) << error;
    }
}

TEST(Demo, WithoutTheGameLinesPlaysLevelOneForOnePlayerAtMedium) {
    const std::string path = ::testing::TempDir() + "/zog-demo-old.demo";
    std::ofstream(path) << "zog-demo 1\nversion 0.1.0\nseed 3\nend 10\n";
    Demo d;
    std::string error;
    ASSERT_TRUE(d.load(path, error)) << error;
    EXPECT_EQ(d.level, 1);
    EXPECT_EQ(d.players, 1);
    EXPECT_EQ(d.difficulty, 1);
}

}  // namespace
}  // namespace zog
