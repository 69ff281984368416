// zog-soak: the whole program for a million frames of random play, checked on
// every frame, run twice to end in the same state; and the high-score save
// killed at random points.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/arguments.hpp"
#include "programs/soak/save_kills.hpp"
#include "programs/soak/soak_run.hpp"

namespace {

using namespace zog;

// --kills above 0 selects the second form, in which --seeds, --frames and --shot have no effect.
constexpr const char* kUsage =
    "usage: zog-soak [--seed S] [--seeds K] [--frames N] [--shot FILE.png]\n"
    "       zog-soak --kills N --zog PATH [--games G] [--seed S]\n";

// A folder of its own for the high-score file, removed afterwards.
class Folder {
  public:
    Folder() {
        // mkdtemp writes the folder's real name over the six X's, so it needs a string it may
        // change. If it fails, path_ stays empty, which soak_seed() tests.
        std::string pattern = (std::filesystem::temp_directory_path() / "zog-soak-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Folder() {
        // The overload with an error code does not throw for a file that cannot be removed, as a
        // destructor must not. An empty path means that no folder was made.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The steady clock does not jump when the system's time is set.
double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Two runs of one seed: both free of faults and ending in one state.
bool soak_seed(uint64_t seed, uint64_t frames, const std::string& shot) {
    // Both results are kept, because their final states are compared after the loop.
    SoakResult runs[2];
    for (int i = 0; i < 2; ++i) {
        // A new folder for each run: a high-score file left by the first would give the second a
        // different start, and the two states could then differ without a fault in the program.
        const Folder folder;
        if (folder.path().empty()) {
            std::fprintf(stderr, "zog-soak: cannot make a temporary folder\n");
            return false;
        }
        const auto start = std::chrono::steady_clock::now();
        // Only the first run gets the picture's name, so the second does not write the file again.
        runs[i] = soak(seed, frames, folder.path(), i == 0 ? shot : "");
        const double took = seconds_since(start);
        const SoakResult& r = runs[i];
        if (!r.fault.empty()) {
            // The command printed stops at the frame of the fault: a fault at frame 1234 of seed 7
            // gives --seed 7 --frames 1234, however many frames were asked for.
            std::fprintf(stderr,
                         "zog-soak: seed %llu, frame %llu: %s\n"
                         "replay: zog-soak --seed %llu --frames %llu --shot fault.png\n",
                         (unsigned long long)seed, (unsigned long long)r.frames, r.fault.c_str(),
                         (unsigned long long)seed, (unsigned long long)r.frames);
            return false;
        }
        // The second run repeats the first, so its figures are not printed.
        if (i == 0) {
            std::printf("seed %llu: %llu frames in %.1f s (%.0f frames/s), %llu sessions;",
                        (unsigned long long)seed, (unsigned long long)r.frames, took,
                        double(r.frames) / took, (unsigned long long)r.sessions);
            std::printf(
                " games %llu, levels %llu, game overs %llu, code entries %llu, "
                "settings %llu, names %llu, finales %llu, levels up to %llu\n",
                (unsigned long long)r.screen_entries[size_t(Screen::game_intro)],
                (unsigned long long)r.screen_entries[size_t(Screen::level_intro)],
                (unsigned long long)r.screen_entries[size_t(Screen::game_over)],
                (unsigned long long)r.screen_entries[size_t(Screen::code_entry)],
                (unsigned long long)r.screen_entries[size_t(Screen::settings)],
                (unsigned long long)r.screen_entries[size_t(Screen::high_score_entry)],
                (unsigned long long)r.screen_entries[size_t(Screen::finale)],
                (unsigned long long)r.top_level);
            std::printf("  windows closed on:");
            // closed_on is indexed by the value of Screen, and screens with a count of 0 are left
            // out.
            for (size_t k = 0; k < r.closed_on.size(); ++k)
                if (r.closed_on[k] > 0)
                    std::printf(" %s %llu", std::string(screen_name(Screen(k))).c_str(),
                                (unsigned long long)r.closed_on[k]);
            std::printf("\n");
            // Shows the figures before the second run begins, even when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
        }
    }
    // Reached only when neither run had a fault, so a difference here means that the seed alone
    // did not decide the play.
    if (runs[0].state != runs[1].state) {
        std::fprintf(stderr,
                     "zog-soak: seed %llu: two runs ended in different states\n"
                     "replay: zog-soak --seed %llu --frames %llu\n",
                     (unsigned long long)seed, (unsigned long long)seed,
                     (unsigned long long)frames);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Without options, seed 1 is played twice for a million frames each.
    uint64_t seed = 1, seeds = 1, frames = 1'000'000, kills = 0, games = 1;
    std::string zog, shot;
    const std::string fault = read_arguments(argc, argv,
                                             {.texts = {{"--zog", &zog}, {"--shot", &shot}},
                                              .numbers = {{"--seed", &seed},
                                                          {"--seeds", &seeds, 1},
                                                          {"--frames", &frames, 1},
                                                          {"--kills", &kills},
                                                          {"--games", &games, 1, 64}}});
    // The exit codes: 2 for wrong arguments, 1 for a failed check or run, 0 when everything held.
    if (!fault.empty()) {
        std::fprintf(stderr, "zog-soak: %s\n", fault.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (kills > 0) {
        if (zog.empty()) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const Folder folder;
        const KillTally t =
            kill_saves(std::filesystem::absolute(zog).string(), folder.path(), kills, seed, games);
        if (!t.error.empty()) {
            std::fprintf(stderr, "zog-soak: %s\n", t.error.c_str());
            return 1;
        }
        // The rounds with a kill are the sum of the three outcomes: 60 old, 40 new and 0 damaged
        // make 100. Rounds whose save was done before the kill are counted apart.
        std::printf(
            "%llu kills during the save, %llu game%s at a time, in %llu rounds with a kill: "
            "the table afterwards the old one %llu times, a new one %llu times, damaged or "
            "missing %llu times (and %llu rounds that saved before their kill)\n",
            (unsigned long long)kills, (unsigned long long)games, games == 1 ? "" : "s",
            (unsigned long long)(t.old_table + t.new_table + t.damaged),
            (unsigned long long)t.old_table, (unsigned long long)t.new_table,
            (unsigned long long)t.damaged, (unsigned long long)t.unkilled);
        // The old table and a new one are both good outcomes, since a save must happen wholly or
        // not at all; one damaged or missing table fails the run.
        return t.damaged == 0 ? 0 : 1;
    }
    // --seed 5 --seeds 3 plays seeds 5, 6 and 7, and the first that fails ends the program.
    for (uint64_t s = seed; s < seed + seeds; ++s)
        if (!soak_seed(s, frames, shot)) return 1;
    return 0;
}
