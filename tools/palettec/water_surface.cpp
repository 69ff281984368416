/*
 * Fills three rows of 320 bytes from digit text. A phase line selects the row, and the digits
 * after it, over as many lines as they take, are appended at that row's own counter. The rows may
 * come in any order, but each just once. A last check of the counters catches short and absent
 * rows before `out` is written.
 */
#include "water_surface.hpp"

#include <optional>
#include <string_view>
#include <vector>

#include "common/text_reader.hpp"

namespace zog::palettec {

bool compile_water_surface(const std::string& text, const std::string& name, SurfaceRows& out,
                           tools::Diagnostics& diagnostics) {
    SurfaceRows rows{};
    std::array<int, 3> count{};
    std::array<bool, 3> seen{};
    int phase = -1, number = 0;
    tools::TextReader in(name, text, diagnostics);
    auto fail = [&](const std::string& why) {
        in.error(number, why);
        return false;
    };
    while (!in.done()) {
        const tools::SourceLine source = in.next();
        number = source.number;
        const std::string_view line = tools::before_comment(source.text);
        if (line.starts_with("phase")) {
            // "phase1" is read like "phase 1", as what follows the five letters is split on its
            // own.
            const std::vector<std::string_view> w = tools::split_words(line.substr(5));
            const std::optional<int> n = w.size() == 1 ? tools::parse_int(w[0]) : std::nullopt;
            if (!n || *n < 0 || *n > 2)
                return fail("expected \"phase 0\", \"phase 1\" or \"phase 2\"");
            if (seen[size_t(*n)]) return fail("phase " + std::to_string(*n) + " is given twice");
            seen[size_t(*n)] = true;
            phase = *n;
            continue;
        }
        for (char c : line) {
            if (tools::is_blank(c)) continue;
            if (c < '0' || c > '4')
                return fail(std::string("'") + c + "' is not a surface colour 0..4");
            if (phase < 0) return fail("colours before the first \"phase\" line");
            if (count[size_t(phase)] == 320)
                return fail("phase " + std::to_string(phase) + " has more than 320 colours");
            // As the third colour of phase 1, the digit 4 goes to index 320 + 2 = 322 as 0x58. The
            // check above keeps a full row from running into the next.
            rows[size_t(phase) * 320 + size_t(count[size_t(phase)]++)] = uint8_t(0x54 + (c - '0'));
        }
    }
    number = 0;
    for (int p = 0; p < 3; ++p)
        if (count[size_t(p)] != 320)
            return fail("phase " + std::to_string(p) + " has " + std::to_string(count[size_t(p)]) +
                        " colours, not 320");
    out = rows;
    return true;
}

}  // namespace zog::palettec
