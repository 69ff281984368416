/*
 * Plays a demo through the whole program with no display and reports how its first game went. The
 * PC calls GameWatch at each retrace, and the watch fills in the GameReplay and asks for power-off
 * once the game ends or a limit is passed. That request ends program_entry() by an exception,
 * which HeadlessProgram::run() catches.
 */
#include "programs/board/game_replay.hpp"

#include <optional>

#include "host/demo_journal.hpp"
#include "pc/pc_exceptions.hpp"
#include "shell/start_up.hpp"

namespace zog {

namespace {

// DOS's current directory: a path under a file, which no file can ever be in.
constexpr const char* kNoFolder = "/dev/null/zog";

class GameWatch : public Host {
  public:
    GameWatch(Program& program, uint64_t limit, Deadline deadline, GameReplay& out)
        : program_(program), limit_(limit), deadline_(deadline), out_(out) {}

    void retrace(Pc& pc) override {
        const Screen s = program_.screen;
        const GameState& g = program_.game;
        // Counts from power-on, menus included, while the reported frames count from the start of
        // play.
        if (pc.frame() > limit_) {
            pc.request_power_off();
            return;
        }
        // Reads the clock on one frame in 256 to keep the check cheap, so a replay may overrun the
        // deadline by up to that many frames.
        if (pc.frame() % 256 == 0 && std::chrono::steady_clock::now() > deadline_) {
            out_.out_of_time = true;
            pc.request_power_off();
            return;
        }
        if (!started_) {
            if (s != Screen::game) return;
            started_ = true;
            start_frame_ = pc.frame();
            out_.first_level = uint16_t(g.level_index + 1);
        }
        out_.frames = pc.frame() - start_frame_;
        if (s == Screen::game_over || s == Screen::finale) {
            out_.ended = true;
            out_.finale = s == Screen::finale;
            out_.last_level = uint16_t(g.level_index + 1);
            out_.players = g.player_count;
            out_.difficulty = g.difficulty;
            out_.score = g.score;
            pc.request_power_off();
        }
    }
    void idle(Pc&) override {}
    // A demo that runs out before its game is over leaves `ended` false.
    void input_ended(Pc& pc) override { pc.request_power_off(); }

  private:
    Program& program_;
    uint64_t limit_;
    Deadline deadline_;
    GameReplay& out_;
    bool started_ = false;
    uint64_t start_frame_ = 0;
};

}  // namespace

HeadlessProgram::HeadlessProgram(uint8_t seed)
    : pc(PcConfig{kNoFolder, seed}), program(pc), fm_card(pc) {
    pc.attach_fm(&fm_card);
}

void HeadlessProgram::run(const Demo* input) {
    // Declared outside the try block because the PC keeps a pointer to it for as long as the
    // program runs.
    std::optional<DemoPlayer> player;
    if (input) pc.attach_input_source(&player.emplace(*input));
    try {
        program_entry(program, GameStart{});
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
}

GameReplay replay_game(const Demo& demo, uint64_t frame_limit, Deadline deadline) {
    GameReplay out;
    HeadlessProgram run(demo.seed);
    GameWatch watch(run.program, frame_limit, deadline, out);
    run.pc.attach_host(&watch);
    run.run(&demo);
    return out;
}

}  // namespace zog
