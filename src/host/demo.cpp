/*
 * Writes a demo as lines of text and reads such text back, checking it line by line. The three
 * write_demo functions make up the format: save and demo_text call them in the order header,
 * events, end, and a recording written piece by piece must keep that order too. parse insists on
 * the same shape, with the format line first, event times that do not go back, and nothing but
 * blank lines and comments after the end line. A change to a written line needs the matching
 * change in parse.
 */
#include "host/demo.hpp"

#include <charconv>
#include <fstream>
#include <sstream>

#include "host/input_file.hpp"

namespace zog {

namespace {

// Shared by the writer and the parser, which compares it as text, so "01" is refused.
constexpr const char* kFormat = "1";

// A time is digits only: no sign, no space, and it fits in 64 bits.
bool to_time(const std::string& s, PitTime& out) {
    // The digit test comes first, and from_chars then reports a number too large for 64 bits, so
    // overflow is refused rather than wrapped.
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

bool Demo::save(const std::string& path) const {
    std::ofstream out(path);
    return out && save(out);
}

void write_demo_header(std::ostream& out, const Demo& demo) {
    // The seed is widened to int because a uint8_t would be printed as a character. The version
    // must be a single word, since parse refuses a version line with none or two.
    out << "zog-demo " << kFormat << "\nversion " << demo.version << "\nseed " << int(demo.seed)
        << "\n";
    if (demo.level_run)
        out << "level " << demo.level_run->level << "\nplayers " << demo.level_run->players
            << "\ndifficulty " << demo.level_run->difficulty << "\n";
}

void write_demo_event(std::ostream& out, const InputEvent& e) {
    // A stick number of 0 or more marks a stick event, written as A or B. The buttons share one
    // number, the first as 1 and the second as 2, so both held give 3.
    if (e.stick >= 0) {
        out << e.time << " stick " << char('A' + e.stick) << " " << e.state.axis[0] << " "
            << e.state.axis[1] << " " << (e.state.button[0] | e.state.button[1] << 1) << "\n";
        return;
    }
    out << e.time << (e.down ? " down " : " up ") << key_info(e.key).name << "\n";
}

void write_demo_end(std::ostream& out, PitTime end) {
    out << "end " << end << "\n";
}

std::string demo_text(const Demo& demo) {
    std::ostringstream out;
    write_demo_header(out, demo);
    for (const InputEvent& e : demo.events) write_demo_event(out, e);
    write_demo_end(out, demo.end);
    return out.str();
}

bool Demo::save(std::ofstream& out) const {
    write_demo_header(out, *this);
    for (const InputEvent& e : events) write_demo_event(out, e);
    write_demo_end(out, end);
    // Closing flushes what is still buffered, so a write that fails late, on a full disk for
    // instance, shows in the test below.
    out.close();
    return !out.fail();
}

// Starts from an empty demo and fills it as lines are accepted, so after a fault it holds the part
// read so far, not its earlier contents.
bool Demo::parse(const std::string& text, const std::string& name, std::string& error) {
    *this = Demo{};
    std::istringstream in(text);
    std::string line;
    int number = 0;
    bool header = false, ended = false;
    PitTime last = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so messages give the line number an
        // editor shows.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, third, rest;
        // Words that are missing stay empty, so testing the next one for emptiness tells how many
        // a line has.
        words >> first >> second >> third >> rest;
        if (!header) {
            if (first != "zog-demo" || !third.empty())
                return fail("not a zog demo (expected \"zog-demo 1\")");
            if (second != kFormat)
                return fail("demo format " + second + " cannot be read (this zog reads format " +
                            kFormat + ")");
            header = true;
            continue;
        }
        if (ended) return fail("text after the end line");
        if (first == "version" && !second.empty() && third.empty()) {
            version = second;
        } else if (first == "seed" && third.empty()) {
            PitTime s = 0;
            if (!to_time(second, s) || s > 59) return fail("seed must be 0..59");
            seed = uint8_t(s);
        } else if ((first == "level" || first == "players" || first == "difficulty") &&
                   third.empty()) {
            const PitTime high = first == "level" ? 81 : 2;
            const PitTime low = first == "difficulty" ? 0 : 1;
            PitTime v = 0;
            if (!to_time(second, v) || v < low || v > high)
                return fail(first + " must be " + std::to_string(low) + ".." +
                            std::to_string(high));
            // The first of the three lines creates the entry and the others fill it in. With
            // "level 5" alone, players and difficulty keep their default of 1.
            DemoLevel& run = level_run ? *level_run : level_run.emplace();
            (first == "level"     ? run.level
             : first == "players" ? run.players
                                  : run.difficulty) = uint16_t(v);
        } else if (first == "end" && third.empty()) {
            // The end may fall on the last event's time but not before it, so the 24-hour limit
            // below bounds the events as well.
            if (!to_time(second, end) || end < last) return fail("bad end time");
            if (end > kDemoMaxTime) return fail("ends after more than 24 hours");
            ended = true;
        } else {
            PitTime t = 0;
            // A leading minus is let through to get the clearer "bad time" message. On a line of
            // spaces first is empty and first[0] is the null character, so it is refused here.
            if (first[0] != '-' && (first[0] < '0' || first[0] > '9')) return fail("unknown line");
            if (!to_time(first, t)) return fail("bad time " + first);
            // Equal times are allowed, and such events keep their order in the file.
            if (t < last) return fail("events out of order");
            if (second == "stick") {
                // A stick line has six words, more than the split above holds, so it is read
                // again. A missing number leaves its -1, which the range test refuses.
                std::istringstream stick(line);
                std::string time, verb, which, extra;
                int x = -1, y = -1, buttons = -1;
                stick >> time >> verb >> which >> x >> y >> buttons;
                if ((which != "A" && which != "B") || x < 0 || x > 1000 || y < 0 || y > 1000 ||
                    buttons < 0 || buttons > 3 || (stick >> extra))
                    return fail("expected \"<time> stick A|B X Y BUTTONS\"");
                InputEvent e{t, 0, false, which == "A" ? 0 : 1, {}};
                e.state = {
                    true, {uint16_t(x), uint16_t(y)}, {bool(buttons & 1), bool(buttons & 2)}};
                events.push_back(e);
                last = t;
                continue;
            }
            if ((second != "down" && second != "up") || !rest.empty())
                return fail("expected \"<time> down|up <KEY>\"");
            auto key = key_by_name(third);
            if (!key) return fail("unknown key " + third);
            events.push_back({t, *key, second == "down"});
            last = t;
        }
    }
    if (!header) return fail("empty file");
    if (!ended) return fail("missing end line");
    return true;
}

bool Demo::load(const std::string& path, std::string& error) {
    std::string text;
    // Parsing starts after a successful read, so error comes from whichever step failed.
    return read_input_file(path, text, error) && parse(text, path, error);
}

}  // namespace zog
