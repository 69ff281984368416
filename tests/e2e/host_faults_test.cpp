// The host's answers to runs that once froze, ended early, lost files or
// took unbounded memory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

// Each test runs on a fixture object of its own, so a table, script or demo left by one test is
// not seen by the next.
class HostFaults : public ::testing::Test {
  protected:
    // A demo the run wrote.
    Demo demo(const std::string& name) {
        // A load that fails is reported with EXPECT, since the ASSERT macros cannot be used in a
        // function that returns a value. The test then goes on with whatever the demo holds.
        Demo d;
        std::string error;
        EXPECT_TRUE(d.load((dir_ / name).string(), error)) << error;
        return d;
    }

    // dir_ is bound through scratch_, and members are initialised in the order they are declared,
    // so scratch_ has to stay first.
    ScratchDir scratch_{"host-faults"};
    const std::filesystem::path& dir_ = scratch_.path();
};

TEST_F(HostFaults, APlayedDemoRunsToItsEndWithoutAScriptAndAScriptGoesOnPastIt) {
    // The waits add up to 60 + 20 + 60 = 140 frames, which is where the bound on the demo's end
    // below comes from. The press and the release are its two events.
    write_file(dir_ / "s.txt", "wait 60\npress UP\nwait 20\nrelease UP\nwait 60\n");
    RunResult r = run_zog(dir_, "--headless --seed 3 --script s.txt --record d.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    const Demo recorded = demo("d.demo");
    ASSERT_EQ(recorded.events.size(), 2u);
    ASSERT_GT(recorded.end, frame_start(140));

    // No script: the replay lasts as long as the demo, not a frame.
    r = run_zog(dir_, "--headless --play d.demo --record again.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    const Demo again = demo("again.demo");
    EXPECT_GE(again.end, recorded.end);
    ASSERT_EQ(again.events.size(), 2u);
    // The release is the later of the two events, so an equal time here shows that the replay kept
    // the recorded timing up to the last key.
    EXPECT_EQ(again.events[1].time, recorded.events[1].time);

    // A script that outlasts the demo: the keyboard is the script's after the end.
    write_file(dir_ / "long.txt", "wait 300\ntap ESC\nwait 10\ndump after.json\n");
    r = run_zog(dir_, "--headless --play d.demo --script long.txt --record past.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    // The two waits make 310 frames, and the tap takes the other 4.
    EXPECT_EQ(read_json(dir_ / "after.json")["frame"].integer(), 314);
    const Demo past = demo("past.demo");
    // Two events are replayed from the demo, and the other two are the press and release of the
    // script's ESC. The wait of 300 has to outlast the demo, so that the tap falls after its end.
    ASSERT_EQ(past.events.size(), 4u);
    EXPECT_EQ(past.events[1].time, recorded.events[1].time);
    EXPECT_EQ(past.events[2].key, *key_by_name("ESC"));
    EXPECT_EQ(past.events[2].time, frame_start(300));
}

TEST_F(HostFaults, AFrameCountWithoutAScriptEndsTheRunThere) {
    RunResult r = run_zog(dir_, "--headless --frames 90 --record f.demo");
    ASSERT_EQ(r.status, 0) << r.output;
    // The demo has to end between frame 90 and frame 230. At 70 frames a second the 140 extra
    // frames are the two seconds left for the fade.
    EXPECT_GE(demo("f.demo").end, frame_start(90));
    // The end, after shutdown has faded the music out (under two seconds).
    EXPECT_LT(demo("f.demo").end, frame_start(90 + 140));
}

TEST_F(HostFaults, FilesThatCannotBeWrittenFailTheRunWithOneLine) {
    // On Linux /dev/full opens like a normal file and then fails each write as if the disk were
    // full. These cases therefore reach the failure while writing, not while opening.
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
        // The whole output is compared, so a second message, or the same one printed twice, fails
        // the case too.
        EXPECT_EQ(r.output, k.message) << k.args;
    }
    // A --record path that cannot be made is found before anything runs.
    std::filesystem::remove(dir_ / "ran.json");
    const RunResult r = run_zog(dir_, "--headless --script plain.txt --record no/such/x.demo");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "zog: no/such/x.demo: cannot be written\n");
    // The cases above run plain.txt as well and can leave a ran.json, which is why it is removed
    // before this run. Its absence now shows that the script did not get as far as its dump.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ran.json"));
}

TEST_F(HostFaults, PlayingAndRecordingOneFileIsRefusedWhateverItIsCalled) {
    write_file(dir_ / "s.txt", "wait 20\ntap UP\nwait 5\n");
    ASSERT_EQ(run_zog(dir_, "--headless --script s.txt --record x.demo").status, 0);
    const std::string before = read_file(dir_ / "x.demo");
    // A hard link is a second name for the same file, and nothing in the two paths shows it.
    // Comparing names, even tidied ones, would catch ./x.demo but not link.demo.
    std::filesystem::create_hard_link(dir_ / "x.demo", dir_ / "link.demo");
    for (const char* record : {"x.demo", "./x.demo", "link.demo"}) {
        const RunResult r =
            run_zog(dir_, std::string("--headless --play x.demo --record ") + record);
        EXPECT_EQ(r.status, 2) << record;
        EXPECT_TRUE(has(r.output, "--play and --record name the same file")) << r.output;
    }
    // Opening the file for recording could empty it before the replay had read it, so the refusal
    // has to come first. The bytes are compared to show that it did.
    EXPECT_EQ(read_file(dir_ / "x.demo"), before);
}

TEST_F(HostFaults, InputThatIsNotAScriptOrDemoIsRefusedWithOneLine) {
    std::filesystem::create_directories(dir_ / "folder");
    // The long line is the second one, after the wait, hence the 2 in the expected message.
    write_file(dir_ / "long.txt", "wait 1\ntype " + std::string(10'000, 'a') + "\n");
    write_file(dir_ / "negative.demo", "zog-demo 1\nseed 0\n-1 down UP\nend 10\n");
    write_file(dir_ / "format2.demo", "zog-demo 2\nend 10\n");
    // This is the largest unsigned 64-bit number, 2^64 - 1. It still fits the type, so the message
    // expected is the one about 24 hours, not one about a bad number.
    write_file(dir_ / "forever.demo", "zog-demo 1\nseed 0\nend 18446744073709551615\n");
    // The line holds real control bytes, which a terminal would obey by setting its title and
    // clearing the screen. The expected message spells each of them out as a backslash, an x and
    // two digits.
    write_file(dir_ / "escapes.txt", "wait 1\n\x1b]0;owned\x07\x1b[2J\n");
    struct Case {
        const char* args;
        const char* message;
    };
    // /dev/zero has no end, so a reader that took in the whole input would not return. /dev/null
    // would read as an empty script, yet it is refused in the same way.
    for (const Case& k :
         {Case{"--headless --script folder", "zog: folder: is a directory\n"},
          Case{"--headless --script long.txt", "zog: long.txt:2: longer than 4096 characters\n"},
          Case{"--headless --script /dev/zero", "zog: /dev/zero: not a file\n"},
          Case{"--headless --script /dev/null", "zog: /dev/null: not a file\n"},
          Case{"--headless --play /dev/zero", "zog: /dev/zero: not a file\n"},
          Case{"--headless --play forever.demo",
               "zog: forever.demo:3: ends after more than 24 hours\n"},
          // A file's bytes reach the terminal only as text.
          Case{"--headless --script escapes.txt",
               "zog: escapes.txt:2: unknown command \\x1b]0;owned\\x07\\x1b[2J\n"},
          Case{"--headless --play negative.demo", "zog: negative.demo:3: bad time -1\n"},
          Case{"--headless --play format2.demo",
               "zog: format2.demo:1: demo format 2 cannot be read (this zog reads format 1)\n"}}) {
        const RunResult r = run_zog(dir_, k.args);
        EXPECT_EQ(r.status, 2) << k.args;
        EXPECT_EQ(r.output, k.message) << k.args;
    }
    for (const char* args : {"--headless --script ''", "--headless --audio ''"}) {
        const RunResult r = run_zog(dir_, args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(has(r.output, "needs a file name")) << r.output;
    }
}

TEST_F(HostFaults, AScriptFromAPipeIsReadToItsEnd) {
    // The doubled backslashes leave \n for the shell's printf to turn into line ends. A pipe has
    // no size to ask for beforehand, so the script has to be read until the input ends.
    const std::string command = "cd '" + dir_.string() +
                                "' && printf 'wait 5\\ndump p.json\\n' | '" + ZOG_BINARY +
                                "' --headless --script /dev/stdin";
    const int status = std::system(command.c_str());
    // The status of a pipeline is that of its last command, here zog and not printf. std::system
    // returns it in the form waitpid uses, hence the macros.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(read_json(dir_ / "p.json")["frame"].integer(), 5);
}

TEST_F(HostFaults, ADemoOfAnotherVersionIsPlayedWithAWarning) {
    write_file(dir_ / "old.demo", "zog-demo 1\nversion 0.0.1\nseed 5\n100 down UP\nend 20000\n");
    const RunResult r = run_zog(dir_, "--headless --play old.demo");
    EXPECT_EQ(r.status, 0) << r.output;
    // The text stops before the running program's own version, so the test need not change with
    // each release.
    EXPECT_TRUE(has(r.output, "zog: old.demo: recorded by zog 0.0.1, this is ")) << r.output;
}

TEST_F(HostFaults, AWindowWithoutADisplaySaysSoAndEnds) {
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is unset.
    const std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    const RunResult none = run_zog(dir_, "--nosound");
    // The environment belongs to the whole test process, so later tests would miss DISPLAY if it
    // were not put back.
    if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(has(none.output, "zog: ")) << none.output;
}

}  // namespace
}  // namespace zog::e2e

namespace zog::e2e {
namespace {

// XOR with the same byte undoes itself, so one mask serves for writing and for reading.
constexpr uint8_t kMask = 0xA7;

// The table as its file holds it, each byte under the mask; the last score blank,
// so that a game given up at once still enters it.
std::string blank_last_table(const std::string& last_name) {
    // Each of the five lines is 20 characters and a carriage return, and two bytes follow: 5 * 21
    // + 2 = 107. last_name must therefore come padded with spaces to 20 characters. The zero byte
    // is added as a string of length 1, because the literal "\0" would add nothing.
    std::string t =
        "FRED           20000\rBARNEY         10000\rWILMA           5000\r"
        "PEBBLES         2500\r" +
        last_name + "\r" + std::string(1, '\0') + "\xFF";
    for (char& c : t) c = char(uint8_t(c) ^ kMask);
    return t;
}

// A game at the first level given up at once, a name entered, the table shown.
constexpr const char* kEnterAName = INTO_THE_LEVEL
    "wait 90\ntap ESC\nwait 346\ntap SPACE\nwait 296\ntype ZOE\ntap ENTER\n"
    "wait 20\ndump entered.json\nwait 300\ndump shown.json\n";

std::string last_line(const std::filesystem::path& dump) {
    const Json state = read_json(dump);
    const Json& t = state["high_scores"];
    return t[t.size() - 1].string().value_or("<none>");
}

TEST_F(HostFaults, AHighScoreFileThatIsNotAFileLeavesTheBuiltInTableAndNothingWaits) {
    write_file(dir_ / "s.txt", "wait 100\ndump start.json\n");
    struct Case {
        const char* kind;
        void (*make)(const std::filesystem::path&);
    };
    // Opening a FIFO to read waits until someone opens it to write, and nobody does here.
    // /dev/zero would be read without end. Either one would hang a game that simply opened and
    // read its table.
    for (const Case& k :
         {Case{"directory", [](const std::filesystem::path& p) { create_directory(p); }},
          Case{"fifo", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }},
          Case{"device", [](const std::filesystem::path& p) { create_symlink("/dev/zero", p); }}}) {
        const std::filesystem::path hi = dir_ / "ZOG!.HI";
        // remove_all takes away a directory as well as a plain file, and for a symbolic link it
        // removes the link and not the device behind it.
        std::filesystem::remove_all(hi);
        k.make(hi);
        const RunResult r = run_zog(dir_, "--headless --script s.txt");
        EXPECT_EQ(r.status, 0) << k.kind << ": " << r.output;
        EXPECT_EQ(last_line(dir_ / "start.json"), "KALKI           1000") << k.kind;
    }
    // A file far longer than a table: its first 107 bytes are the table.
    std::filesystem::remove_all(dir_ / "ZOG!.HI");
    write_file(dir_ / "ZOG!.HI", blank_last_table("NOBODY              "));
    // The file grows to 4 GiB with zeros after the table, so reading all of it into memory would
    // be costly.
    std::filesystem::resize_file(dir_ / "ZOG!.HI", uint64_t(1) << 32);
    write_file(dir_ / "e.txt", kEnterAName);
    const RunResult r = run_zog(dir_, "--headless --warp 1 --script e.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(last_line(dir_ / "shown.json"), "ZOE                 ");
    // The whole file is compared, so the save must also have brought it back from 4 GiB to 107
    // bytes.
    EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), blank_last_table("ZOE                 "));
}

TEST_F(HostFaults, ASaveThatFailsLeavesTheFileAndShowsTheNewTable) {
    // The new table cannot be made beside the old one.
    write_file(dir_ / "ZOG!.HI", blank_last_table("NOBODY              "));
    // A directory under this name stops a file of the same name from being created, and does so
    // even for root, whom file permissions would not stop.
    std::filesystem::create_directory(dir_ / "ZOG!.NEW");
    write_file(dir_ / "e.txt", kEnterAName);
    RunResult r = run_zog(dir_, "--headless --warp 1 --script e.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // A table that cannot be saved is passed over in silence with status 0, unlike a shot, dump or
    // recording that cannot be written.
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(read_json(dir_ / "shown.json")["screen"].string().value_or(""), "high_scores");
    EXPECT_EQ(last_line(dir_ / "shown.json"), "ZOE                 ");
    EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), blank_last_table("NOBODY              "));

    // A folder where nothing can be made, whoever runs the game.
    const std::string script = (dir_ / "s.txt").string();
    // The run's folder is /proc, so the script and its dump need full paths to reach the scratch
    // folder.
    write_file(script, "wait 100\ndump " + (dir_ / "proc.json").string() + "\n");
    r = run_zog("/proc", "--headless --script '" + script + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(last_line(dir_ / "proc.json"), "KALKI           1000");
}

// The demo's lines come through a FIFO as the run goes; once some have come,
// the run is surely under way when the signal arrives.
TEST_F(HostFaults, SigintAndSigtermEndTheRunThroughItsShutdownWithTheDemoWritten) {
    std::string taps;
    for (int i = 0; i < 50'000; ++i) taps += "tap UP\n";
    write_file(dir_ / "taps.txt", taps);
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::filesystem::path fifo = dir_ / "demo.fifo";
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The child leaves by _exit, so that it does not flush the output buffers or run the
            // exit handlers it copied from the test process.
            if (::chdir(dir_.c_str()) != 0) ::_exit(127);
            ::execl(ZOG_BINARY, ZOG_BINARY, "--headless", "--script", "taps.txt", "--record",
                    "demo.fifo", nullptr);
            ::_exit(127);
        }
        // Opening the FIFO waits until the child opens its writing end, and the child's open waits
        // for this one.
        FILE* in = std::fopen(fifo.c_str(), "r");
        ASSERT_NE(in, nullptr);
        std::string demo;
        char buffer[4096];
        // fread returns when the buffer is full or the input ends, so normally 4096 bytes of the
        // demo have arrived before the signal is sent.
        size_t n = std::fread(buffer, 1, sizeof buffer, in);
        demo.append(buffer, n);
        ::kill(pid, signal);
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) demo.append(buffer, n);
        // The rest is read to its end before waitpid. A child stuck writing into a full FIFO could
        // not exit, and both processes would wait for each other.
        std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << signal;
        // A run killed outright by the signal would fail the WIFEXITED check above. One that
        // handles it exits with 130 for SIGINT (2) or 143 for SIGTERM (15).
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_EQ(demo.rfind("zog-demo 1\n", 0), 0u);
        EXPECT_NE(demo.find("\nend "), std::string::npos) << signal;
        // Each "tap UP" line is 7 bytes, so the limit is 50,000 * 7 * 4 = 1,400,000 bytes.
        EXPECT_LT(demo.size(), taps.size() * 4);  // it stopped long before the script's end
    }
}

}  // namespace
}  // namespace zog::e2e

namespace zog::e2e {
namespace {

// The end of a headless script is the window's close: the same request, taken
// at the program's next wait. On every kind of screen it leaves through the
// program's own shutdown within the music's fade, and the table file is kept.
TEST_F(HostFaults, ClosingOnEveryKindOfScreenEndsTheRunAtOnce) {
    // Each script starts with the one before it, so a change to the timing here moves every later
    // screen as well.
    const std::string menu = "wait 100\ntap ESC\nwait 96\nwait 100\ntap ESC\nwait 196\n";
    const std::string intro = menu + "wait 100\ntap F1\nwait 96\nwait 100\ntap SPACE\nwait 196\n";
    const std::string game = intro + "wait 100\ntap SPACE\nwait 196\n";
    const std::string over = game + "tap ESC\nwait 346\n";
    const std::string entry = over + "tap SPACE\nwait 296\n";
    struct Case {
        const char* screen;
        std::string script;
    };
    const Case cases[] = {
        {"opening_pictures", "wait 60\n"},
        {"title_sequence", "wait 100\ntap ESC\nwait 96\n"},
        {"menu", menu},
        {"code_entry", menu + "tap F2\nwait 20\ntype AB\n"},
        {"settings", menu + "tap F5\nwait 120\n"},
        {"credits", menu + "tap C\nwait 1500\n"},
        {"game_intro", menu + "wait 100\ntap F1\nwait 96\n"},
        {"level_intro", intro},
        {"game", game},
        {"game", game + "tap P\nwait 10\n"},  // paused
        {"game_over", over},
        {"high_score_entry", entry + "type ZO\n"},
        {"high_scores", entry + "type ZOE\ntap ENTER\nwait 296\n"},
    };
    const std::string table = blank_last_table("NOBODY              ");
    for (const Case& k : cases) {
        write_file(dir_ / "ZOG!.HI", table);
        // The dump comes last, so at.json holds the screen and the frame at which the script ends
        // and the close is asked for.
        write_file(dir_ / "s.txt", k.script + "dump at.json\n");
        const RunResult r = run_zog(dir_, "--headless --script s.txt --record d.demo");
        ASSERT_EQ(r.status, 0) << k.screen << ": " << r.output;
        const Json at = read_json(dir_ / "at.json");
        EXPECT_EQ(at["screen"].string().value_or(""), k.screen);
        const int64_t frame = at["frame"].integer().value_or(-1);
        // The 200 frames allowed are a little under three seconds. If the dump had no frame, the
        // -1 would wrap in the unsigned sum and leave a limit of frame 199.
        EXPECT_LT(demo("d.demo").end, frame_start(uint64_t(frame) + 200)) << k.screen;
        // k.screen is a plain pointer, so it is made a string to compare the text and not the
        // address. This is the one case that presses ENTER on a name. The entry case stops after
        // typing ZO, so its table must stay as it was.
        if (std::string(k.screen) == "high_scores") {
            EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), blank_last_table("ZOE                 "));
        } else {
            EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), table) << k.screen;
        }
    }
}

}  // namespace
}  // namespace zog::e2e

namespace zog::e2e {
namespace {

// A shot, a dump, a recording or a capture that cannot be written fails the
// run at its end, and harms nothing else: the game goes on, the table is
// saved and the other files are written.
TEST_F(HostFaults, AnUnwritableOutputLeavesTheRestOfTheRunWhole) {
    for (const char* args : {"--script shot.txt --record d.demo --audio a.wav",
                             "--script dump.txt --record d.demo --audio a.wav",
                             "--script plain.txt --record /proc/d.demo --audio a.wav",
                             "--script plain.txt --record d.demo --audio /proc/a.wav"}) {
        write_file(dir_ / "ZOG!.HI", blank_last_table("NOBODY              "));
        write_file(dir_ / "shot.txt", std::string("wait 2\nshot /proc/s.png\n") + kEnterAName);
        write_file(dir_ / "dump.txt", std::string("wait 2\ndump /proc/s.json\n") + kEnterAName);
        write_file(dir_ / "plain.txt", kEnterAName);
        // What an earlier round wrote must go first. A shown.json left by the dump case, for
        // example, would make the refused recording look as if it had run.
        std::filesystem::remove(dir_ / "d.demo");
        std::filesystem::remove(dir_ / "a.wav");
        std::filesystem::remove(dir_ / "shown.json");
        const RunResult r = run_zog(dir_, std::string("--headless --warp 1 ") + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(has(r.output, ": cannot be written\n")) << args << ": " << r.output;
        // The check above finds the message anywhere in the output. Counting the line ends shows
        // that nothing else was printed with it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        const bool record_fails = has(args, "/proc/d.demo");
        const bool audio_fails = has(args, "/proc/a.wav");
        if (record_fails || audio_fails) {
            // Refused before anything runs.
            EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), blank_last_table("NOBODY              "));
            EXPECT_FALSE(std::filesystem::exists(dir_ / "shown.json")) << args;
            continue;
        }
        EXPECT_EQ(read_file(dir_ / "ZOG!.HI"), blank_last_table("ZOE                 ")) << args;
        EXPECT_EQ(last_line(dir_ / "shown.json"), "ZOE                 ") << args;
        EXPECT_EQ(demo("d.demo").events.empty(), false) << args;
        // A plain WAV header takes 44 bytes, so a larger file holds some sound as well.
        EXPECT_GT(std::filesystem::file_size(dir_ / "a.wav"), 44u) << args;
    }
}

}  // namespace
}  // namespace zog::e2e
