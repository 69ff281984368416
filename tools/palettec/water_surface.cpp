#include "water_surface.hpp"

#include <sstream>

namespace zog::palettec {

bool compile_water_surface(const std::string& text, const std::string& name, SurfaceRows& out,
                           std::string& error) {
    SurfaceRows rows{};
    std::array<int, 3> count{};
    std::array<bool, 3> seen{};
    int phase = -1, number = 0;
    std::istringstream lines(text);
    std::string line;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.rfind("phase", 0) == 0) {
            std::istringstream in(line.substr(5));
            int n = -1;
            std::string rest;
            if (!(in >> n) || n < 0 || n > 2 || (in >> rest))
                return fail("expected \"phase 0\", \"phase 1\" or \"phase 2\"");
            if (seen[size_t(n)]) return fail("phase " + std::to_string(n) + " is given twice");
            seen[size_t(n)] = true;
            phase = n;
            continue;
        }
        for (char c : line) {
            if (c == ' ' || c == '\t' || c == '\r') continue;
            if (c < '0' || c > '4')
                return fail(std::string("'") + c + "' is not a surface colour 0..4");
            if (phase < 0) return fail("colours before the first \"phase\" line");
            if (count[size_t(phase)] == 320)
                return fail("phase " + std::to_string(phase) + " has more than 320 colours");
            rows[size_t(phase) * 320 + size_t(count[size_t(phase)]++)] = uint8_t(0x54 + (c - '0'));
        }
    }
    for (int p = 0; p < 3; ++p) {
        if (count[size_t(p)] != 320) {
            error = name + ": phase " + std::to_string(p) + " has " +
                    std::to_string(count[size_t(p)]) + " colours, not 320";
            return false;
        }
    }
    out = rows;
    return true;
}

}  // namespace zog::palettec
