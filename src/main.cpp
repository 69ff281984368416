// Parses the host options, builds the PC and the program, and runs it.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host/demo.hpp"
#include "host/headless/headless_host.hpp"
#include "host/headless/script.hpp"
#include "host/headless/wav_writer.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "host/sdl/sdl_host.hpp"
#include "pc/fm_card.hpp"
#include "pc/opl2.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
#include "shell/start_up.hpp"
#include "shell/state_json.hpp"

namespace {

// A signal handler can reach nothing but a global: the one machine to stop.
std::atomic<zog::Pc*> g_running_pc{nullptr};

void on_signal(int) {
    // The pointer is null except around the program's run, so a signal outside it does nothing.
    if (zog::Pc* pc = g_running_pc.load()) pc->request_shutdown();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "zog: %s\n", message.c_str());
    return 2;
}

// Local time 01:02:03 gives 3723.
uint32_t local_seconds_since_midnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return uint32_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zog;
    std::string error;
    auto options = parse_command_line(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error + "\n" + usage());
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("zog %s\n", ZOG_VERSION);
        return 0;
    }

    Script script;
    // Input files load before the machine is built, so a bad one ends the run early with status 2.
    if (!options->script.empty() && !script.load(options->script, error)) return fail(error);
    Demo playback;
    if (!options->play.empty() && !playback.load(options->play, error)) return fail(error);

    // The clock's seconds at start-up seed the game; a demo brings its own.
    uint32_t start = options->headless ? 0 : local_seconds_since_midnight();
    // Later lines override earlier ones: clock, then the seed option, then the demo's seed.
    // Headless runs start from 0, so without either they always get seed 0.
    uint8_t seed = uint8_t(start % 60);
    if (options->seed) seed = *options->seed;
    if (!options->play.empty()) seed = playback.seed;
    // Puts the seed in place of the seconds, so clock and seed agree: 3723 with seed 45 becomes
    // 3720 + 45 = 3765. A seed above 59 runs on into the following minutes.
    start = start - start % 60 + seed;

    GameStart game_start;
    game_start.warp = options->warp;
    game_start.players = options->players;
    game_start.difficulty = options->difficulty;
    if (const std::string why = check_game_start(builtin_content(), game_start); !why.empty())
        return fail(why);

    Pc pc(PcConfig{".", start});
    Program program(pc);
    Demo recording;
    recording.version = ZOG_VERSION;
    recording.seed = seed;
    if (!options->record.empty()) pc.record_demo(&recording);
    if (!options->play.empty()) pc.play_demo(&playback);
    // The sticks are set before the program runs, because detection takes their resting position
    // as centre.
    for (int s = 0; s < 2; ++s)
        if (options->joysticks[size_t(s)]) pc.set_stick(s, Stick{true, {500, 500}, {}});

    // The lambda holds a reference and builds the state text when called, so program must outlive
    // headless; the declaration order ensures that.
    HeadlessHost headless(&script, options->frames, [&program] { return state_json(program); });
    SdlHost window(pc, SdlHostOptions{options->fullscreen, options->scale});
    // The AdLib card: always there headless, in the window only with an audio device.
    FmCard fm_card(pc);
    WavWriter wav;
    SdlAudio audio(pc, fm_card);
    if (options->headless) {
        pc.attach_host(&headless);
        pc.attach_fm(&fm_card);
        if (!options->audio.empty()) {
            if (!wav.open(options->audio, Opl2::kSampleRate))
                return fail(options->audio + ": cannot be written");
            fm_card.record_to(&wav);
        }
    } else {
        if (!window.open(error)) return fail(error);
        pc.attach_host(&window);
        // A missing audio device only prints a message, while a window that cannot open ends the
        // run.
        if (!options->nosound && !audio.open(error))
            std::fprintf(stderr, "zog: no audio device (%s), running without sound\n",
                         error.c_str());
    }
    // Set before the handlers are installed, so that the first signal they catch already finds the
    // machine.
    g_running_pc = &pc;
    std::signal(SIGINT, on_signal);
    std::signal(SIGTERM, on_signal);

    if (options->headless) headless.start(pc);
    try {
        // Both exceptions are ordinary ways for the program to end; catching them here lets the
        // recordings below still be finished.
        program_entry(program, game_start);
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    // Cleared while pc still exists, so a late signal cannot reach a destroyed machine.
    g_running_pc = nullptr;

    if (wav.is_open()) {
        // Brings the card up to the PC's final time before the file closes, so the sound since its
        // last update is included.
        fm_card.catch_up(pc.now());
        if (!wav.close()) return fail(options->audio + ": cannot be written");
    }

    recording.end = pc.now();
    if (!options->record.empty() && !recording.save(options->record))
        return fail(options->record + ": cannot be written");
    // Checked last, so a failed headless run still leaves its sound file and demo on disk.
    if (!headless.failure().empty()) return fail(headless.failure());
    return 0;
}
