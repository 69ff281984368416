// Saved states through the real program: a state saved mid-level goes on, loaded in the same
// run or started from in a new one, exactly as the run that never stopped; a damaged file or
// one of another version is refused with one line and exit status 2.
#include <gtest/gtest.h>

#include <span>

#include "e2e/run_zog.hpp"
#include "formats/byte_order.hpp"
#include "formats/state_image.hpp"

namespace zog::e2e {
namespace {

struct Level {
    const char* options;
    const char* keys;   // pressed before the save, from the level's first frame
    const char* after;  // pressed after it, each time it goes on; ends with a dump and a shot
};

// The keys after the save, then the look of the run and its whole machine (the FM chip and
// the music's sequencer too, which the dump does not show) saved again.
std::string going_on(const std::string& name, const char* after) {
    return std::string(after) + "dump " + name + ".json\nshot " + name + ".png\nsave-state " +
           name + ".state\nwait 1\n";
}

TEST(SavedState, GoesOnAsTheRunThatNeverStoppedInTheSameRunAndInANewOne) {
    const Level levels[] = {
        {"--warp 2", "press UP\nwait 40\nrelease UP\npress RIGHT\nwait 25\n",
         "wait 1\nrelease RIGHT\npress UP\nwait 30\nrelease UP\npress RCTRL\nwait 3\n"
         "release RCTRL\nwait 120\n"},
        {"--warp 6 --difficulty hard", "press UP\nwait 70\n",
         "wait 1\nrelease UP\npress LEFT\nwait 40\nrelease LEFT\nwait 150\n"},
        // Two players, both flying.
        {"--warp 3 --players 2", "press UP\npress W\nwait 50\nrelease W\npress A\nwait 20\n",
         "wait 1\nrelease UP\nrelease A\npress D\nwait 30\nrelease D\npress UP\nwait 60\n"
         "release UP\nwait 90\n"},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.options);
        ScratchDir dir("e2e-saved-state");
        // On, then back to the save and on again with the same keys; saved again at once.
        write_file(dir / "s.txt", std::string(INTO_THE_LEVEL) + "wait 80\n" + l.keys +
                                      "save-state mid.state\n" + going_on("on", l.after) +
                                      "load-state mid.state\nsave-state again.state\n" +
                                      going_on("back", l.after));
        RunResult r =
            run_zog(dir.path(), std::string("--headless ") + l.options + " --script s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        write_file(dir / "t.txt", going_on("new", l.after));
        r = run_zog(dir.path(), "--headless --state mid.state --script t.txt");
        ASSERT_EQ(r.status, 0) << r.output;

        const std::string on = read_file(dir / "on.json");
        const Json state = Json::parse(on);
        ASSERT_EQ(state["screen"].string().value_or(""), "game");
        EXPECT_EQ(read_file(dir / "back.json"), on);
        EXPECT_EQ(read_file(dir / "new.json"), on);
        EXPECT_EQ(read_file(dir / "back.png"), read_file(dir / "on.png"));
        EXPECT_EQ(read_file(dir / "new.png"), read_file(dir / "on.png"));
        EXPECT_EQ(read_file(dir / "back.state"), read_file(dir / "on.state"));
        EXPECT_EQ(read_file(dir / "new.state"), read_file(dir / "on.state"));
        EXPECT_NE(read_file(dir / "on.state"), read_file(dir / "mid.state"));
        // Saved, loaded and saved again: the same file.
        EXPECT_EQ(read_file(dir / "again.state"), read_file(dir / "mid.state"));
    }
}

void reseal(std::string& bytes) {
    seal_state_image({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
}

struct Refusal {
    const char* what;
    std::string (*damage)(std::string);
    const char* line;  // what zog says, after "zog: bad.state: "
};

TEST(SavedState, ADamagedFileOrOneOfAnotherVersionIsRefusedWithOneLineAndStatus2) {
    ScratchDir dir("e2e-saved-state-refused");
    write_file(dir / "s.txt", INTO_THE_LEVEL "wait 100\nsave-state good.state\nwait 2\n");
    ASSERT_EQ(run_zog(dir.path(), "--headless --warp 1 --script s.txt").status, 0);
    const std::string good = read_file(dir / "good.state");
    ASSERT_GT(good.size(), kStateHeaderBytes);

    const Refusal cases[] = {
        {"a flipped byte",
         [](std::string b) {
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
             return b;
         },
         "saved state damaged (checksum)"},
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); },
         "saved state truncated or overlong"},
        {"not a saved state", [](std::string) { return std::string("wait 1\n"); },
         "not a zog saved state"},
        {"another format version",
         [](std::string b) {
             b[8] = char(kStateFormatVersion + 1);
             return b;
         },
         "saved state format 2, this zog reads format 1"},
        {"another zog version",
         [](std::string b) {
             std::fill(b.begin() + 12, b.begin() + 28, '\0');
             b.replace(12, 5, "0.0.1");
             return b;
         },
         "saved by zog 0.0.1, this is zog " ZOG_VERSION},
        {"other content",
         [](std::string b) {
             b[28] = char(b[28] ^ 1);
             reseal(b);
             return b;
         },
         "saved state of other game content"},
        {"a screen that does not exist",
         [](std::string b) {
             // The program chunk comes last; its first field is the screen.
             const std::span<const uint8_t> all(reinterpret_cast<const uint8_t*>(b.data()),
                                                b.size());
             size_t at = kStateHeaderBytes;
             while (b.compare(at, 4, "PROG") != 0) at += 8 + le32(all, at + 4);
             b[at + 8] = char(200);
             reseal(b);
             return b;
         },
         "saved state damaged: screen"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(dir / "bad.state", c.damage(good));
        const std::string said = std::string("zog: bad.state: ") + c.line + "\n";
        // Started from, or loaded by a script in the middle of a level.
        RunResult r = run_zog(dir.path(), "--headless --state bad.state");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.output, said);
        write_file(dir / "t.txt", INTO_THE_LEVEL "wait 100\nload-state bad.state\nwait 200\n");
        r = run_zog(dir.path(), "--headless --warp 1 --script t.txt");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.output, said);
    }
}

TEST(SavedState, OutsideALevelNothingIsSavedOrLoadedAndTheRunSaysWhy) {
    ScratchDir dir("e2e-saved-state-outside");
    write_file(dir / "s.txt", "wait 5\nsave-state x.state\nload-state x.state\nwait 5\n");
    const RunResult r = run_zog(dir.path(), "--headless --script s.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "zog: save-state x.state: no save outside a level\n"
              "zog: load-state x.state: no load outside a level\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.state"));
    // A demo being recorded has no place for a moment of another run.
    write_file(dir / "t.txt", INTO_THE_LEVEL
               "wait 100\nsave-state y.state\nwait 1\n"
               "load-state y.state\nwait 1\n");
    const RunResult recording =
        run_zog(dir.path(), "--headless --warp 1 --record r.demo --script t.txt");
    EXPECT_EQ(recording.status, 0);
    EXPECT_EQ(recording.output, "zog: load-state y.state: no load while a demo records\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "y.state"));
}

}  // namespace
}  // namespace zog::e2e
