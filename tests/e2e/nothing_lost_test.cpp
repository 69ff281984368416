// The table and the files a run writes against what takes them away: a full
// disk, games saving into one folder at once, a run ended during its quit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "e2e/run_zog.hpp"
#include "formats/high_score_table.hpp"
#include "host/demo.hpp"

namespace zog::e2e {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The built-in table with the scores of its last `blank` entries blank, so
// that a game given up at once (a score of 0) enters it.
std::string table_with_blank_scores(size_t blank) {
    HighScoreTable t = builtin_high_scores();
    for (size_t e = kHighScoreEntries - blank; e < kHighScoreEntries; ++e)
        for (size_t i = 0; i < kHighScoreDigits; ++i)
            t[e * kHighScoreLine + kHighScoreScoreAt + i] = ' ';
    const auto bytes = encode_high_score_file(t);
    return {bytes.begin(), bytes.end()};
}

// With --warp 1: a game given up at once, the name entered, the table shown.
std::string enter_a_name(const std::string& name) {
    return INTO_THE_LEVEL "wait 90\ntap ESC\nwait 346\ntap SPACE\nwait 296\ntype " + name +
           "\ntap ENTER\nwait 100\n";
}

// The names in a table file, or nothing when it is not a whole table.
std::optional<std::vector<std::string>> names_in(const std::string& file) {
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    const auto table = decode_high_score_file(bytes);
    if (!table) return std::nullopt;
    std::vector<std::string> names;
    for (size_t e = 0; e < kHighScoreEntries; ++e) {
        std::string name(table->begin() + long(e * kHighScoreLine),
                         table->begin() + long(e * kHighScoreLine + kHighScoreName));
        names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    return names;
}

// Runs zog in a folder on a small file system of its own (a tmpfs in a mount
// namespace of the test's), filled to the last byte once the folder's files
// are in place. The folder's files are copied back into `dir` afterwards.
struct FullDiskRun {
    bool possible = false;
    int status = -1;
    std::string output;
};

FullDiskRun run_on_a_full_disk(const fs::path& dir, const std::string& args) {
    const fs::path disk = dir / "disk";
    fs::create_directories(disk);
    const std::string script =
        "mount -t tmpfs -o size=256k tmpfs \"$1\" 2>/dev/null || exit 77\n"
        "cp -p \"$2\"/in/* \"$1\"/ && cd \"$1\" || exit 78\n"
        "dd if=/dev/zero of=fill bs=4k 2>/dev/null\n"
        "\"$3\" $4 > \"$2\"/output 2>&1; status=$?\n"
        "rm fill; cp -p * \"$2\"/out/ 2>/dev/null; exit $status\n";
    fs::create_directories(dir / "out");
    const std::string command = "unshare -rm sh -c '" + script + "' sh '" + disk.string() + "' '" +
                                dir.string() + "' '" + ZOG_BINARY + "' '" + args +
                                "' > /dev/null 2>&1";
    const int st = std::system(command.c_str());
    FullDiskRun r;
    const int code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    if (code == 77 || code == 127 || code == 1) return r;  // no namespaces or tmpfs here
    r.possible = true;
    r.status = code;
    r.output = read_file(dir / "output");
    return r;
}

// On a full disk the table stays as it was, byte for byte, and every file
// that cannot be written whole fails the run with one line.
TEST(NothingLost, AFullDiskLeavesTheOldTableAndFailsWhatCannotBeWritten) {
    const std::string old_table = table_with_blank_scores(1);
    struct Case {
        const char* args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"--headless --warp 1 --script s.txt", 0, ""},
        {"--headless --warp 1 --script s.txt --record d.demo", 2, "d.demo: cannot be written"},
        {"--headless --warp 1 --script s.txt --audio a.wav", 2, "a.wav: cannot be written"},
        {"--headless --warp 1 --script dump.txt", 2, "state.json: cannot be written"},
        {"--headless --warp 1 --script shot.txt", 2, "shot.png: cannot be written"},
    };
    for (const Case& k : cases) {
        const ScratchDir dir("e2e-full-disk");
        fs::create_directories(dir / "in");
        write_file(dir / "in" / "ZOG!.HI", old_table);
        write_file(dir / "in" / "s.txt", enter_a_name("ZOE"));
        write_file(dir / "in" / "dump.txt", enter_a_name("ZOE") + "dump state.json\n");
        write_file(dir / "in" / "shot.txt", enter_a_name("ZOE") + "shot shot.png\n");
        const FullDiskRun r = run_on_a_full_disk(dir.path(), k.args);
        if (!r.possible) GTEST_SKIP() << "no small file system of the test's own here";
        EXPECT_EQ(r.status, k.status) << k.args << ": " << r.output;
        EXPECT_TRUE(has(r.output, k.message)) << k.args << ": " << r.output;
        EXPECT_EQ(read_file(dir / "out" / "ZOG!.HI"), old_table) << k.args;
        EXPECT_FALSE(fs::exists(dir / "out" / "ZOG!.NEW")) << k.args;
    }
}

// Built a piece at a time: the compiler misreads "s" + to_string(g) + ".txt".
std::string script_of(int game) {
    std::string name = "s";
    name += std::to_string(game);
    name += ".txt";
    return name;
}

pid_t start_zog(const fs::path& dir, const std::string& script) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execl(ZOG_BINARY, ZOG_BINARY, "--headless", "--warp", "1", "--script", script.c_str(),
                nullptr);
        ::_exit(127);
    }
    return pid;
}

// Eight games in one folder enter their names at once, round after round,
// while a watcher reads the table as fast as it can: it is never missing or
// short, and it ends with the five latest names of all the games.
TEST(NothingLost, GamesSavingIntoOneFolderAtOnceKeepEveryEntryThatRanks) {
    const ScratchDir dir("e2e-shared-folder");
    constexpr int kGames = 8, kRounds = 4;
    for (int g = 0; g < kGames; ++g)
        write_file(dir / script_of(g), enter_a_name("GAME " + std::to_string(g)));
    for (int round = 0; round < kRounds; ++round) {
        write_file(dir / "ZOG!.HI", table_with_blank_scores(kHighScoreEntries));
        std::atomic<bool> running{true};
        std::atomic<int> looks{0}, bad{0};
        std::thread watcher([&] {
            while (running) {
                if (!names_in(read_file(dir / "ZOG!.HI"))) ++bad;
                ++looks;
            }
        });
        std::vector<pid_t> games;
        for (int g = 0; g < kGames; ++g) games.push_back(start_zog(dir.path(), script_of(g)));
        for (const pid_t pid : games) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        running = false;
        watcher.join();
        EXPECT_EQ(bad, 0) << "round " << round << ", of " << looks << " looks";
        const auto names = names_in(read_file(dir / "ZOG!.HI"));
        ASSERT_TRUE(names) << "round " << round;
        // Each game's 0 ranks first, so the table holds five games' names.
        std::set<std::string> games_named;
        for (const std::string& n : *names)
            if (n.rfind("GAME ", 0) == 0) games_named.insert(n);
        EXPECT_EQ(games_named.size(), kHighScoreEntries) << "round " << round;
        EXPECT_FALSE(fs::exists(dir / "ZOG!.NEW"));
    }
}

// Q during the first picture starts the quit; the script then ends (the same
// request as a closed window or a signal) at every point of the music's fade.
TEST(NothingLost, ARunEndedDuringItsQuitStillEndsThroughItsShutdown) {
    const ScratchDir dir("e2e-quit-cut-short");
    for (const int after : {1, 30, 66, 100, 140, 191, 250}) {
        write_file(dir / "s.txt", "wait 60\npress Q\nwait " + std::to_string(after) + "\n");
        const RunResult r = run_zog(dir.path(), "--headless --script s.txt --record q.demo");
        EXPECT_EQ(r.status, 0) << after << ": " << r.output;
        Demo d;
        std::string error;
        EXPECT_TRUE(d.load((dir / "q.demo").string(), error)) << after << ": " << error;
    }
}

// A signal that comes before the program has started anything (here held
// back until the program can take it) ends the run the same way.
TEST(NothingLost, ASignalAtTheVeryStartEndsTheRunThroughItsShutdown) {
    const ScratchDir dir("e2e-early-signal");
    write_file(dir / "s.txt", "wait 100000\n");
    for (const int signal : {SIGINT, SIGTERM}) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            sigset_t held;
            sigemptyset(&held);
            sigaddset(&held, signal);
            sigprocmask(SIG_BLOCK, &held, nullptr);
            ::raise(signal);
            if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
            ::execl(ZOG_BINARY, ZOG_BINARY, "--headless", "--script", "s.txt", "--record",
                    "early.demo", nullptr);
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        Demo d;
        std::string error;
        EXPECT_TRUE(d.load((dir / "early.demo").string(), error)) << signal << ": " << error;
        EXPECT_LT(d.end, frame_start(300)) << signal;
    }
}

}  // namespace
}  // namespace zog::e2e
