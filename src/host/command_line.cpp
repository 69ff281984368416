/*
 * Turns the argument words into a CommandLine, or stops at the first fault with a message.
 * parse_command_line pulls words through one Arguments cursor, and one_option sends each to the
 * reader for its kind, which takes the option's value from the same cursor. A reader stores its
 * result and returns a Parsed saying whether it went well and which form of the program the option
 * belongs to. Those answers are gathered over the whole line and judged at the end by
 * check_host_form, so --headless may stand before or after the options that depend on it.
 */
#include "host/command_line.hpp"

#include <array>
#include <string_view>

namespace zog {

namespace {

constexpr std::array<std::string_view, 4> kGameOptions{"--warp", "--players", "--difficulty",
                                                       "--language"};

// Twelve digits at most keep the value far below the 64-bit limit, so stoull cannot throw. A
// number above max is still written to out, so callers go by the result.
bool to_number(const std::string& s, uint64_t max, uint64_t& out) {
    if (s.empty() || s.size() > 12 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(s);
    return out <= max;
}

// The arguments one by one, with the option's value when it takes one.
class Arguments {
  public:
    // Keeps a reference, so the vector must outlive this object and stay unchanged while it is in
    // use.
    explicit Arguments(const std::vector<std::string>& args) : args_(args) {}
    bool done() const { return at_ >= args_.size(); }
    // Call it while done() is false, as the index is not checked here.
    const std::string& next() { return args_[at_++]; }
    // The value after option `name`; nothing, with `error` set, when it is missing or empty.
    const std::string* value(const std::string& name, const char* what, std::string& error) {
        // A value that looks like an option is accepted: "--home --desktop" names a folder called
        // "--desktop".
        if (done() || args_[at_].empty()) {
            error = name + " needs " + what;
            return nullptr;
        }
        return &args_[at_++];
    }

  private:
    const std::vector<std::string>& args_;
    size_t at_ = 0;
};

// Where an option may be used.
enum class Use { either, window, headless };

// The defaults make {} a success that suits both forms, while {false} reports a fault whose text
// is already in error.
struct Parsed {
    bool ok = true;
    Use use = Use::either;
};

// Handles the five names one_option sends here. Zero is refused for --scale, --shot-scale and
// --frames, whose fields use 0 for "not given", but is a real value for --volume and --seed, whose
// fields are optionals.
Parsed number_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    uint64_t n = 0;
    if (a == "--scale") {
        const std::string* v = in.value(a, "a number", error);
        if (!v) return {false};
        if (!to_number(*v, 16, n) || n == 0) {
            error = "--scale must be 1..16";
            return {false};
        }
        c.scale = int(n);
        return {true, Use::window};
    }
    if (a == "--shot-scale") {
        const std::string* v = in.value(a, "a number or window", error);
        if (!v) return {false};
        // The comma stores the value first and then yields the Parsed. The word "window" ties the
        // option to the window, while a number suits both forms.
        if (*v == "window") return c.shot_scale = kShotScaleWindow, Parsed{true, Use::window};
        if (!to_number(*v, 16, n) || n == 0) {
            error = "--shot-scale must be 1..16 or window";
            return {false};
        }
        c.shot_scale = int(n);
        return {};
    }
    if (a == "--frames") {
        const std::string* v = in.value(a, "a number of frames", error);
        if (!v) return {false};
        if (!to_number(*v, 1'000'000'000, n) || n == 0) {
            error = "--frames must be a positive number";
            return {false};
        }
        c.frames = n;
        return {true, Use::headless};
    }
    if (a == "--volume") {
        const std::string* v = in.value(a, "0..100", error);
        if (!v) return {false};
        if (!to_number(*v, 100, n)) {
            error = "--volume must be 0..100";
            return {false};
        }
        c.volume = int(n);
        return {};
    }
    // The other four names have returned by now, so this is --seed.
    const std::string* v = in.value(a, "0..59", error);
    if (!v) return {false};
    if (!to_number(*v, 59, n)) {
        error = "--seed must be 0..59";
        return {false};
    }
    // At most 59 here, so the cast loses nothing.
    c.seed = uint8_t(n);
    return {true, Use::headless};
}

// Stores the name without opening the file. Script and the two audio outputs are tied to
// --headless, and the last return takes the remaining name, --record.
Parsed file_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    const std::string* v = in.value(a, "a file name", error);
    if (!v) return {false};
    if (a == "--script") return c.script = *v, Parsed{true, Use::headless};
    if (a == "--audio") return c.audio = *v, Parsed{true, Use::headless};
    if (a == "--audio-chip") return c.audio_chip = *v, Parsed{true, Use::headless};
    if (a == "--play") return c.play = *v, Parsed{};
    if (a == "--state") return c.state = *v, Parsed{};
    return c.record = *v, Parsed{};
}

Parsed joysticks_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    const std::string* v = in.value(a, "A, B or AB", error);
    if (!v) return {false};
    if (*v != "A" && *v != "B" && *v != "AB") {
        error = "--joysticks must be A, B or AB";
        return {false};
    }
    // "B" gives {false, true} and "AB" gives {true, true}. Both entries are replaced, so with a
    // repeated option the last one counts.
    c.joysticks = {v->find('A') != std::string::npos, v->find('B') != std::string::npos};
    return {};
}

// Passes the value on unchecked. A repeated option is added again rather than replacing the first,
// so the order given is kept.
Parsed game_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    const std::string* v = in.value(a, "a value", error);
    if (!v) return {false};
    c.game.push_back({a, *v});
    return {};
}

// One reader for three options: the first choice words the message for a missing value, the second
// picks the field to fill.
Parsed submit_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    const std::string* v = in.value(a,
                                    a == "--submit"  ? "a demo"
                                    : a == "--board" ? "a URL"
                                                     : "a name",
                                    error);
    if (!v) return {false};
    (a == "--submit" ? c.submit : a == "--board" ? c.board : c.name) = *v;
    return {};
}

// A new option needs its name here as well as in its reader, because the names tested here decide
// which reader runs.
Parsed one_option(Arguments& in, const std::string& a, CommandLine& c, std::string& error) {
    if (a == "--help" || a == "-h") return c.help = true, Parsed{};
    if (a == "--version") return c.version = true, Parsed{};
    if (a == "--headless") return c.headless = true, Parsed{};
    if (a == "--fullscreen") return c.fullscreen = true, Parsed{true, Use::window};
    if (a == "--nosound") return c.nosound = true, Parsed{true, Use::window};
    if (a == "--desktop") return c.desktop = true, Parsed{};
    if (a == "--home") {
        const std::string* v = in.value(a, "a folder", error);
        if (!v) return {false};
        return c.home = *v, Parsed{};
    }
    if (a == "--scale" || a == "--shot-scale" || a == "--frames" || a == "--seed" ||
        a == "--volume")
        return number_option(in, a, c, error);
    if (a == "--script" || a == "--audio" || a == "--audio-chip" || a == "--play" ||
        a == "--record" || a == "--state")
        return file_option(in, a, c, error);
    if (a == "--joysticks") return joysticks_option(in, a, c, error);
    if (a == "--submit" || a == "--board" || a == "--name") return submit_option(in, a, c, error);
    for (std::string_view g : kGameOptions)
        if (a == g) return game_option(in, a, c, error);
    error = "unknown option " + a;
    return {false};
}

// Looks at combinations no single option can judge, and reports the first that does not fit.
bool check_host_form(const CommandLine& c, bool window_only, bool headless_only,
                     std::string& error) {
    if (c.headless && window_only) {
        error =
            "--fullscreen, --scale, --nosound and --shot-scale window are for the window, not "
            "--headless";
        return false;
    }
    if (!c.headless && headless_only) {
        error = "--script, --frames, --seed, --audio and --audio-chip need --headless";
        return false;
    }
    // The first half catches one of --submit and --board without the other. With --name alone both
    // are empty and so equal, which is why the second half is needed.
    if (c.submit.empty() != c.board.empty() || (c.submit.empty() && !c.name.empty())) {
        error = "--submit DEMO and --board URL go together, and --name with them";
        return false;
    }
    if (!c.state.empty() && (!c.play.empty() || !c.record.empty())) {
        error = "--state: a demo plays and records from power-on, not from a saved state";
        return false;
    }
    if (c.desktop && !c.home.empty()) {
        error = "--home and --desktop both name the folder for the table";
        return false;
    }
    return true;
}

}  // namespace

std::string usage() {
    return "usage: zog [--fullscreen] [--scale N] [--nosound] [--play DEMO] [--record DEMO]\n"
           "       zog --headless [--script FILE] [--frames N] [--seed S] [--audio FILE.wav]\n"
           "                      [--audio-chip FILE.wav] [--play DEMO] [--record DEMO]\n"
           "       either with [--home DIR | --desktop] [--shot-scale N|window] [--volume 0..100]\n"
           "                   [--state FILE]\n"
           "                   [--warp N] [--players 1|2] [--difficulty easy|medium|hard|0|1|2]\n"
           "                   [--joysticks A|B|AB] [--language cs|en]\n"
           "       zog --submit DEMO --board URL [--name NAME]\n"
           "       zog --help | --version\n";
}

std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error) {
    // Filled as the words are read and dropped on a fault, so the caller gets a complete result or
    // none. --help does not end the loop: a fault after it still fails the parse.
    CommandLine c;
    Arguments in(args);
    bool window_only = false, headless_only = false;
    while (!in.done()) {
        const std::string& a = in.next();
        const Parsed p = one_option(in, a, c, error);
        if (!p.ok) return std::nullopt;
        // Both flags can end up set, as with --scale and --seed together. Then one of the first
        // two checks fails whether or not --headless is given.
        window_only |= p.use == Use::window;
        headless_only |= p.use == Use::headless;
    }
    if (!check_host_form(c, window_only, headless_only, error)) return std::nullopt;
    return c;
}

}  // namespace zog
