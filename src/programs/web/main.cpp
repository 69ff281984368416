// The game in a browser page: the PC, the browser host and the program, run
// on the page's thread until the player quits.
#include <ctime>
#include <string>

#include "host/demo.hpp"
#include "host/demo_journal.hpp"
#include "host/web/page.hpp"
#include "host/web/web_host.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/play_states.hpp"
#include "program/program.hpp"
#include "programs/solver/level_keeper.hpp"
#include "programs/solver/level_run.hpp"
#include "shell/start_up.hpp"

namespace {

using namespace zog;

// DOS's current directory in the page's own file system.
constexpr const char* kDirectory = "/zog";

uint32_t local_seconds_since_midnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return uint32_t(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

}  // namespace

int main() {
    // A demo named by the page's address is watched: the keyboard is ignored
    // while it plays, as in the window.
    std::string text, error;
    Demo demo;
    const bool watching = page::watched_demo(text) && demo.parse(text, "demo", error);
    const uint32_t start = local_seconds_since_midnight();
    Pc pc(PcConfig{kDirectory, watching ? demo.seed : start});
    Program program(pc);
    DemoPlayer player(demo);
    if (watching) pc.attach_input_source(&player);
    // The AdLib card is always there: the page's audio may start only later,
    // at the first key or click.
    FmCard fm_card(pc);
    pc.attach_fm(&fm_card);
    WebHost host(pc, fm_card, kDirectory);
    Screen shown = Screen(0xFF);
    host.on_turn = [&] {
        if (program.screen == shown) return;
        shown = program.screen;
        page::screen(std::string(screen_name(shown)).c_str());
    };
    host.open();
    pc.attach_host(&host);
    // The language the page keeps (its toggle sets it and reloads).
    GameStart game_start;
    if (std::string language; page::load("zog/language", language) && language == "en")
        game_start.language = Language::en;
    // With a board named, each level finished is offered to it, a watched run's too.
    LevelKeeper keeper(
        host, nullptr, program,
        [](const Demo& kept) {
            page::level_kept(demo_text(kept), kept.level_run->level);
            return std::string("page");
        },
        uint8_t((watching ? demo.seed : start) % 60));
    if (page::has_board()) {
        pc.attach_host(&keeper);
        pc.attach_event_tap(&keeper);
    }
    // The quick save, load and rewind, as in the window; a level in which a moment was put
    // back is not offered to the board, which replays a level from its first frame.
    PlayStates play_states(&fm_card);
    program.frame_tap = &play_states;
    host.set_state_keys({[&] { return play_states.ask_save(program); },
                         [&] { return play_states.ask_load(program); },
                         [&](bool held) { return play_states.rewind(program, held); },
                         [&] { return play_states.rewinding(); }});
    play_states.cut = [&](int64_t) { keeper.state_put_back(); };
    try {
        // A level's demo plays as the board replays it: at once at its level.
        if (watching && demo.level_run)
            play_level(program, GameStart{demo.level_run->level, demo.level_run->players,
                                          demo.level_run->difficulty, game_start.language});
        else
            program_entry(program, game_start);
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    host.close();
    return 0;
}
