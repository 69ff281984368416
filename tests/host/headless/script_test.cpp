/*
 * Checks two line-based text formats: the script of commands for a headless run and the demo file
 * of timed input. Scripts are parsed from strings into a list of ScriptCommand entries. Demos are
 * written to a scratch folder, loaded back and compared, and then the same file is overwritten
 * with damaged text. Both parsers return false on a fault and put a message in error that starts
 * with the source's name and the line number, which the tests compare word for word.
 */
#include "host/headless/script.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "host/demo.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

TEST(Script, ExpandsTapIntoPressesAndWaitsAndKeepsTypedTextWhole) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        s.parse("# start\nwait 3\ntap ESC   # leave\ntype aB\nshot x.png\nsave-state a b.state\n"
                "load-state a b.state\nquit\n",
                "t", error))
        << error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (const auto& c : s.commands) kinds.push_back(c.kind);
    // Eight lines give ten commands. The comment line gives none, tap gives four (press, wait,
    // release, wait) and the other six lines give one each.
    EXPECT_EQ(kinds, (std::vector<K>{K::wait, K::press, K::wait, K::release, K::wait, K::type,
                                     K::shot, K::save_state, K::load_state, K::quit}));
    EXPECT_EQ(s.commands[0].frames, 3u);
    // The wait between tap's press and its release, so the key is held for two frames.
    EXPECT_EQ(s.commands[2].frames, 2u);
    EXPECT_EQ(s.commands[5].text, "aB");
    EXPECT_EQ(s.commands[6].text, "x.png");
    // A file name runs to the end of the line, blanks inside it included.
    EXPECT_EQ(s.commands[7].text, "a b.state");
    EXPECT_EQ(s.commands[8].text, "a b.state");
    // The press made from tap carries the line number of the tap. Comment lines are counted, which
    // makes it 3.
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
          Case{"save-state\n", "s:1: save-state needs a file name"},
          Case{"load-state \n", "s:1: load-state needs a file name"},
          Case{"jump 3\n", "s:1: unknown command jump"},
          Case{"quit now\n", "s:1: quit takes no argument"},
          Case{"stick C 0 0\n",
               "s:1: stick needs A or B, X and Y from -100 to 100, and buttons 0..3"},
          Case{"stick A 101 0\n",
               "s:1: stick needs A or B, X and Y from -100 to 100, and buttons 0..3"},
          Case{"stick A 0 0 4\n",
               "s:1: stick needs A or B, X and Y from -100 to 100, and buttons 0..3"},
          Case{"stick B 0\n",
               "s:1: stick needs A or B, X and Y from -100 to 100, and buttons 0..3"}}) {
        Script s;
        std::string error;
        EXPECT_FALSE(s.parse(c.text, "s", error)) << c.text;
        EXPECT_EQ(error, c.message);
        // Holds also where a good line came first, as with "wait 1" before the bare press: a
        // failed parse leaves no commands behind.
        EXPECT_TRUE(s.commands.empty());
    }
}

TEST(Script, StickSetsOneSticksPositionAndButtons) {
    Script s;
    std::string error;
    ASSERT_TRUE(s.parse("stick B -100 50 3\nstick A 0 0\n", "s", error)) << error;
    ASSERT_EQ(s.commands.size(), 2u);
    const ScriptCommand& c = s.commands[0];
    EXPECT_EQ(c.kind, ScriptCommand::Kind::stick);
    // The letter becomes an index, 0 for A and 1 for B.
    EXPECT_EQ(c.stick, 1);
    EXPECT_EQ(c.x, -100);
    EXPECT_EQ(c.y, 50);
    EXPECT_EQ(c.buttons, 3);
    // The button number may be left out and is then 0.
    EXPECT_EQ(s.commands[1].buttons, 0);
}

TEST(Demo, SavesAndLoadsAndRefusesDamagedFiles) {
    const ScratchDir dir("demo");
    const std::string path = (dir / "d.demo").string();
    Demo d;
    d.version = "0.1.0";
    d.seed = 42;
    d.events = {{100, *key_by_name("UP"), true}, {250, *key_by_name("UP"), false}};
    // A stick event: key and down stay empty, the 1 names stick B, and the state holds both axes
    // and both buttons. Axes run from 0 to 1000 here, not from -100 to 100 as in a script.
    d.events.push_back({300, 0, false, 1, Stick{true, {0, 1000}, {false, true}}});
    d.end = 9000;
    ASSERT_TRUE(d.save(path));
    Demo back;
    std::string error;
    ASSERT_TRUE(back.load(path, error)) << error;
    EXPECT_EQ(back.seed, 42);
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[1].time, 250u);
    EXPECT_FALSE(back.events[1].down);
    EXPECT_EQ(back.events[2].stick, 1);
    EXPECT_TRUE(back.events[2].state.connected);
    EXPECT_EQ(back.events[2].state.axis, (std::array<uint16_t, 2>{0, 1000}));
    EXPECT_EQ(back.events[2].state.button, (std::array<bool, 2>{false, true}));
    EXPECT_EQ(back.end, 9000u);

    struct Case {
        const char* text;
        const char* message;
    };
    // The cases cover a format of another number, a file cut off before its end line, times that
    // run backwards and values out of range. 18446744073709551616 is one more than 64 bits hold.
    // "-0" is refused although its value would be in range, so a sign alone is a fault.
    for (const Case& bad :
         {Case{"zog-demo 2\nend 1\n", ":1: demo format 2 cannot be read (this zog reads format 1)"},
          Case{"zog-demo 1\n5 down UP\n", ":2: missing end line"},
          Case{"zog-demo 1\n9 down UP\n5 up UP\nend 10\n", ":3: events out of order"},
          Case{"zog-demo 1\n5 down NOKEY\nend 10\n", ":2: unknown key NOKEY"},
          Case{"zog-demo 1\nseed 60\nend 1\n", ":2: seed must be 0..59"},
          Case{"zog-demo 1\n-1 down UP\nend 10\n", ":2: bad time -1"},
          Case{"zog-demo 1\n+5 down UP\nend 10\n", ":2: unknown line"},
          Case{"zog-demo 1\n18446744073709551616 down UP\nend 10\n",
               ":2: bad time 18446744073709551616"},
          Case{"zog-demo 1\nend -1\n", ":2: bad end time"},
          Case{"zog-demo 1\nseed -0\nend 1\n", ":2: seed must be 0..59"},
          Case{"zog-demo 1\n5 stick C 0 0 0\nend 10\n",
               ":2: expected \"<time> stick A|B X Y BUTTONS\""},
          Case{"zog-demo 1\n5 stick A 1001 0 0\nend 10\n",
               ":2: expected \"<time> stick A|B X Y BUTTONS\""},
          Case{"zog-demo 1\n5 stick A 0 0 4\nend 10\n",
               ":2: expected \"<time> stick A|B X Y BUTTONS\""},
          Case{"zog-demo 1\nlevel 82\nend 1\n", ":2: level must be 1..81"},
          Case{"zog-demo 1\nlevel 0\nend 1\n", ":2: level must be 1..81"},
          Case{"zog-demo 1\nplayers 3\nend 1\n", ":2: players must be 1..2"},
          Case{"zog-demo 1\ndifficulty -1\nend 1\n", ":2: difficulty must be 0..2"},
          Case{"zog-demo 1\ndifficulty 3\nend 1\n", ":2: difficulty must be 0..2"},
          Case{"zog-demo 1\nlevel 2x\nend 1\n", ":2: level must be 1..81"}}) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before load opens the file. Opening it also drops what the file held before.
        std::ofstream(path) << bad.text;
        EXPECT_FALSE(back.load(path, error)) << bad.text;
        EXPECT_EQ(error, path + bad.message);
    }
}

// A level run's demo names where it plays; a demo of a whole program run does not.
TEST(Demo, OnlyALevelRunsDemoNamesItsLevel) {
    const ScratchDir dir("demo-level");
    const std::string path = (dir / "d.demo").string();
    Demo d;
    d.version = "0.1.0";
    // Level, players and difficulty, in that order. The last two differ from the defaults of 1 and
    // 1 tested below, so a value lost on the way to the file would show.
    d.level_run = DemoLevel{17, 2, 0};
    d.end = 10;
    ASSERT_TRUE(d.save(path));
    Demo back;
    std::string error;
    ASSERT_TRUE(back.load(path, error)) << error;
    ASSERT_TRUE(back.level_run);
    EXPECT_EQ(back.level_run->level, 17);
    EXPECT_EQ(back.level_run->players, 2);
    EXPECT_EQ(back.level_run->difficulty, 0);

    d.level_run.reset();
    ASSERT_TRUE(d.save(path));
    std::ifstream in(path);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Searches the whole file, so the word may not turn up in a header line either.
    EXPECT_EQ(text.find("level"), std::string::npos) << text;
    ASSERT_TRUE(back.load(path, error)) << error;
    // back still held the level run of the first load, so loading has to clear it when the file
    // names no level.
    EXPECT_FALSE(back.level_run);

    // A level line alone is enough: players and difficulty then both take the value 1.
    ASSERT_TRUE(back.parse("zog-demo 1\nlevel 5\nend 1\n", "d", error)) << error;
    ASSERT_TRUE(back.level_run);
    EXPECT_EQ(back.level_run->level, 5);
    EXPECT_EQ(back.level_run->players, 1);
    EXPECT_EQ(back.level_run->difficulty, 1);
}

}  // namespace
}  // namespace zog
