// The save killed with SIGKILL at each of its system calls in turn, and each
// of its file calls made to fail in turn as a full disk fails them: a traced
// child stops at every call, so every point at which a kill or a failure can
// land is tried once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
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

// Forks a child that saves `table` into `dir` once it is let go, traced and
// stopped before the save; its pid, or -1 when it cannot be traced.
pid_t traced_save(const std::filesystem::path& dir, const HighScoreTable& table) {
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
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? -1 : pid;
}

// Lets the child reach `calls` system-call stops and then kills it.
Ending save_killed_after(const std::filesystem::path& dir, const HighScoreTable& table, int calls) {
    const pid_t pid = traced_save(dir, table);
    if (pid < 0) return Ending::untraced;
    int status = 0;
    for (int k = 0; k < calls; ++k) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) return Ending::finished;
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return Ending::killed;
}

// A folder holding the old table, and the new table that a save puts there.
class HighScoreSave : public ::testing::Test {
  protected:
    HighScoreSave() {
        insert_high_score(after, 0, score_text(123456));
        new_file = as_file(after);
    }
    void reset() const {
        std::ofstream(hi, std::ios::binary) << old_file;
        std::filesystem::remove(dir / kHighScoreTempFile);
    }

    const ScratchDir dir{"high-score-save"};
    const std::filesystem::path hi = dir / kHighScoreFile;
    HighScoreTable after = builtin_high_scores();
    const std::string old_file = as_file(builtin_high_scores());
    std::string new_file;
};

TEST_F(HighScoreSave, AKillAtAnyOfItsCallsLeavesTheOldTableOrTheNew) {
    int kills = 0, old_seen = 0, new_seen = 0;
    // Each call stops the child twice, on its way in and on its way out.
    for (int calls = 0; calls < 400; ++calls) {
        reset();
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

#if defined(__x86_64__)
// The calls of the save that reach the disk or the folder.
bool file_call(long number) {
    static const std::set<long> kCalls = {
        SYS_open,   SYS_openat,   SYS_read,      SYS_write,  SYS_fsync,    SYS_fdatasync, SYS_close,
        SYS_rename, SYS_renameat, SYS_renameat2, SYS_unlink, SYS_unlinkat, SYS_flock};
    return kCalls.count(number) > 0;
}

struct Failed {
    bool reached = false;  // the save made that many file calls
    long call = -1;
};

// Lets the child run to its `nth` file call and makes that call fail with
// ENOSPC without running it, then lets the save finish.
Failed save_failing_call(const std::filesystem::path& dir, const HighScoreTable& table, int nth) {
    Failed failed;
    const pid_t pid = traced_save(dir, table);
    if (pid < 0) return failed;
    int status = 0, seen = 0;
    bool entering = true;
    for (;;) {
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) return failed;
        user_regs_struct regs{};
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        const bool entry = entering;
        entering = !entering;
        if (!entry || !file_call(long(regs.orig_rax)) || seen++ < nth) continue;
        failed = {true, long(regs.orig_rax)};
        regs.orig_rax = uint64_t(-1);  // no such call: the kernel skips it
        ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        ::ptrace(PTRACE_GETREGS, pid, nullptr, &regs);
        regs.rax = uint64_t(-ENOSPC);
        ::ptrace(PTRACE_SETREGS, pid, nullptr, &regs);
        ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
        ::waitpid(pid, &status, 0);
        return failed;
    }
}

TEST_F(HighScoreSave, AFailureOfAnyOfItsFileCallsLeavesTheOldTableOrTheNewAndNoLeftover) {
    int tried = 0, old_seen = 0;
    for (int nth = 0; nth < 100; ++nth) {
        reset();
        const Failed f = save_failing_call(dir.path(), after, nth);
        if (!f.reached) break;
        ++tried;
        const std::string now = file_bytes(hi);
        EXPECT_TRUE(now == old_file || now == new_file) << "call " << nth << " (" << f.call << ")";
        // The data or its way to the disk failing never puts the new table in place.
        if (f.call == SYS_write || f.call == SYS_fsync || f.call == SYS_rename) {
            EXPECT_EQ(now, old_file) << "call " << nth << " (" << f.call << ")";
        }
        EXPECT_FALSE(std::filesystem::exists(dir / kHighScoreTempFile)) << "call " << nth;
        old_seen += now == old_file;
    }
    if (tried == 0) GTEST_SKIP() << "no tracing of a child here";
    EXPECT_GT(old_seen, 3);
    EXPECT_LT(tried, 100);
}
#endif

}  // namespace
}  // namespace zog
