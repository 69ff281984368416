/*
 * Runs the program in session after session until a frame count is reached or a fault is found.
 * The host's retrace is the heart of it: it takes the checks' verdict, keeps the statistics,
 * sometimes closes the window, and lets the player press keys. The player, the result and the
 * score file last through all sessions, while the PC, the program, the checks and the host are
 * built anew for each. A session ends by return or by exception, and the loop then decides whether
 * another starts.
 */
#include "programs/soak/soak_run.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "capture/png_writer.hpp"
#include "formats/high_score_table.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "programs/soak/soak_checks.hpp"
#include "programs/soak/soak_player.hpp"
#include "shell/high_scores.hpp"
#include "shell/start_up.hpp"
#include "shell/state_json.hpp"

namespace zog {

namespace {

// The music's fade and the shutdown after a close take under two seconds.
constexpr uint64_t kCloseFrames = 300;

// Made for one session, so the window is closed at most once in each. It holds references only,
// and the objects behind them must outlive it.
class SoakHost : public Host {
  public:
    SoakHost(Program& program, SoakPlayer& player, SoakChecks& checks, SoakResult& result,
             uint64_t frames)
        : program_(program), player_(player), checks_(checks), result_(result), frames_(frames) {}

    // The checks come first, so that a fault stops the run before further keys can change the
    // state that shows it.
    void retrace(Pc& pc) override {
        checks_.check_frame();
        if (!checks_.fault().empty()) {
            result_.fault = checks_.fault();
            pc.request_power_off();
            return;
        }
        const size_t screen = size_t(program_.screen);
        if (program_.screen == Screen::game)
            result_.top_level =
                std::max<uint64_t>(result_.top_level, program_.game.level_index + 1u);
        ++result_.screen_frames[screen];
        // `last_` starts as start_up, so a session's opening screen is not counted as an entry
        // unless it is a different one.
        if (program_.screen != last_) {
            ++result_.screen_entries[screen];
            // Now and then the window is closed on the screen just entered.
            if (close_at_ == 0 && player_.random().one_in(25))
                close_at_ = result_.frames + 1 + player_.random().below(100);
        }
        last_ = program_.screen;
        // The count runs over all sessions, so the limit can fall anywhere within one.
        if (++result_.frames >= frames_) {
            pc.request_power_off();
            return;
        }
        // A program that shuts down as asked ends its session before this is reached; the fault is
        // set once more than 300 frames have passed since the close.
        if (closed_at_ != 0 && result_.frames - closed_at_ > kCloseFrames) {
            result_.fault = "the program went on for " + std::to_string(kCloseFrames) +
                            " frames after its window closed on " +
                            std::string(screen_name(closed_on_));
            pc.request_power_off();
            return;
        }
        if (close_at_ != 0 && result_.frames >= close_at_ && closed_at_ == 0) {
            // The screen is noted now rather than when the close was chosen, as it may have
            // changed in up to 99 frames between.
            closed_at_ = result_.frames;
            closed_on_ = program_.screen;
            ++result_.closed_on[screen];
            pc.request_shutdown();
        }
        // Keys keep coming after the close as well, so the shutdown is tried with input still
        // arriving.
        player_.play(pc, program_);
    }
    void idle(Pc&) override {}

  private:
    Program& program_;
    SoakPlayer& player_;
    SoakChecks& checks_;
    SoakResult& result_;
    uint64_t frames_;
    Screen last_ = Screen::start_up;
    uint64_t close_at_ = 0;   // the frame the window closes, 0: not yet chosen
    uint64_t closed_at_ = 0;  // the frame it closed
    Screen closed_on_ = Screen::start_up;
};

// A file that cannot be opened gives an empty text.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A table of blank scores, which every game's end enters, so that names are
// typed and saved over and over.
void write_blank_table(const std::string& path) {
    HighScoreTable t = builtin_high_scores();
    for (size_t e = 0; e < kHighScoreEntries; ++e)
        for (size_t i = 0; i < kHighScoreDigits; ++i)
            t[e * kHighScoreLine + kHighScoreScoreAt + i] = ' ';
    const auto bytes = encode_high_score_file(t);
    // The stream is a temporary, closed at the end of the statement, so the table is written out
    // before the first session starts.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

// The player is seeded once and its stream runs on from session to session, so later sessions
// differ from the first. With `frames` 0 no session is run and `state` stays empty.
SoakResult soak(uint64_t seed, uint64_t frames, const std::string& directory,
                const std::string& shot) {
    SoakResult result;
    SoakPlayer player(seed);
    write_blank_table(directory + "/" + kHighScoreFile);
    while (result.frames < frames && result.fault.empty()) {
        ++result.sessions;
        // The new PC has had no key pressed, so releases left over from the last session must not
        // reach it.
        player.reset();
        // This start value comes from the player's own generator, which makes it depend on the
        // seed too.
        Pc pc(PcConfig{directory, player.random().below(86400)});
        Program program(pc);
        FmCard fm(pc);
        pc.attach_fm(&fm);
        SoakChecks checks(program);
        pc.attach_video_watch(&checks);
        SoakHost host(program, player, checks, result, frames);
        pc.attach_host(&host);
        pc.scan_out_on_demand(true);
        try {
            // Both exceptions are ordinary ends of a session, so they are caught and dropped; a
            // fault is reported through `result` instead.
            program_entry(program, GameStart{});
        } catch (const ProcessExit&) {
        } catch (const PowerOff&) {
        }
        // Done inside the loop, while this session's program and PC still exist; the dump and the
        // picture are taken from them.
        if (result.frames >= frames || !result.fault.empty()) {
            result.state = state_json(program) + "\n" + file_text(directory + "/" + kHighScoreFile);
            if (!shot.empty()) {
                RgbFrame rgb;
                pc.shown_rgb(rgb);
                if (!write_png(shot, rgb.data(), kScreenWidth, kScreenHeight))
                    result.fault = shot + ": cannot be written";
            }
        }
    }
    return result;
}

}  // namespace zog
