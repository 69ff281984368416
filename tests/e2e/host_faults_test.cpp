// The host's answers to runs that once froze, ended early, lost files or
// took unbounded memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/run_zog.hpp"
#include "host/demo.hpp"
#include "pc/clock.hpp"

namespace zog::e2e {
namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// GoogleTest builds a new fixture object for each test, so the tests share no files and can reuse
// names such as s.txt.
class HostFaults : public ::testing::Test {
  protected:
    // A demo the run wrote.
    Demo demo(const std::string& name) {
        Demo d;
        std::string error;
        // EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a
        // value. After a failed load the test goes on with whatever d holds, and the failure is
        // already reported.
        EXPECT_TRUE(d.load((dir_ / name).string(), error)) << error;
        return d;
    }

    ScratchDir scratch_{"host-faults"};
    // This must stay below scratch_: members are initialised in the order of their declaration,
    // and the reference needs the directory object to exist.
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(HostFaults, APlayedDemoRunsToItsEndWithoutAScriptAndAScriptGoesOnPastIt) {
    write_file(dir_ / "s.txt", "wait 60\npress UP\nwait 20\nrelease UP\nwait 60\n");
    RunResult r = run_zog(dir_, "--headless --seed 3 --script s.txt --record d.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    const Demo recorded = demo("d.demo");
    ASSERT_EQ(recorded.events.size(), 2u);
    // The script lasts 60 + 20 + 60 = 140 frames, so the demo's end must lie beyond the last key
    // event, which came at frame 80.
    ASSERT_GT(recorded.end, frame_start(140));

    // No script: the replay lasts as long as the demo, not a frame.
    r = run_zog(dir_, "--headless --play d.demo --record again.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    const Demo again = demo("again.demo");
    EXPECT_GE(again.end, recorded.end);
    ASSERT_EQ(again.events.size(), 2u);
    EXPECT_EQ(again.events[1].time, recorded.events[1].time);

    // A script that outlasts the demo: the keyboard is the script's after the end.
    write_file(dir_ / "long.txt", "wait 300\ntap ESC\nwait 10\ndump after.json\n");
    r = run_zog(dir_, "--headless --play d.demo --script long.txt --record past.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    // 300 frames of waiting, 4 for the tap and 10 more give 314.
    EXPECT_EQ(read_json(dir_ / "after.json")["frame"].integer(), 314);
    const Demo past = demo("past.demo");
    // The two UP events come from the played demo and the two ESC events from the script, so a new
    // recording holds both sources in order of time.
    ASSERT_EQ(past.events.size(), 4u);
    EXPECT_EQ(past.events[1].time, recorded.events[1].time);
    EXPECT_EQ(past.events[2].key, *key_by_name("ESC"));
    EXPECT_EQ(past.events[2].time, frame_start(300));
}

TEST_F(HostFaults, AFrameCountWithoutAScriptEndsTheRunThere) {
    RunResult r = run_zog(dir_, "--headless --frames 90 --record f.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    // The upper bound leaves 140 frames, two seconds at 70 frames a second, for the shutdown.
    EXPECT_GE(demo("f.demo").end, frame_start(90));
    // The end, after shutdown has faded the music out (under two seconds).
    EXPECT_LT(demo("f.demo").end, frame_start(90 + 140));
}

TEST_F(HostFaults, FilesThatCannotBeWrittenFailTheRunWithOneLine) {
    // On Linux /dev/full can be opened, but writing to it fails as if the disk were full. These
    // cases therefore reach the failure of the write itself, not of the opening.
    write_file(dir_ / "shot.txt", "wait 2\nshot /dev/full\n");
    write_file(dir_ / "dump.txt", "wait 2\ndump /dev/full\n");
    write_file(dir_ / "plain.txt", "wait 2\ndump ran.json\n");
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& k :
         {Case{"--headless --script shot.txt", "zog: /dev/full: cannot be written\n"},
          Case{"--headless --script dump.txt", "zog: /dev/full: cannot be written\n"},
          Case{"--headless --script plain.txt --record /dev/full",
               "zog: /dev/full: cannot be written\n"},
          Case{"--headless --script plain.txt --audio /dev/full",
               "zog: /dev/full: cannot be written\n"}}) {
        const RunResult r = run_zog(dir_, k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        // The whole output is compared, so a second message or a stray line fails the case too.
        EXPECT_EQ(r.output, k.message) << k.args;
    }
    // A --record path that cannot be made is found before anything runs.
    std::filesystem::remove(dir_ / "ran.json");
    const RunResult r = run_zog(dir_, "--headless --script plain.txt --record no/such/x.demo");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "zog: no/such/x.demo: cannot be written\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ran.json"));
}

TEST_F(HostFaults, PlayingAndRecordingOneFileIsRefusedWhateverItIsCalled) {
    write_file(dir_ / "s.txt", "wait 20\ntap UP\nwait 5\n");
    ASSERT_EQ(run_zog(dir_, "--headless --script s.txt --record x.demo").status, 0);
    const std::string before = read_file(dir_ / "x.demo");
    // A hard link is a second name for the same file, with no path text in common to compare, so
    // the refusal has to rest on the file's identity.
    std::filesystem::create_hard_link(dir_ / "x.demo", dir_ / "link.demo");
    for (const char* record : {"x.demo", "./x.demo", "link.demo"}) {
        const RunResult r =
            run_zog(dir_, std::string("--headless --play x.demo --record ") + record);
        EXPECT_EQ(r.status, 2) << record;
        EXPECT_TRUE(has(r.output, "--play and --record name the same file")) << r.output;
    }
    // The refusal must come before the recording is opened for writing, or x.demo would have been
    // emptied.
    EXPECT_EQ(read_file(dir_ / "x.demo"), before);
}

TEST_F(HostFaults, InputThatIsNotAScriptOrDemoIsRefusedWithOneLine) {
    std::filesystem::create_directories(dir_ / "folder");
    // The second line has 5 + 10,000 characters, well over the limit of 4096. /dev/zero, used
    // below, never ends and holds no line break, so there the limit is what stops the reading.
    write_file(dir_ / "long.txt", "wait 1\ntype " + std::string(10'000, 'a') + "\n");
    write_file(dir_ / "negative.demo", "zog-demo 1\nseed 0\n-1 down UP\nend 10\n");
    write_file(dir_ / "format2.demo", "zog-demo 2\nend 10\n");
    struct Case {
        const char* args;
        const char* message;
    };
    for (const Case& k :
         {Case{"--headless --script folder", "zog: folder: is a directory\n"},
          Case{"--headless --script long.txt", "zog: long.txt:2: longer than 4096 characters\n"},
          Case{"--headless --script /dev/zero", "zog: /dev/zero:1: longer than 4096 characters\n"},
          Case{"--headless --play /dev/zero", "zog: /dev/zero:1: longer than 4096 characters\n"},
          Case{"--headless --play negative.demo", "zog: negative.demo:3: bad time -1\n"},
          Case{"--headless --play format2.demo",
               "zog: format2.demo:1: demo format 2 cannot be read (this zog reads format 1)\n"}}) {
        const RunResult r = run_zog(dir_, k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_EQ(r.output, k.message) << k.args;
    }
    // run_zog passes its arguments through the shell, where '' becomes an argument that is present
    // but empty, unlike an option with nothing after it.
    for (const char* args : {"--headless --script ''", "--headless --audio ''"}) {
        const RunResult r = run_zog(dir_, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(has(r.output, "needs a file name")) << r.output;
    }
}

TEST_F(HostFaults, ADemoOfAnotherVersionIsPlayedWithAWarning) {
    write_file(dir_ / "old.demo", "zog-demo 1\nversion 0.0.1\nseed 5\n100 down UP\nend 20000\n");
    const RunResult r = run_zog(dir_, "--headless --play old.demo");
    EXPECT_EQ(r.status, 0) << r.output;
    // The match stops before the running program's own version, so the test need not change with
    // each release.
    EXPECT_TRUE(has(r.output, "zog: old.demo: recorded by zog 0.0.1, this is ")) << r.output;
}

TEST_F(HostFaults, AWindowWithoutADisplaySaysSoAndEnds) {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is removed.
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    // The child process inherits this process's environment, which is why the variables are
    // removed here. Without --headless the program has to open a window.
    const RunResult none = run_zog(dir_, "--nosound");
    // DISPLAY is put back before the expectations, so a failing one cannot leave it unset for
    // later tests in this process.
    if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(has(none.output, "zog: ")) << none.output;
}

}  // namespace
}  // namespace zog::e2e
