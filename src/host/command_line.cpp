#include "host/command_line.hpp"

namespace zog {

namespace {

bool to_number(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(s);
    return out <= max;
}

}  // namespace

std::string usage() {
    return "usage: zog [--fullscreen] [--scale N] [--nosound] [--play DEMO] [--record DEMO]\n"
           "       zog --headless [--script FILE] [--frames N] [--seed S] [--audio FILE.wav]\n"
           "                      [--play DEMO] [--record DEMO]\n"
           "       either with [--warp N] [--players 1|2] [--difficulty easy|medium|hard|0|1|2]\n"
           "                   [--joysticks A|B|AB]\n"
           "       zog --help | --version\n";
}

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine c;
    bool window_only = false, headless_only = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        uint64_t n = 0;
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = window_only = true;
        } else if (a == "--nosound") {
            c.nosound = window_only = true;
        } else if (a == "--scale") {
            const std::string* v = value("a number");
            if (!v) return std::nullopt;
            if (!to_number(*v, 16, n) || n == 0) {
                error = "--scale must be 1..16";
                return std::nullopt;
            }
            c.scale = int(n);
            window_only = true;
        } else if (a == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!to_number(*v, 1'000'000'000, n) || n == 0) {
                error = "--frames must be a positive number";
                return std::nullopt;
            }
            c.frames = n;
            headless_only = true;
        } else if (a == "--seed") {
            const std::string* v = value("0..59");
            if (!v) return std::nullopt;
            if (!to_number(*v, 59, n)) {
                error = "--seed must be 0..59";
                return std::nullopt;
            }
            c.seed = uint8_t(n);
            headless_only = true;
        } else if (a == "--warp") {
            const std::string* v = value("a level number");
            if (!v) return std::nullopt;
            if (!to_number(*v, kMaxWarpLevel, n) || n == 0) {
                error = "--warp must be a level number, 1.." + std::to_string(kMaxWarpLevel);
                return std::nullopt;
            }
            c.warp = uint16_t(n);
        } else if (a == "--players") {
            const std::string* v = value("1 or 2");
            if (!v) return std::nullopt;
            if (!to_number(*v, 2, n) || n == 0) {
                error = "--players must be 1 or 2";
                return std::nullopt;
            }
            c.players = uint16_t(n);
        } else if (a == "--joysticks") {
            const std::string* v = value("A, B or AB");
            if (!v) return std::nullopt;
            if (*v != "A" && *v != "B" && *v != "AB") {
                error = "--joysticks must be A, B or AB";
                return std::nullopt;
            }
            c.joysticks = {v->find('A') != std::string::npos, v->find('B') != std::string::npos};
        } else if (a == "--difficulty") {
            const std::string* v = value("easy, medium or hard");
            if (!v) return std::nullopt;
            const std::string& d = *v;
            if (d == "easy" || d == "medium" || d == "hard") {
                c.difficulty = uint16_t(d == "easy" ? 0 : d == "medium" ? 1 : 2);
            } else if (to_number(d, 2, n)) {
                c.difficulty = uint16_t(n);
            } else {
                error = "--difficulty must be easy, medium, hard or 0..2";
                return std::nullopt;
            }
        } else if (a == "--script" || a == "--audio" || a == "--play" || a == "--record") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            if (a == "--script") c.script = *v, headless_only = true;
            if (a == "--audio") c.audio = *v, headless_only = true;
            if (a == "--play") c.play = *v;
            if (a == "--record") c.record = *v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (c.headless && window_only) {
        error = "--fullscreen, --scale and --nosound are for the window, not --headless";
        return std::nullopt;
    }
    if (!c.headless && headless_only) {
        error = "--script, --frames, --seed and --audio need --headless";
        return std::nullopt;
    }
    if (!c.play.empty() && !c.record.empty() && c.play == c.record) {
        error = "--play and --record name the same file";
        return std::nullopt;
    }
    return c;
}

}  // namespace zog
