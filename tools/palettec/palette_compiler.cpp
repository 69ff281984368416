#include "palette_compiler.hpp"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

namespace zog::palettec {

namespace {

struct Rgb {
    int r, g, b;
};

// The water rule: each component scaled by a percentage, then raised by an amount.
struct Tint {
    std::array<int, 3> percent{45, 65, 75};
    std::array<int, 3> add{0, 4, 14};
    Rgb apply(Rgb c) const {
        auto f = [&](int v, int k) {
            return std::clamp(v * percent[size_t(k)] / 100 + add[size_t(k)], 0, 63);
        };
        return {f(c.r, 0), f(c.g, 1), f(c.b, 2)};
    }
};

bool read_ints(std::istringstream& in, int count, std::vector<int>& out) {
    out.clear();
    for (int i = 0; i < count; ++i) {
        int v;
        if (!(in >> v)) return false;
        out.push_back(v);
    }
    std::string rest;
    return !(in >> rest);
}

}  // namespace

bool compile_palette(const std::string& text, const std::string& name, PaletteBlock& out,
                     std::string& error) {
    std::array<std::optional<Rgb>, 64> base{};
    std::array<std::optional<Rgb>, 64> water{};
    std::array<int, 64> defined_at{};
    Tint tint;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    auto component_ok = [](const std::vector<int>& v) {
        return std::all_of(v.begin(), v.end(), [](int c) { return c >= 0 && c <= 63; });
    };
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) continue;
        std::vector<int> v;
        if (word == "tint") {
            if (!read_ints(in, 6, v))
                return fail("tint needs six numbers: three percentages, three additions");
            for (int k = 0; k < 3; ++k) {
                if (v[size_t(k)] < 0 || v[size_t(k)] > 200)
                    return fail("tint percentages must be 0..200");
                if (v[size_t(k + 3)] < -63 || v[size_t(k + 3)] > 63)
                    return fail("tint additions must be -63..63");
                tint.percent[size_t(k)] = v[size_t(k)];
                tint.add[size_t(k)] = v[size_t(k + 3)];
            }
            continue;
        }
        const bool is_water = word == "water";
        if (is_water && !(in >> word)) return fail("water needs a colour number");
        int index = -1;
        try {
            size_t used = 0;
            index = std::stoi(word, &used);
            if (used != word.size()) index = -1;
        } catch (...) {
            index = -1;
        }
        if (index < 0 || index > 63)
            return fail("expected a colour 0..63, \"water N\" or \"tint\", not \"" + word + "\"");
        std::string eq;
        const auto mark = in.tellg();
        if (!(in >> eq) || eq != "=") {
            in.clear();
            in.seekg(mark);
        }
        if (!read_ints(in, 3, v))
            return fail("colour " + std::to_string(index) + " needs three components");
        if (!component_ok(v)) return fail("components must be 0..63 (6-bit)");
        auto& slot = is_water ? water[size_t(index)] : base[size_t(index)];
        if (slot)
            return fail((is_water ? "water twin of colour " : "colour ") + std::to_string(index) +
                        " is given twice");
        slot = Rgb{v[0], v[1], v[2]};
        if (!is_water) defined_at[size_t(index)] = number;
    }
    for (int i = 0; i < 64; ++i) {
        if (!base[size_t(i)]) {
            number = 0;
            error = name + ": colour " + std::to_string(i) + " is not defined";
            return false;
        }
    }
    PaletteBlock block{};
    for (size_t i = 0; i < 64; ++i) {
        const Rgb c = *base[i];
        const Rgb w = water[i] ? *water[i] : tint.apply(c);
        block[i * 3] = uint8_t(c.r);
        block[i * 3 + 1] = uint8_t(c.g);
        block[i * 3 + 2] = uint8_t(c.b);
        block[(64 + i) * 3] = uint8_t(w.r);
        block[(64 + i) * 3 + 1] = uint8_t(w.g);
        block[(64 + i) * 3 + 2] = uint8_t(w.b);
    }
    std::copy_n(block.begin(), 384, block.begin() + 384);
    out = block;
    return true;
}

}  // namespace zog::palettec
