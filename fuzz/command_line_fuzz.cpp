// Arbitrary command lines, the arguments separated by NUL bytes: the host's
// options are parsed into values within their ranges or refused with a message,
// and the game's options are read, checked against the built-in level set and
// entered as the menu would enter them.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "shell/game_options.hpp"
#include "shell/start_up.hpp"
#include "state/content.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\0', at), text.size());
        args.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::string error;
    const auto options = zog::parse_command_line(args, error);
    if (!options) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (options->scale < 0 || options->scale > 16 || options->frames > 1'000'000'000 ||
        (options->seed && *options->seed > 59))
        std::abort();

    zog::GameStart start;
    for (const zog::GameOption& o : options->game) {
        error = zog::read_game_option(o.name, o.value, start);
        if (!error.empty()) return 0;
    }
    if ((start.players && (*start.players < 1 || *start.players > 2)) ||
        (start.difficulty && *start.difficulty > 2))
        std::abort();
    if (!zog::check_game_start(zog::builtin_content(), start).empty()) return 0;
    const auto pc = std::make_unique<zog::Pc>();
    const auto p = std::make_unique<zog::Program>(*pc);
    zog::enter_game_start(*p, start);
    return 0;
}
