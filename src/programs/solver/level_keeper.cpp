/*
 * Gathers the input of each level as it is played and, when the route is finished, makes a demo of
 * it that starts as a replay of that level alone would. input_event tracks held keys and sticks at
 * all times but stores events only during a level not yet kept. retrace opens and closes levels by
 * the screen shown, calls keep on the finish, and then passes the frame to the inner host.
 */
#include "programs/solver/level_keeper.hpp"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "program/program.hpp"
#include "programs/solver/level_run.hpp"

namespace zog {

namespace {

// Two frames of PC time after the finished route, as the solver's demos end.
constexpr PitTime kTail = 2 * 17045;

const char* difficulty_name(uint16_t d) {
    static const char* const kNames[] = {"easy", "medium", "hard"};
    return d < 3 ? kNames[d] : "medium";
}

// level-NN-Pp-DIFFICULTY-YYYYMMDD-HHMMSS.demo, under the first name not yet taken.
std::string free_name(const std::string& folder, const DemoLevel& w) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char stem[96];
    std::snprintf(stem, sizeof stem, "level-%02d-%dp-%s-%04d%02d%02d-%02d%02d%02d", w.level,
                  w.players, difficulty_name(w.difficulty), t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // Tries the plain name, then -1 to -99, so two demos of one second get different names. If no
    // name is free, or the folder cannot be examined, the result is empty.
    for (int n = 0; n < 100; ++n) {
        std::string name = folder;
        name.append("/").append(stem);
        if (n > 0) name.append("-").append(std::to_string(n));
        name.append(".demo");
        std::error_code e;
        if (!std::filesystem::exists(name, e) && !e) return name;
    }
    return {};
}

}  // namespace

PitTime level_start_alone(const DemoLevel& where, uint8_t seed) {
    Demo empty;
    empty.version = ZOG_VERSION;
    empty.seed = seed;
    empty.level_run = where;
    // With a limit of 0 the replay stops one frame into play, when its start time is already
    // noted.
    return replay_demo(empty, 0).start;
}

LevelKeeper::Keep keep_in_folder(std::string folder) {
    return [folder = std::move(folder)](const Demo& demo) {
        const std::string path = free_name(folder, *demo.level_run);
        return !path.empty() && demo.save(path) ? path : std::string();
    };
}

LevelKeeper::LevelKeeper(Host& inner, EventTap* next, const Program& program, Keep keep,
                         uint8_t seed)
    : inner_(inner), next_(next), program_(program), store_(std::move(keep)), seed_(seed) {}

void LevelKeeper::input_event(const InputEvent& e) {
    if (e.stick >= 0)
        sticks_[size_t(e.stick)] = e.state;
    else
        held_[size_t(e.key)] = e.down;
    if (in_level_ && !kept_) events_.push_back(e);
    if (next_) next_->input_event(e);
}

void LevelKeeper::retrace(Pc& pc) {
    const GameState& g = program_.game;
    if (program_.screen != Screen::game) {
        in_level_ = false;
    } else if (!in_level_) {
        in_level_ = true;
        kept_ = false;
        start_ = pc.now();
        where_ = {uint16_t(g.level_index + 1), g.player_count, g.difficulty};
        // The sticks as they are, and the keys held, as the level's replay starts.
        events_.clear();
        for (int s = 0; s < 2; ++s)
            if (sticks_[size_t(s)]) events_.push_back({start_, 0, false, s, *sticks_[size_t(s)]});
        // Without these presses the replay would meet only the release of a key that was already
        // down when play began.
        for (size_t k = 0; k < held_.size(); ++k)
            if (held_[k]) events_.push_back({start_, Key(k), true});
    } else if (!kept_ && int8_t(g.level_result) < 0) {
        // Set first and left set, so the frames after the finish do not store the level again.
        kept_ = true;
        keep(pc);
    }
    inner_.retrace(pc);
}

void LevelKeeper::keep(Pc& pc) {
    Demo demo;
    demo.version = ZOG_VERSION;
    demo.seed = seed_;
    demo.level_run = where_;
    const PitTime alone = level_start_alone(where_, seed_);
    // With start_ 50000 and alone 20000, an event at 51000 moves to 21000, and a stick event at
    // 50000 goes to 0.
    for (InputEvent e : events_) {
        // A stick connected in the game is there from the replay's start-up.
        e.time = e.stick >= 0 && e.time == start_ ? 0 : e.time - start_ + alone;
        demo.events.push_back(e);
    }
    demo.end = pc.now() - start_ + alone + kTail;
    // Becomes empty when storing fails, even if an earlier level was kept.
    last_ = store_(demo);
}

}  // namespace zog
