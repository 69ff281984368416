// The save killed with SIGKILL at each of its system calls in turn: a traced
// child stops at every call, and is killed at the k-th for every k up to the
// end of the save, so every point at which a kill can land is tried once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/high_score_table.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "scratch_dir.hpp"
#include "shell/high_scores.hpp"

namespace zog {
namespace {

std::string file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string as_file(const HighScoreTable& t) {
    const auto bytes = encode_high_score_file(t);
    return std::string(bytes.begin(), bytes.end());
}

enum class Ending { killed, finished, untraced };

// Forks a child that saves `table` into `dir` once it is let go; the parent
// lets it reach `calls` system-call stops and then kills it.
Ending save_killed_after(const std::filesystem::path& dir, const HighScoreTable& table, int calls) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        Pc pc(PcConfig{dir.string(), 0});
        Program p(pc);
        p.front_end.high_scores = table;
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(3);
        ::raise(SIGSTOP);
        save_high_scores(p);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);  // stopped before the save
    if (WIFEXITED(status)) return Ending::untraced;
    for (int k = 0; k < calls; ++k) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) return Ending::finished;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return Ending::killed;
}

TEST(HighScoreSave, AKillAtAnyOfItsCallsLeavesTheOldTableOrTheNew) {
    const ScratchDir dir("high-score-kills");
    const std::filesystem::path hi = dir / kHighScoreFile;
    const HighScoreTable before = builtin_high_scores();
    HighScoreTable after = before;
    insert_high_score(after, 0, score_text(123456));
    const std::string old_file = as_file(before), new_file = as_file(after);

    int kills = 0, old_seen = 0, new_seen = 0;
    // Each call stops the child twice, on its way in and on its way out.
    for (int calls = 0; calls < 400; ++calls) {
        std::ofstream(hi, std::ios::binary) << old_file;
        std::filesystem::remove(dir / kHighScoreTempFile);
        const Ending e = save_killed_after(dir.path(), after, calls);
        if (e == Ending::untraced) GTEST_SKIP() << "no tracing of a child here";
        if (e == Ending::finished) {
            EXPECT_EQ(file_bytes(hi), new_file);
            break;
        }
        ++kills;
        const std::string now = file_bytes(hi);
        EXPECT_TRUE(now == old_file || now == new_file) << "killed after " << calls << " stops";
        old_seen += now == old_file;
        new_seen += now == new_file;
    }
    // The kills fell both before the rename and after it.
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
    EXPECT_LT(kills, 400);
}

}  // namespace
}  // namespace zog
