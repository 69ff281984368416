// Parses the command line, builds the PC, a host and the program, and runs it.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/wav_writer.hpp"
#include "host/command_line.hpp"
#include "host/demo.hpp"
#include "host/demo_journal.hpp"
#ifdef ZOG_SUBMIT
#include "programs/zog/board_client.hpp"
#endif
#include "host/headless/headless_host.hpp"
#include "host/headless/screenshot.hpp"
#include "host/headless/script.hpp"
#include "host/input_file.hpp"
#include "host/language_choice.hpp"
#include "host/output_stage.hpp"
#include "host/printable.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "host/sdl/sdl_host.hpp"
#include "host/user_folders.hpp"
#include "host/whole_file.hpp"
#include "pc/fm_card.hpp"
#include "pc/opl2.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/play_states.hpp"
#include "program/program.hpp"
#include "program/state_file.hpp"
#include "program/state_files.hpp"
#include "programs/solver/level_keeper.hpp"
#include "shell/game_options.hpp"
#include "shell/start_up.hpp"
#include "shell/state_json.hpp"

namespace {

using namespace zog;

// A signal handler can reach nothing but globals: the one machine to stop,
// and the signal that stopped it.
std::atomic<Pc*> g_running_pc{nullptr};
// 0 until a signal comes. main adds it to 128 for the exit status, so SIGTERM, 15, gives 143.
std::atomic<int> g_signal{0};

// The number is stored before the machine is looked up. A signal that finds no machine yet is
// therefore still seen by main, which checks g_signal once it has set g_running_pc.
void on_signal(int signal) {
    g_signal = signal;
    if (Pc* pc = g_running_pc.load()) pc->request_shutdown();
}

// Before anything else runs, so that a signal at any moment ends the run the
// same way: recorded here, acted on once the machine is there.
void catch_signals() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // A read or write that a signal interrupts is taken up again instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Started with them held back, the run takes them now.
    sigset_t ours;
    sigemptyset(&ours);
    sigaddset(&ours, SIGINT);
    sigaddset(&ours, SIGTERM);
    // A blocked mask is inherited from the parent process, and a signal already pending is
    // delivered by this call. The handlers must be in place before it, or the default action would
    // kill the run.
    sigprocmask(SIG_UNBLOCK, &ours, nullptr);
}

// Returns the status to exit with, so that main can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "zog: %s\n", printable(message).c_str());
    return 2;
}

// Local time, not UTC: 10:15:42 gives 36942.
uint32_t local_seconds_since_midnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return uint32_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

// Stops at the first option that is refused, with its message in `error`. An option given twice
// keeps its later value. The check of the whole comes last because it needs from_state and the
// other fields together.
bool read_game_start(const CommandLine& options, GameStart& start, std::string& error) {
    for (const GameOption& o : options.game) {
        error = read_game_option(o.name, o.value, start);
        if (!error.empty()) return false;
    }
    // A saved state takes the place of a game's first frame: the game starts at once.
    start.from_state = !options.state.empty();
    error = check_game_start(builtin_content(), start);
    return error.empty();
}

// The folder of the table and the shots, made where it is missing; the
// current one unless the options name another.
bool home_folder(const CommandLine& options, std::string& home, std::string& error) {
    // --desktop is looked at first, so --home has no effect beside it.
    home = ".";
    if (options.desktop) {
        home = user_data_folder();
        if (home.empty()) {
            error = "--desktop: neither XDG_DATA_HOME nor HOME is set";
            return false;
        }
    } else if (!options.home.empty()) {
        home = options.home;
    }
    if (make_folder(home, error)) return true;
    error = (options.desktop ? "--desktop: " : "--home: ") + error;
    return false;
}

// The window's screenshot key: the note for the window's title.
std::string window_screenshot(const Pc& pc, const std::string& home, int scale, int width,
                              int height) {
    // With kShotScaleWindow the picture takes the window's present size; another scale has its
    // size from shot_size, and width and height go unused.
    const ShotSize size = scale == kShotScaleWindow ? ShotSize{width, height} : shot_size(scale);
    std::string error;
    // A failed screenshot does not end the run: the reason goes to stderr and the title gets a
    // short note.
    const std::optional<std::string> path = save_screenshot(pc, home, size, error);
    if (!path) {
        std::fprintf(stderr, "zog: no screenshot: %s\n", error.c_str());
        return "no screenshot";
    }
    return "saved " + std::filesystem::path(*path).filename().string();
}

// The result is the error text, and callers take an empty one as success.
std::string write_state_bytes(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    write_whole_file(path, bytes, error);
    return error;
}

// `bytes` is replaced only when the whole file was read; on failure it keeps what it had.
std::string read_state_bytes(const std::string& path, std::vector<uint8_t>& bytes) {
    std::string text, error;
    if (!read_input_file(path, text, error, kInputPipeWaitMs, 0)) return error;
    bytes.assign(text.begin(), text.end());
    return "";
}

// The window's quick save outlives the run: kept in the user's data folder when the run ends,
// and taken up at the next start for F9.
constexpr const char* kQuickSaveFile = "quick-save.state";

// Having no file is the ordinary first start and passes without a message. An unreadable or
// unsuitable file is reported but does not stop the game, and `states` is touched only after both
// reading and decoding have worked.
void take_up_quick_save(PlayStates& states, const Program& program, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::vector<uint8_t> bytes;
    auto s = std::make_unique<Snapshot>();
    std::string why = read_state_bytes(path, bytes);
    if (why.empty()) why = read_state_file(bytes, program.content, ZOG_VERSION, *s);
    if (why.empty())
        states.take_up(*s);
    else
        std::fprintf(stderr, "zog: %s: %s; F9 has nothing to load\n", printable(path).c_str(),
                     printable(why).c_str());
}

// Each step runs only if those before it left `why` empty, so the first failure is the one
// returned. The bytes are built before the file is opened for writing, so a snapshot that cannot
// be encoded leaves an older quick save alone.
std::string keep_quick_save(const Snapshot& s, const Program& program, const std::string& path) {
    std::string why;
    const std::vector<uint8_t> bytes = write_state_file(s, program.content, ZOG_VERSION, why);
    if (why.empty() && make_folder(std::filesystem::path(path).parent_path().string(), why))
        why = write_state_bytes(path, bytes);
    return why;
}

// What the run reads and writes, opened before anything runs.
struct Files {
    Script script;
    Demo playback;
    // Whether this stream is open is what main goes by, from set-up to the end, to tell if the run
    // is being recorded.
    std::ofstream record;
    WavWriter wav;       // --audio: what the player hears
    WavWriter chip_wav;  // --audio-chip: the chip's own samples
};

// Inputs are loaded before the outputs are opened, since opening an output empties it. The first
// failure ends the work with its message in `error`.
bool open_files(const CommandLine& options, Files& f, std::string& error) {
    if (!options.script.empty() && !f.script.load(options.script, error)) return false;
    if (!options.play.empty()) {
        if (!f.playback.load(options.play, error)) return false;
        // A demo from another version is still played; the difference only earns a warning.
        if (f.playback.version != ZOG_VERSION)
            std::fprintf(
                stderr, "zog: %s\n",
                printable(options.play + ": recorded by zog " +
                          (f.playback.version.empty() ? "(no version)" : f.playback.version) +
                          ", this is " + ZOG_VERSION + "; it may play differently")
                    .c_str());
    }
    if (!options.record.empty()) {
        std::error_code ec;
        // equivalent compares the files themselves, not the spelling, so a.demo and ./a.demo are
        // caught before the open below would empty the demo. A recording that does not exist yet
        // just compares as different, as the error code keeps it from throwing.
        if (!options.play.empty() &&
            std::filesystem::equivalent(options.play, options.record, ec)) {
            error = "--play and --record name the same file";
            return false;
        }
        f.record.open(options.record);
        if (!f.record) {
            error = options.record + ": cannot be written";
            return false;
        }
    }
    if (!options.audio.empty() && !f.wav.open(options.audio, Opl2::kSampleRate)) {
        error = options.audio + ": cannot be written";
        return false;
    }
    if (!options.audio_chip.empty() && !f.chip_wav.open(options.audio_chip, Opl2::kSampleRate)) {
        error = options.audio_chip + ": cannot be written";
        return false;
    }
    return true;
}

// The clock's seconds at start-up seed the game; a demo brings its own.
uint32_t start_seconds(const CommandLine& options, const Files& f) {
    // Headless runs start from midnight, not the clock, so that without a seed they begin alike
    // each time.
    uint32_t start = options.headless ? 0 : local_seconds_since_midnight();
    uint8_t seed = uint8_t(start % 60);
    if (options.seed) seed = *options.seed;
    // Comes last because the demo's seed must win over --seed, which wins over the clock; its
    // inputs were recorded against that seed.
    if (!options.play.empty()) seed = f.playback.seed;
    // Swaps the seconds and keeps hour and minute: 36942 with seed 7 becomes 36942 - 42 + 7 =
    // 36907.
    return start - start % 60 + seed;
}

// Both exceptions are ordinary ways for the program to end. They stop here so that main goes on to
// finish the sound files and the recording; other exceptions pass through.
void run(Program& program, const GameStart& start) {
    try {
        program_entry(program, start);
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
}

}  // namespace

// Options and files are checked first, then the machine is built with what is attached to it, then
// the program runs, and last the outputs are closed. Errors that go through fail give status 2.
int main(int argc, char** argv) {
    catch_signals();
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
    // In the window the language is kept between runs.
    if (!options->headless && user_config_folder() != "") {
        // What goes wrong with the kept language is only a warning. This must come before
        // read_game_start, which turns the options into the start record.
        std::string warning;
        choose_language(*options, user_config_folder() + "/window.ini", warning);
        if (!warning.empty()) std::fprintf(stderr, "zog: %s\n", printable(warning).c_str());
    }
    if (!options->submit.empty()) {
#ifdef ZOG_SUBMIT
        // Submitting ends here, before a home folder is made, an output opened or a machine built.
        return submit_demo(options->submit, options->board,
                           options->name.empty() ? kUnnamed : options->name);
#else
        return fail("this zog was built without the board client (cpp-httplib)");
#endif
    }
    GameStart game_start;
    if (!read_game_start(*options, game_start, error)) return fail(error);
    std::string home;
    if (!home_folder(*options, home, error)) return fail(error);
    // Declared ahead of the recorder, player, headless host and sound sink, which are given its
    // members and so must be destroyed first.
    Files files;
    if (!open_files(*options, files, error)) return fail(error);

    const uint32_t start = start_seconds(*options, files);
    Pc pc(PcConfig{home, start});
    Program program(pc);
    Demo recording;
    recording.version = ZOG_VERSION;
    // Taken from the start time rather than the options, so the header holds the seed in use
    // wherever it came from: 36907 % 60 = 7.
    recording.seed = uint8_t(start % 60);
    DemoWriter recorder(files.record);
    if (files.record.is_open()) {
        // The header goes out before the recorder is attached, so no event can stand in front of
        // it.
        write_demo_header(files.record, recording);
        pc.attach_event_tap(&recorder);
    }
    DemoPlayer player(files.playback);
    if (!options->play.empty()) pc.attach_input_source(&player);
    for (int s = 0; s < 2; ++s)
        if (options->joysticks[size_t(s)]) pc.set_stick(s, Stick{true, {500, 500}, {}});

    // Built for window runs too, because the callbacks below and the failure check at the end
    // refer to it; it is attached as host only with --headless.
    HeadlessHost headless(options->script.empty() ? nullptr : &files.script, options->frames,
                          [&program] { return state_json(program); });
    headless.set_screenshots(home, options->shot_scale);
    const std::string config = user_config_folder();
    SdlHost window(pc, SdlHostOptions{options->fullscreen, options->scale,
                                      config.empty() ? "" : config + "/window.ini",
                                      [&pc, &home, &options](int width, int height) {
                                          return window_screenshot(pc, home, options->shot_scale,
                                                                   width, height);
                                      },
                                      options->volume});
    // With --desktop the window keeps each finished level as a demo to submit.
    LevelKeeper keeper(window, files.record.is_open() ? &recorder : nullptr, program,
                       keep_in_folder(home), recording.seed);
    // The AdLib card: always there headless, in the window only with an audio device.
    FmCard fm_card(pc);
    SdlAudio audio(pc, fm_card);
    // Saved states in files: --state, and a script's save-state and load-state.
    StateFiles state_files(&fm_card, ZOG_VERSION, write_state_bytes, read_state_bytes);
    if (!options->state.empty())
        if (const std::string why = state_files.start_from(program, options->state); !why.empty())
            return fail(why);
    state_files.put_back = [&] {
        keeper.state_put_back();
        headless.release_script(pc);
    };
    // While a demo records, a load is turned away without asking state_files, but a save is let
    // through. An empty note means the request was accepted.
    headless.set_state_files([&](bool save, const std::string& path) {
        const std::string note = !save && files.record.is_open() ? "no load while a demo records"
                                 : save ? state_files.ask_save(program, path)
                                        : state_files.ask_load(program, path);
        if (!note.empty())
            std::fprintf(stderr, "zog: %s %s: %s\n", save ? "save-state" : "load-state",
                         printable(path).c_str(), note.c_str());
    });
    // A null pointer stands for a sound file that was not asked for.
    OutputSink captures(files.wav.is_open() ? &files.wav : nullptr,
                        files.chip_wav.is_open() ? &files.chip_wav : nullptr,
                        options->volume.value_or(OutputStage::kDefaultVolume));
    if (options->headless) {
        pc.attach_host(&headless);
        pc.attach_fm(&fm_card);
        if (files.wav.is_open() || files.chip_wav.is_open()) fm_card.record_to(&captures);
    } else {
        // Opened before it is attached, so a window that cannot open ends the run with nothing
        // played.
        if (!window.open(error)) return fail(error);
        pc.attach_host(&window);
        if (options->desktop) {
            // The keeper was built with the window and the recorder, and is attached after both;
            // keep this order.
            pc.attach_host(&keeper);
            pc.attach_event_tap(&keeper);
        }
        // Sound is optional: without a device the reason is printed and the game goes on.
        if (!options->nosound && !audio.open(error))
            std::fprintf(stderr, "zog: no audio device (%s), running without sound\n",
                         error.c_str());
        window.attach_audio(&audio);
    }
    // The window's quick save, load and rewind; a recording goes on from what is put back.
    PlayStates play_states(&fm_card);
    // The program has one frame tap. In the window, state_files is given play_states as its
    // `then`, so both are reached through it; headless runs leave play_states out.
    program.frame_tap = &state_files;
    if (!options->headless) {
        state_files.then = &play_states;
        window.set_state_keys({[&] { return play_states.ask_save(program); },
                               [&] { return play_states.ask_load(program); },
                               [&](bool held) { return play_states.rewind(program, held); },
                               [&] { return play_states.rewinding(); }});
    }
    // A quick save of another run has no place in a recording of this one.
    const std::string quick_save = options->headless || user_data_folder().empty()
                                       ? ""
                                       : user_data_folder() + "/" + kQuickSaveFile;
    // The path is empty for headless runs and where there is no user data folder; then a quick
    // save is neither taken up here nor kept at the end.
    if (!quick_save.empty() && !files.record.is_open())
        take_up_quick_save(play_states, program, quick_save);
    // The mark is the recording's length so far. With `cut` below, going back to a state marked at
    // byte 5000 cuts the file there, so the play that was undone does not stay in the demo.
    if (files.record.is_open())
        play_states.mark = [&files] { return int64_t(files.record.tellp()); };
    play_states.cut = [&](int64_t at) {
        keeper.state_put_back();
        if (files.record.is_open() && !cut_recording(files.record, options->record, at))
            std::fprintf(stderr, "zog: %s: cannot be cut back\n", options->record.c_str());
    };
    // The machine is made known first and the signal checked second. The other way round, a signal
    // arriving between the two would be recorded but would not stop the run.
    g_running_pc = &pc;
    if (g_signal.load()) pc.request_shutdown();
    if (options->headless) headless.start(pc, !options->state.empty());
    run(program, game_start);
    // From here a signal is only recorded and shows in the exit status; the handler must not reach
    // a machine that is about to be destroyed.
    g_running_pc = nullptr;

    if (files.wav.is_open() || files.chip_wav.is_open()) {
        // Brings the card up to the moment the run ended, so the last stretch of sound is in the
        // files before they are finished.
        fm_card.catch_up(pc.now());
        captures.finish();
        if (files.wav.is_open() && !files.wav.close())
            return fail(options->audio + ": cannot be written");
        if (files.chip_wav.is_open() && !files.chip_wav.close())
            return fail(options->audio_chip + ": cannot be written");
    }
    if (files.record.is_open()) {
        write_demo_end(files.record, pc.now());
        files.record.close();
        // Stream errors stick, so this one test after closing covers the earlier writes as well as
        // the final flush.
        if (files.record.fail()) return fail(options->record + ": cannot be written");
    }
    if (const Snapshot* s = play_states.made_here(); s && !quick_save.empty())
        if (const std::string why = keep_quick_save(*s, program, quick_save); !why.empty())
            return fail(why);
    // These failures are reported only now, after the recording and sound files are closed, so
    // that they do not cost the user those files.
    if (!headless.failure().empty()) return fail(headless.failure());
    if (!state_files.failure().empty()) return fail(state_files.failure());
    // Stopped by a signal: the shell's status for it.
    if (const int signal = g_signal.load()) return 128 + signal;
    return 0;
}
