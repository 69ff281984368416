// zog-solve: finds inputs that finish a level in the real game, headless, and
// writes them as a demo; --check replays demos and confirms each still
// finishes its level with the score it recorded.
//   zog-solve --level N [--players P] [--difficulty D] [--tries K] [--threads T]
//             [--limit FRAMES] [--out DEMO] [--human]
//   zog-solve --check DEMO...
//   zog-solve --robust DEMO...
//   zog-solve --chain DIR [--players P] [--difficulty D]
//   zog-solve --idle [--players P] [--difficulty D]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "host/arguments.hpp"
#include "programs/solver/chain.hpp"
#include "programs/solver/level_run.hpp"

namespace {

using namespace zog;

struct Options {
    uint16_t level = 1, players = 1, difficulty = 1;
    int tries = 48;
    int threads = int(std::max(1u, std::thread::hardware_concurrency()));
    uint64_t limit = 20000;
    std::string out;
    bool verbose = false;
    bool human = false;  // fly within a person's limits; keep only runs that survive jitter
    bool robust = false;
    std::vector<std::string> check;
    std::string chain;
    bool idle = false;
};

int usage() {
    std::fputs(
        "usage: zog-solve --level N [--players 1|2] [--difficulty 0|1|2] [--tries K]\n"
        "                 [--threads T] [--limit FRAMES] [--out DEMO] [--verbose] [--human]\n"
        "       zog-solve --check DEMO...\n"
        "       zog-solve --robust DEMO...\n"
        "       zog-solve --chain DIR [--players 1|2] [--difficulty 0|1|2]\n"
        "       zog-solve --idle [--players 1|2] [--difficulty 0|1|2]\n",
        stderr);
    return 2;
}

// A person's demo must finish its level in kHeldUp of kReplays replays with
// its key times moved by up to kJitter frames.
constexpr int kReplays = 5, kHeldUp = 3, kJitter = 2;

uint64_t jitter_limit(uint64_t frames) {
    return frames * 2 + 500;
}

Tuning tuning_for(int attempt) {
    std::mt19937 r(uint32_t(attempt) * 2654435761u + 7);
    std::uniform_real_distribution<double> u(0, 1);
    Tuning t;
    t.seed = uint32_t(attempt + 1);
    if (attempt == 0) return t;
    t.speed = 0.7 + 1.0 * u(r);
    t.caution = 0.35 + 0.45 * u(r);
    t.margin = int(r() % 4);
    t.noise = attempt < 8 ? 0.0 : 0.03 * u(r);
    t.hungry = 6000 + int(10000 * u(r));
    t.keep_off = r() % 2 == 0;
    t.swim_reach = r() % 2 == 0 ? 48 : 2;
    return t;
}

// A person's flight, replayed with its timing off, drifts a little with
// every key change, and the more the longer it goes on: so the human pilot
// flies briskly, lets the speed stray before it changes a key, and on a
// long way lands on a platform between (a landed craft has no speed left to
// drift with).
Tuning human_tuning(int attempt, const HumanLimits& limits) {
    Tuning t = tuning_for(attempt);
    std::mt19937 r(uint32_t(attempt) * 40503u + 11);
    std::uniform_real_distribution<double> u(0, 1);
    t.speed = 1.0 + 1.2 * u(r);
    t.reaction = limits.reaction;
    t.band = 0.1 + 0.15 * u(r);
    t.berth = 17 + int(r() % 16);
    t.margin = 1 + int(r() % 4);
    t.hop = attempt % 3 == 0 ? 0 : 60 + int(r() % 100);
    return t;
}

bool better(const RunResult& a, const RunResult& b) {
    if (a.won != b.won) return a.won;
    if (a.frames != b.frames) return a.frames < b.frames;
    return a.energy > b.energy;
}

// Runs `job(i)` for i in 0..n-1 on the option's threads.
template <class Job>
void for_each_parallel(int threads, size_t n, Job job) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < n; i = next++) job(i);
        });
    for (std::thread& t : pool) t.join();
}

// The keys' moves of rehearsal replay r: others than the jitter check's, so
// that the check of the finished demo is a test it has not trained for.
uint32_t rehearsal_seed(int r) {
    return uint32_t(r + 101) * 2654435761u;
}

bool write_demo(const Options& o, const RunResult& best) {
    if (o.out.empty()) return true;
    if (!best.demo.save(o.out)) {
        std::fprintf(stderr, "zog-solve: %s cannot be written\n", o.out.c_str());
        return false;
    }
    std::ofstream(o.out, std::ios::app) << "# result frames " << best.frames << " energy "
                                        << best.energy << " score " << best.score << "\n";
    return true;
}

// Tries a second of wall-clock time, for the report line.
class TryClock {
  public:
    double per_second(int tries) const {
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began_;
        return spent.count() > 0 ? tries / spent.count() : 0;
    }

  private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

int solve(const Options& o) {
    const TryClock clock;
    const Branch start = level_start(o.level, o.players, o.difficulty);
    std::mutex lock;
    RunResult best;
    int wins = 0;
    for_each_parallel(o.threads, size_t(std::max(0, o.tries)), [&](size_t i) {
        RunResult r = fly_level(start, tuning_for(int(i)), o.limit);
        std::lock_guard guard(lock);
        if (o.verbose)
            std::printf("try %zu: %s after %llu frames, energy %d, score %u\n", i,
                        r.won ? "finished" : "lost", (unsigned long long)r.frames, r.energy,
                        r.score);
        wins += r.won;
        if (better(r, best)) best = std::move(r);
    });
    std::printf(
        "level %d players %d difficulty %d: %s in %llu frames, energy %d, score %u "
        "(%d of %d tries finished, %.1f tries/s)\n",
        o.level, o.players, o.difficulty, best.won ? "finished" : "NOT finished",
        (unsigned long long)best.frames, best.energy, best.score, wins, o.tries,
        clock.per_second(o.tries));
    if (!best.won) return 1;
    return write_demo(o, best) ? 0 : 2;
}

// The human pilot learns the level part by part, as a person would: from
// what it has rehearsed, `tries` flights to the next passenger taken on or
// delivered, or to a landing; a part is kept where nearly all of the
// rehearsal's jitter replays of it still get there, the best first, and the
// demo that finishes the level must pass the check. Where no flight gets on
// from a part, the next best of the part before is taken instead. Every
// flight and every jitter replay goes on from where the part before stopped.
int rehearse(const Options& o) {
    const TryClock clock;
    const HumanLimits limits;
    constexpr int kMostParts = 40, kBatches = 3, kMostSteps = 40;
    // Flights a level gets at most, in tries: where it is not learnt by then,
    // the machine search takes over.
    constexpr int kMostFlights = 40;
    // Each part is replayed kRehearsals times from where the replays of the
    // part before stopped, its own key events moved by fresh amounts each
    // time: a part that only some timings get through, kept, would be a
    // gamble taken again in every part after it. A flight passes where
    // kRehearsalsHeld of them hold.
    constexpr int kRehearsals = 8, kRehearsalsHeld = 7;
    // Ways on kept from each part, the best first: each holds its machines.
    constexpr size_t kWaysKept = 4;
    // A jitter replay is taken up again where no key event of the next part
    // can have been moved to yet.
    constexpr PitTime kMostShift = PitTime(kJitter) * kPitHz / kFramesPerSecond;
    struct Kept {
        RunResult run;
        Branch at;                    // where the flight stopped
        std::vector<Branch> replays;  // where the jitter replays that got there too stopped
        int part = 0;                 // parts rehearsed up to here
        int held = 0;                 // replays of the part that held, finished ones too
    };
    struct Step {
        std::vector<Kept> kept;  // best first
        size_t taken = 0;
    };
    std::vector<Step> steps;  // one per part rehearsed
    Kept root;
    root.at = level_start(o.level, o.players, o.difficulty);
    root.replays.push_back(root.at);
    const PitTime start = root.at.start;
    int flights = 0, step = 0;
    RunResult best;
    while (!best.won && step++ < kMostSteps && int(steps.size()) < kMostParts &&
           flights < kMostFlights * o.tries) {
        const Kept& on = steps.empty() ? root : steps.back().kept[steps.back().taken];
        const int part = on.part;
        std::mutex lock;
        std::vector<Kept> kept;
        // A part that does not come easily gets more goes.
        for (int batch = 0; batch < kBatches && kept.empty(); ++batch, flights += o.tries)
            for_each_parallel(o.threads, size_t(std::max(0, o.tries)), [&](size_t i) {
                const int attempt = ((step * kBatches + batch) * o.tries + int(i));
                Kept got;
                got.run = fly_on(on.at, human_tuning(attempt, limits), o.limit, &limits, &got.at);
                RunResult& r = got.run;
                if (!r.won && !r.checkpoint) return;
                const Demo part_demo = r.won ? r.demo : cut(r.demo, r.demo.end);
                const PitTime keep_at = r.demo.end - kMostShift - 1;
                got.part = part + 1;
                int finished = 0;  // replays that finished the level on the way
                for (int n = 0; n < kRehearsals && !on.replays.empty(); ++n) {
                    // No more replays once too many have gone wrong.
                    if (n - int(got.replays.size()) - finished > kRehearsals - kRehearsalsHeld)
                        break;
                    Branch again;
                    const RunResult j = replay_from(
                        on.replays[size_t(n) % on.replays.size()],
                        jittered(part_demo, start, kJitter, rehearsal_seed(part * kRehearsals + n)),
                        r.won ? jitter_limit(r.frames) : r.frames + 60, r.won ? nullptr : &again,
                        keep_at);
                    if (j.won) {
                        ++finished;
                    } else if (!r.won && !j.lost &&
                               (j.progress == r.progress ||
                                j.progress.deliveries_left < r.progress.deliveries_left) &&
                               again.machine) {
                        // There, or a passenger further on.
                        got.replays.push_back(std::move(again));
                    }
                }
                // Where every replay of the part before finished the level, so does this.
                if (on.replays.empty()) finished = kRehearsals;
                const int held = int(got.replays.size()) + finished;
                // The finished demo passes the check itself, on its own replays from the start.
                const int checked =
                    r.won && held >= kRehearsalsHeld
                        ? jittered_wins(r.demo, kReplays, kJitter, jitter_limit(r.frames))
                        : 0;
                std::lock_guard guard(lock);
                if (o.verbose)
                    std::printf(
                        "part %d try %zu: %s after %llu frames, %d of %d replays hold%s\n",
                        part + 1, i, r.won ? "finished" : "got on", (unsigned long long)r.frames,
                        held, kRehearsals,
                        r.won ? (", " + std::to_string(checked) + " of 5 in the check").c_str()
                              : "");
                if (held < kRehearsalsHeld || (r.won && checked < kHeldUp)) return;
                got.held = held;
                kept.push_back(std::move(got));
            });
        const auto rank = [](const Kept& k) {
            return std::make_tuple(k.run.won, k.held, -int64_t(k.run.frames));
        };
        std::sort(kept.begin(), kept.end(),
                  [&](const Kept& a, const Kept& b) { return rank(a) > rank(b); });
        if (kept.size() > kWaysKept) kept.resize(kWaysKept);
        if (!kept.empty()) {
            if (kept.front().run.won) best = kept.front().run;
            steps.push_back({std::move(kept), 0});
            continue;
        }
        // Back to the last part that has another way on.
        while (!steps.empty() && ++steps.back().taken >= steps.back().kept.size()) steps.pop_back();
        if (steps.empty()) break;
    }
    std::printf(
        "level %d players %d difficulty %d: %s by the human pilot in %llu frames, energy %d, "
        "score %u (%zu parts, %d flights, %.1f flights/s)\n",
        o.level, o.players, o.difficulty, best.won ? "finished" : "NOT finished",
        (unsigned long long)best.frames, best.energy, best.score, steps.size(), flights,
        clock.per_second(flights));
    if (!best.won) return 1;
    if (!write_demo(o, best)) return 2;
    if (!o.out.empty()) std::ofstream(o.out, std::ios::app) << "# pilot human\n";
    return 0;
}

// The result line that solve appended: frames, energy and score.
bool recorded_result(const std::string& path, RunResult& out) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, tag, f, e, s;
        long long frames = 0, energy = 0, score = 0;
        if (words >> hash >> tag >> f >> frames >> e >> energy >> s >> score && hash == "#" &&
            tag == "result") {
            out.frames = uint64_t(frames);
            out.energy = int16_t(energy);
            out.score = uint32_t(score);
            return true;
        }
    }
    return false;
}

int check(const Options& o) {
    std::atomic<int> failures{0};
    std::mutex lock;
    for_each_parallel(o.threads, o.check.size(), [&](size_t i) {
        const std::string& path = o.check[i];
        Demo demo;
        std::string error;
        RunResult want;
        std::string verdict;
        if (!demo.load(path, error)) {
            verdict = error;
        } else if (!demo.level_run) {
            verdict = "no \"level\" line";
        } else if (!recorded_result(path, want)) {
            verdict = "no \"# result\" line";
        } else if (o.robust) {
            const std::string beyond =
                beyond_limits(demo, replay_demo(demo, 0).start, HumanLimits{});
            const int won = beyond.empty()
                                ? jittered_wins(demo, kReplays, kJitter, jitter_limit(want.frames))
                                : 0;
            if (!beyond.empty())
                verdict = "plays beyond a person's limits: " + beyond;
            else if (won < kHeldUp)
                verdict = "finishes its level in " + std::to_string(won) + " of " +
                          std::to_string(kReplays) + " replays with its key times moved by up to " +
                          std::to_string(kJitter) + " frames";
        } else {
            const RunResult got = replay_demo(demo, want.frames + 10);
            if (!got.won)
                verdict = "does not finish its level (stopped after " + std::to_string(got.frames) +
                          " frames)";
            else if (got.score != want.score || got.frames != want.frames)
                verdict = "finishes in " + std::to_string(got.frames) + " frames with score " +
                          std::to_string(got.score) + ", recorded " + std::to_string(want.frames) +
                          " and " + std::to_string(want.score);
        }
        std::lock_guard guard(lock);
        if (!verdict.empty()) {
            ++failures;
            std::fprintf(stderr, "%s: %s\n", path.c_str(), verdict.c_str());
        }
    });
    std::printf("%zu demos, %d failed\n", o.check.size(), failures.load());
    return failures == 0 ? 0 : 1;
}

// The demos of one mode and difficulty in DIR, by level: NP-NN-NAME-DIFFICULTY.demo.
std::vector<std::string> demos_in_order(const Options& o) {
    static const char* const kDifficulty[] = {"easy", "medium", "hard"};
    const std::string head = std::to_string(o.players) + "p-";
    const std::string tail = std::string("-") + kDifficulty[o.difficulty] + ".demo";
    std::map<int, std::string> by_level;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(o.chain, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0 ||
            name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        by_level[std::atoi(name.c_str() + head.size())] = entry.path().string();
    }
    std::vector<std::string> paths;
    for (const auto& [level, path] : by_level) paths.push_back(path);
    return paths;
}

int chain(const Options& o) {
    const std::vector<std::string> paths = demos_in_order(o);
    std::vector<ChainDemo> demos(paths.size());
    std::vector<RunResult> recorded(paths.size());
    std::atomic<int> faults{0};
    for_each_parallel(o.threads, paths.size(), [&](size_t i) {
        std::string error;
        if (!demos[i].demo.load(paths[i], error) || !demos[i].demo.level_run ||
            demos[i].demo.level_run->level != i + 1 || !recorded_result(paths[i], recorded[i])) {
            std::fprintf(stderr, "%s: not the finishing demo of level %zu\n", paths[i].c_str(),
                         i + 1);
            ++faults;
            return;
        }
        // Only up to its first frame of play.
        demos[i].start = replay_demo(demos[i].demo, 0).start;
    });
    if (paths.empty() || faults > 0) {
        std::fprintf(stderr, "zog-solve: no chain of level demos in %s\n", o.chain.c_str());
        return 1;
    }
    const ChainResult r = chain_demos(demos, o.limit);
    int changed = 0;
    for (size_t i = 0; i < r.levels.size(); ++i)
        if (r.levels[i].frames != recorded[i].frames) {
            ++changed;
            std::fprintf(stderr, "level %zu: %llu frames in the game, %llu on its own\n", i + 1,
                         (unsigned long long)r.levels[i].frames,
                         (unsigned long long)recorded[i].frames);
        }
    std::printf("players %d difficulty %d: %zu levels played, %s\n", o.players, o.difficulty,
                r.levels.size(), r.finale ? "the finale reached" : r.failure.c_str());
    return r.finale && changed == 0 ? 0 : 1;
}

// Every level of the mode's order left alone from its start: the crafts
// stand through the still frames, fall and must land; no attempt is lost.
int idle(const Options& o) {
    constexpr uint64_t kIdleFrames = 700;  // still frames, the fall, and some seconds more
    const uint16_t levels = idle_level(1, o.players, o.difficulty, 0).levels;
    std::atomic<int> lost{0};
    for_each_parallel(o.threads, levels, [&](size_t i) {
        const RunResult r = idle_level(uint16_t(i + 1), o.players, o.difficulty, kIdleFrames);
        if (r.won || r.frames > kIdleFrames) return;
        ++lost;
        std::fprintf(stderr, "level %zu: left alone, the attempt is lost after %llu frames\n",
                     i + 1, (unsigned long long)r.frames);
    });
    std::printf("players %d difficulty %d: %d levels left alone, %d attempts lost\n", o.players,
                o.difficulty, int(levels), lost.load());
    return levels > 0 && lost == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    bool check_demos = false;
    const std::string fault = read_arguments(argc, argv,
                                             {.flags = {{"--check", &check_demos},
                                                        {"--robust", &o.robust},
                                                        {"--idle", &o.idle},
                                                        {"--human", &o.human},
                                                        {"--verbose", &o.verbose}},
                                              .texts = {{"--chain", &o.chain}, {"--out", &o.out}},
                                              .numbers = {{"--level", &o.level},
                                                          {"--players", &o.players},
                                                          {"--difficulty", &o.difficulty},
                                                          {"--tries", &o.tries},
                                                          {"--threads", &o.threads, 1},
                                                          {"--limit", &o.limit}},
                                              .operands = &o.check});
    const bool checking = check_demos || o.robust;
    if (!fault.empty() || checking != !o.check.empty()) {
        if (!fault.empty()) std::fprintf(stderr, "zog-solve: %s\n", fault.c_str());
        return usage();
    }
    if (checking) return check(o);
    if (o.players < 1 || o.players > 2 || o.difficulty > 2) return usage();
    if (!o.chain.empty()) return chain(o);
    if (o.idle) return idle(o);
    if (o.players < 1 || o.players > 2 || o.difficulty > 2 || o.level < 1) return usage();
    return o.human ? rehearse(o) : solve(o);
}
