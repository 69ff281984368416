// The game in a browser page: the PC, the browser host and the program, run
// on the page's thread until the player quits.
#include <ctime>
#include <string>

#include "host/web/page.hpp"
#include "host/web/web_host.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/pc_exceptions.hpp"
#include "program/program.hpp"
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
    Pc pc(PcConfig{kDirectory, local_seconds_since_midnight()});
    Program program(pc);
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
    GameStart start;
    if (std::string language; page::load("zog/language", language) && language == "en")
        start.language = Language::en;
    try {
        program_entry(program, start);
    } catch (const ProcessExit&) {
    } catch (const PowerOff&) {
    }
    host.close();
    return 0;
}
