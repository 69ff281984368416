/*
 * Turns palette text into 768 bytes of 6-bit RGB in two passes. The line loop only collects: base
 * colours, water overrides and the tint go to separate stores, so their lines may come in any
 * order. Once all 64 base colours are known to be present, the second pass writes each one and its
 * twin, taking the override if there is one and the tint's result if not. The first fault ends the
 * work and leaves `out` untouched.
 */
#include "palette_compiler.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/text_reader.hpp"

namespace zog::palettec {

namespace {

using tools::SourceLine;

struct Rgb {
    int r, g, b;
};

// The water rule: each component scaled by a percentage, then raised by an amount.
struct Tint {
    std::array<int, 3> percent{45, 65, 75};
    std::array<int, 3> add{0, 4, 14};
    Rgb apply(Rgb c) const {
        // Multiplies before dividing, as the integer division would otherwise lose the percentage.
        // With the default numbers (40, 40, 40) becomes (18, 30, 44), the last from 40 * 75 / 100
        // + 14. The clamp keeps results such as 126 + 63 within six bits.
        auto f = [&](int v, int k) {
            return std::clamp(v * percent[size_t(k)] / 100 + add[size_t(k)], 0, 63);
        };
        return {f(c.r, 0), f(c.g, 1), f(c.b, 2)};
    }
};

// Every word a number.
bool read_ints(std::span<const std::string_view> words, std::vector<int>& out) {
    out.clear();
    for (const std::string_view w : words) {
        const std::optional<int> v = tools::parse_int(w);
        if (!v) return false;
        out.push_back(*v);
    }
    return true;
}

}  // namespace

bool compile_palette(const std::string& text, const std::string& name, PaletteBlock& out,
                     tools::Diagnostics& diagnostics) {
    std::array<std::optional<Rgb>, 64> base{};
    std::array<std::optional<Rgb>, 64> water{};
    Tint tint;
    tools::TextReader in(name, text, diagnostics);
    int number = 0;
    // Captures `number` by reference, so the message carries the line being read, or 0 for a fault
    // of the text as a whole.
    auto fail = [&](const std::string& why) {
        in.error(number, why);
        return false;
    };
    auto component_ok = [](const std::vector<int>& v) {
        return std::all_of(v.begin(), v.end(), [](int c) { return c >= 0 && c <= 63; });
    };
    while (!in.done()) {
        const SourceLine line = in.next();
        number = line.number;
        const std::vector<std::string_view> w =
            tools::split_words(tools::before_comment(line.text));
        if (w.empty()) continue;
        const std::span<const std::string_view> words(w);
        std::vector<int> v;
        if (w[0] == "tint") {
            if (w.size() != 7 || !read_ints(words.subspan(1), v))
                return fail("tint needs six numbers: three percentages, three additions");
            for (int k = 0; k < 3; ++k) {
                if (v[size_t(k)] < 0 || v[size_t(k)] > 200)
                    return fail("tint percentages must be 0..200");
                if (v[size_t(k + 3)] < -63 || v[size_t(k + 3)] > 63)
                    return fail("tint additions must be -63..63");
                // A later tint line replaces an earlier one and also reaches colours given above
                // it, since the tint is applied only after the last line.
                tint.percent[size_t(k)] = v[size_t(k)];
                tint.add[size_t(k)] = v[size_t(k + 3)];
            }
            continue;
        }
        const bool is_water = w[0] == "water";
        size_t at = is_water ? 1 : 0;
        if (at == w.size()) return fail("water needs a colour number");
        const std::optional<int> index = tools::parse_int(w[at]);
        if (!index || *index < 0 || *index > 63)
            return fail("expected a colour 0..63, \"water N\" or \"tint\", not \"" +
                        std::string(w[at]) + "\"");
        ++at;
        // The equals sign is optional: `at` ends at 2 for "5 = 1 2 3" and at 1 for "5 1 2 3". It
        // never passes w.size(), so the unsigned subtraction below cannot wrap.
        if (at < w.size() && w[at] == "=") ++at;
        if (w.size() - at != 3 || !read_ints(words.subspan(at), v))
            return fail("colour " + std::to_string(*index) + " needs three components");
        if (!component_ok(v)) return fail("components must be 0..63 (6-bit)");
        auto& slot = is_water ? water[size_t(*index)] : base[size_t(*index)];
        if (slot)
            return fail((is_water ? "water twin of colour " : "colour ") + std::to_string(*index) +
                        " is given twice");
        slot = Rgb{v[0], v[1], v[2]};
    }
    for (int i = 0; i < 64; ++i) {
        if (!base[size_t(i)]) {
            number = 0;
            return fail("colour " + std::to_string(i) + " is not defined");
        }
    }
    PaletteBlock block{};
    for (size_t i = 0; i < 64; ++i) {
        const Rgb c = *base[i];
        const Rgb w = water[i] ? *water[i] : tint.apply(c);
        block[i * 3] = uint8_t(c.r);
        block[i * 3 + 1] = uint8_t(c.g);
        block[i * 3 + 2] = uint8_t(c.b);
        // Colour 5 fills bytes 15..17 and its twin, 69, bytes 207..209.
        block[(64 + i) * 3] = uint8_t(w.r);
        block[(64 + i) * 3 + 1] = uint8_t(w.g);
        block[(64 + i) * 3 + 2] = uint8_t(w.b);
    }
    std::copy_n(block.begin(), 384, block.begin() + 384);
    out = block;
    return true;
}

}  // namespace zog::palettec
