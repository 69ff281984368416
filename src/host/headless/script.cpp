/*
 * Turns script text into the flat list of commands that a headless run plays. parse takes a line
 * at a time: it cuts the comment, splits off the first word as the verb, checks the rest as its
 * argument and appends the commands it stands for, stamped with the line number. The first fault
 * ends the parse and empties the list, so a faulty script is not played in part.
 */
#include "host/headless/script.hpp"

#include <optional>
#include <sstream>

#include "host/input_file.hpp"

namespace zog {

namespace {

// stoi stops at the first character that is no digit, so used must reach the end: "12x" is
// refused. An empty or too large number throws, which gives nothing as well.
std::optional<int> number_in(const std::string& s, int low, int high) {
    try {
        size_t used = 0;
        const int v = std::stoi(s, &used);
        if (used == s.size() && v >= low && v <= high) return v;
    } catch (...) {
    }
    return std::nullopt;
}

std::string trim(const std::string& s) {
    // The \r is trimmed too, so that files with CRLF line ends parse.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool Script::parse(const std::string& text, const std::string& name, std::string& error) {
    commands.clear();
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(line) + ": " + why;
        commands.clear();
        return false;
    };
    auto add = [&](ScriptCommand c) {
        c.line = line;
        commands.push_back(std::move(c));
    };
    auto press = [&](Key k, bool down) {
        // The braces fill kind, frames, key and text, in the order ScriptCommand declares them.
        add({down ? ScriptCommand::Kind::press : ScriptCommand::Kind::release, 0, k, {}});
    };
    auto wait = [&](uint32_t n) { add({ScriptCommand::Kind::wait, n, 0, {}}); };
    while (std::getline(in, raw)) {
        ++line;
        // Without a # find gives npos and the whole line stays. The cut comes before the verb is
        // read, so neither typed text nor a file name can hold a #.
        std::string s = raw.substr(0, raw.find('#'));
        s = trim(s);
        if (s.empty()) continue;
        size_t space = s.find_first_of(" \t");
        std::string verb = s.substr(0, space);
        std::string arg = space == std::string::npos ? "" : trim(s.substr(space));
        if (verb == "quit") {
            if (!arg.empty()) return fail("quit takes no argument");
            add({ScriptCommand::Kind::quit, 0, 0, {}});
        } else if (verb == "wait") {
            // The digit check refuses a sign, and nine digits at most means that even 999999999
            // fits uint32_t.
            if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos ||
                arg.size() > 9)
                return fail("wait needs a number of frames");
            wait(uint32_t(std::stoul(arg)));
        } else if (verb == "press" || verb == "release" || verb == "tap") {
            if (arg.empty()) return fail(verb + " needs a key");
            if (arg == kScreenshotKey) {
                // The press takes the shot; a release is accepted but adds nothing.
                if (verb != "release") add({ScriptCommand::Kind::screenshot, 0, 0, {}});
                if (verb == "tap") wait(4);  // as long as a tap of any other key
                continue;
            }
            auto k = key_by_name(arg);
            if (!k) return fail("unknown key " + arg);
            if (verb == "tap") {
                press(*k, true);
                wait(2);
                press(*k, false);
                wait(2);
            } else {
                press(*k, verb == "press");
            }
        } else if (verb == "type") {
            if (arg.empty()) return fail("type needs text");
            for (char c : arg) {  // inner spaces are typed too
                bool shifted = false;
                // Checked here because HeadlessHost::type_step dereferences the key without a
                // test.
                if (!key_for_char(c, &shifted)) return fail(std::string("cannot type '") + c + "'");
            }
            add({ScriptCommand::Kind::type, 0, 0, arg});
        } else if (verb == "stick") {
            std::istringstream words(arg);
            std::string which, x, y, buttons = "0", extra;
            words >> which >> x >> y;
            // With no fourth word the read fails and buttons keeps its "0"; a fifth word lands in
            // extra and is refused below.
            if (words >> buttons) words >> extra;
            // A missing X or Y is still an empty string here, which number_in refuses.
            const auto vx = number_in(x, -100, 100), vy = number_in(y, -100, 100);
            const auto vb = number_in(buttons, 0, 3);
            if ((which != "A" && which != "B") || !vx || !vy || !vb || !extra.empty())
                return fail("stick needs A or B, X and Y from -100 to 100, and buttons 0..3");
            ScriptCommand c{ScriptCommand::Kind::stick, 0, 0, {}};
            c.stick = which == "A" ? 0 : 1;
            c.x = *vx;
            c.y = *vy;
            c.buttons = *vb;
            add(c);
        } else if (verb == "shot" || verb == "dump" || verb == "save-state" ||
                   verb == "load-state") {
            if (arg.empty()) return fail(verb + " needs a file name");
            const auto kind = verb == "shot"         ? ScriptCommand::Kind::shot
                              : verb == "dump"       ? ScriptCommand::Kind::dump
                              : verb == "save-state" ? ScriptCommand::Kind::save_state
                                                     : ScriptCommand::Kind::load_state;
            add({kind, 0, 0, arg});
        } else {
            return fail("unknown command " + verb);
        }
    }
    return true;
}

bool Script::load(const std::string& path, std::string& error) {
    std::string text;
    // parse runs only when the read succeeded, and the path becomes the name in its messages.
    return read_input_file(path, text, error) && parse(text, path, error);
}

}  // namespace zog
