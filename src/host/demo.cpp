#include "host/demo.hpp"

#include <fstream>
#include <sstream>

namespace zog {

bool Demo::save(const std::string& path) const {
    std::ofstream out(path);
    if (!out) return false;
    out << "zog-demo 1\nversion " << version << "\nseed " << int(seed) << "\n";
    for (const DemoEvent& e : events) {
        if (e.stick >= 0) {
            out << e.time << " stick " << char('A' + e.stick) << " " << e.state.axis[0] << " "
                << e.state.axis[1] << " " << (e.state.button[0] | e.state.button[1] << 1) << "\n";
            continue;
        }
        out << e.time << (e.down ? " down " : " up ") << key_info(e.key).name << "\n";
    }
    out << "end " << end << "\n";
    return bool(out);
}

bool Demo::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    *this = Demo{};
    std::string line;
    int number = 0;
    bool header = false, ended = false;
    PitTime last = 0;
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string first, second, third, rest;
        words >> first >> second >> third >> rest;
        if (!header) {
            if (first != "zog-demo" || second != "1" || !third.empty())
                return fail("not a zog demo (expected \"zog-demo 1\")");
            header = true;
            continue;
        }
        if (ended) return fail("text after the end line");
        if (first == "version" && !second.empty() && third.empty()) {
            version = second;
        } else if (first == "seed" && third.empty()) {
            try {
                size_t used = 0;
                int s = std::stoi(second, &used);
                if (used != second.size() || s < 0 || s > 59) return fail("seed must be 0..59");
                seed = uint8_t(s);
            } catch (...) {
                return fail("seed must be 0..59");
            }
        } else if (first == "end" && third.empty()) {
            try {
                size_t used = 0;
                end = std::stoull(second, &used);
                if (used != second.size() || end < last) return fail("bad end time");
            } catch (...) {
                return fail("bad end time");
            }
            ended = true;
        } else {
            PitTime t = 0;
            try {
                size_t used = 0;
                t = std::stoull(first, &used);
                if (used != first.size()) return fail("bad time");
            } catch (...) {
                return fail("unknown line");
            }
            if (t < last) return fail("events out of order");
            if (second == "stick") {
                std::istringstream stick(line);
                std::string time, verb, which, extra;
                int x = -1, y = -1, buttons = -1;
                stick >> time >> verb >> which >> x >> y >> buttons;
                if ((which != "A" && which != "B") || x < 0 || x > 1000 || y < 0 || y > 1000 ||
                    buttons < 0 || buttons > 3 || (stick >> extra))
                    return fail("expected \"<time> stick A|B X Y BUTTONS\"");
                DemoEvent e{t, 0, false, which == "A" ? 0 : 1, {}};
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

}  // namespace zog
