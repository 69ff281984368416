/*
 * Measures how long the game takes to save its high-score table, then starts it again and again
 * and kills it at random moments around that save. Each round puts the old table back, opens an
 * inotify watch, runs one or more games in the folder and sorts the file left behind into one of
 * the tallies. The timing runs come first because they supply both the span the random delays are
 * drawn from and the table a lone finished game must leave. The watch starts the clock for the
 * kills, so it must be open before the games start.
 */
#include "programs/soak/save_kills.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "formats/high_score_table.hpp"
#include "programs/soak/soak_player.hpp"
#include "shell/high_scores.hpp"

namespace zog {

namespace {

using Clock = std::chrono::steady_clock;

// A game given up at once, its score of 0 entered in a table whose last score
// is blank, and saved.
constexpr const char* kScript =
    "wait 100\ntap SPACE\nwait 196\ntap SPACE\nwait 90\ntap ESC\nwait 346\ntap SPACE\n"
    "wait 296\ntype SOAK\ntap ENTER\nwait 100\n";

// The text serves both as the file each round starts from and as the pattern for "nothing was
// saved", so it must be the exact bytes of the encoded table.
std::string old_table() {
    HighScoreTable t = builtin_high_scores();
    for (size_t i = 0; i < kHighScoreDigits; ++i)
        t[(kHighScoreEntries - 1) * kHighScoreLine + kHighScoreScoreAt + i] = ' ';
    const auto bytes = encode_high_score_file(t);
    return std::string(bytes.begin(), bytes.end());
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Watch {
    int fd = -1;
    explicit Watch(const std::string& directory) {
        // Non-blocking, so that seen() can read until the queue is empty; close-on-exec, so that
        // the started games do not inherit the descriptor.
        fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // IN_CREATE reports the new file, IN_MOVED_TO a rename onto the table's name.
        if (fd >= 0 && inotify_add_watch(fd, directory.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
            close(fd);
            fd = -1;
        }
    }
    ~Watch() {
        if (fd >= 0) close(fd);
    }
    // Which of the two files were created or moved in since the last look.
    struct Seen {
        bool temp = false, table = false;
    };
    // Takes every queued event, so a later call reports only what happened since. When the new
    // file and the rename both fall between two looks, both flags come back true at once.
    Seen seen() {
        alignas(inotify_event) char buffer[4096];
        Seen s;
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) return s;
            // Records differ in length: a 16-byte header, then `len` bytes of padded name. With a
            // `len` of 16 the next record starts 32 bytes on. An event without a name has a `len`
            // of 0, so the name is read only after that test.
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && std::strcmp(e->name, kHighScoreTempFile) == 0) s.temp = true;
                if (e->len > 0 && std::strcmp(e->name, kHighScoreFile) == 0) s.table = true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }
};

bool whole_table(const std::string& file) {
    const std::vector<uint8_t> bytes(file.begin(), file.end());
    return decode_high_score_file(bytes).has_value();
}

// The parent gets the child's pid at once. The child changes folder before the exec, so a relative
// `zog` is looked up from `directory`. It leaves by _exit, which keeps it from running the
// parent's exit handlers or flushing its copied streams; status 127 then fails the test for a
// clean exit in kill_saves.
pid_t start_zog(const std::string& zog, const std::string& directory) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(directory.c_str()) != 0) _exit(127);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(zog.c_str(), zog.c_str(), "--headless", "--warp", "1", "--script", "s.txt", nullptr);
    _exit(127);
}

}  // namespace

// `kills` counts games killed, not rounds: a round in which every game ends by itself leaves `k`
// as it was and another follows, while a round of 3 games can add 3 and so overshoot by 2. The
// tallies count rounds.
KillTally kill_saves(const std::string& zog, const std::string& directory, uint64_t kills,
                     uint64_t seed, uint64_t games) {
    KillTally tally;
    const std::string hi = directory + "/" + kHighScoreFile;
    const std::string before = old_table();
    std::ofstream(directory + "/s.txt") << kScript;
    auto reset = [&] {
        // The temporary stream closes at the end of the statement, so the old table is written out
        // before any game starts.
        std::ofstream(hi, std::ios::binary) << before;
        // A killed game can leave its new file behind. Opening a file that exists raises no
        // IN_CREATE, so the leftover would hide the next save's start.
        unlink((directory + "/" + kHighScoreTempFile).c_str());
    };

    // Uninterrupted saves first: the table they write and how long a save takes,
    // from its new file to the rename.
    std::string after;
    Clock::duration save_time{};
    for (int i = 0; i < 5; ++i) {
        reset();
        // Opened after reset(), whose own writing of the table would otherwise count as an event.
        Watch watch(directory);
        if (watch.fd < 0) {
            tally.error = "cannot watch " + directory;
            return tally;
        }
        const pid_t pid = start_zog(zog, directory);
        Clock::time_point created{};
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            pollfd p{watch.fd, POLLIN, 0};
            // The 100 ms limit brings the loop back to waitpid when the game ends without another
            // event.
            if (poll(&p, 1, 100) <= 0) continue;
            const Clock::time_point now = Clock::now();
            const Watch::Seen s = watch.seen();
            if (created == Clock::time_point{} && s.temp) created = now;
            // The longest of the five runs is kept. If one look finds both files, the difference
            // is 0 and changes nothing.
            if (created != Clock::time_point{} && s.table)
                save_time = std::max(save_time, now - created);
        }
        after = file_text(hi);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || after == before) {
            tally.error = zog + " did not save a new table";
            return tally;
        }
    }

    // Then each run is killed after a random part of that time, counted from
    // the first new file's appearance; with several games at once, each at a
    // time of its own, while a watcher reads the table as fast as it can.
    SoakRandom random(seed);
    // Half as long again as the slowest save, so that some kills fall after the rename: 4 ms gives
    // a window of 6000 microseconds and delays of 0 to 6000. The added 1 also keeps below() from
    // dividing by 0 when the window is empty.
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(save_time * 3 / 2);
    const uint32_t span = uint32_t(window.count()) + 1;
    for (uint64_t k = 0; k < kills;) {
        reset();
        Watch watch(directory);
        std::atomic<bool> watching{true};
        std::atomic<uint64_t> torn{0};
        std::thread watcher;
        if (games > 1)
            watcher = std::thread([&] {
                while (watching)
                    if (!whole_table(file_text(hi))) ++torn;
            });
        std::vector<pid_t> pids;
        std::vector<Clock::duration> delays;
        for (uint64_t g = 0; g < games; ++g) {
            pids.push_back(start_zog(zog, directory));
            delays.push_back(std::chrono::microseconds(random.below(span)));
        }
        Clock::time_point created{};
        bool killed = false;
        size_t left = pids.size();
        std::vector<bool> done(pids.size(), false);
        while (left > 0) {
            if (created == Clock::time_point{}) {
                pollfd p{watch.fd, POLLIN, 0};
                // No waiting here: the loop spins so that a kill comes close to its due time,
                // which may be only microseconds away.
                if (poll(&p, 1, 0) > 0 && watch.seen().temp) created = Clock::now();
            }
            for (size_t g = 0; g < pids.size(); ++g) {
                if (done[g]) continue;
                int status = 0;
                const bool ended = waitpid(pids[g], &status, WNOHANG) != 0;
                const bool due =
                    created != Clock::time_point{} && Clock::now() >= created + delays[g];
                if (!ended && !due) continue;
                if (!ended) {
                    // A game that ended since the waitpid above is still unreaped, so its pid
                    // cannot belong to another process; it counts as killed all the same.
                    kill(pids[g], SIGKILL);
                    waitpid(pids[g], &status, 0);
                    ++k;
                    killed = true;
                }
                done[g] = true;
                --left;
            }
        }
        watching = false;
        // The thread uses `watching`, `torn` and `hi` by reference, so it must have ended before
        // `torn` is judged and the round's variables go.
        if (watcher.joinable()) watcher.join();
        const std::string now = file_text(hi);
        if (torn > 0 || !whole_table(now)) {
            ++tally.damaged;
        } else if (now == before) {
            ++tally.old_table;
        } else if (games == 1 && now != after) {
            // A lone game must leave exactly the table of the uninterrupted runs. Several games
            // may each add an entry, so there a whole table that differs from the old one is
            // enough.
            ++tally.damaged;
        } else if (killed) {
            ++tally.new_table;
        } else {
            ++tally.unkilled;
        }
    }
    return tally;
}

}  // namespace zog
