#include "host/demo.hpp"

#include <fstream>
#include <sstream>

namespace zog {

bool Demo::save(const std::string& path) const {
    std::ofstream out(path);
    if (!out) return false;
    out << "zog-demo 1\nversion " << version << "\nseed " << int(seed) << "\nlevel " << level
        << "\nplayers " << players << "\ndifficulty " << difficulty << "\n";
    for (const DemoEvent& e : events)
        out << e.time << (e.down ? " down " : " up ") << key_info(e.key).name << "\n";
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
        } else if ((first == "level" || first == "players" || first == "difficulty") &&
                   third.empty()) {
            const int high = first == "level" ? 81 : 2;
            const int low = first == "difficulty" ? 0 : 1;
            int v = -1;
            try {
                size_t used = 0;
                v = std::stoi(second, &used);
                if (used != second.size()) v = -1;
            } catch (...) {
            }
            if (v < low || v > high)
                return fail(first + " must be " + std::to_string(low) + ".." +
                            std::to_string(high));
            (first == "level" ? level : first == "players" ? players : difficulty) = uint16_t(v);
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
