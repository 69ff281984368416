#include "strips/strip_list.hpp"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace zog::strips {

namespace {

bool number(std::string_view s, int& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// N, A..B or NxK, appended to `frames`.
bool frames_of(std::string_view w, std::vector<int>& frames) {
    int a = 0, b = 0;
    if (const size_t dots = w.find(".."); dots != std::string_view::npos) {
        if (!number(w.substr(0, dots), a) || !number(w.substr(dots + 2), b) || b < a) return false;
        for (int n = a; n <= b; ++n) frames.push_back(n);
        return true;
    }
    if (const size_t times = w.find('x'); times != std::string_view::npos) {
        if (!number(w.substr(0, times), a) || !number(w.substr(times + 1), b) || b < 1)
            return false;
        frames.insert(frames.end(), size_t(b), a);
        return true;
    }
    if (!number(w, a)) return false;
    frames.push_back(a);
    return true;
}

bool kind_of(std::string_view w, StripKind& kind) {
    if (w == "land")
        kind = StripKind::land;
    else if (w == "water")
        kind = StripKind::water;
    else if (w == "air")
        kind = StripKind::air;
    else
        return false;
    return true;
}

}  // namespace

bool parse_strip_list(std::string_view text, StripList& out, std::string& why) {
    StripList list;
    std::istringstream in{std::string(text)};
    std::string line;
    for (int number_of_line = 1; std::getline(in, line); ++number_of_line) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        const auto fail = [&](const std::string& what) {
            why = std::to_string(number_of_line) + ": " + what;
            return false;
        };
        if (w[0] == "background" || w[0] == "ground") {
            int tile = 0;
            if (w.size() != 2 || !number(w[1], tile) || tile < 0 || tile > 173)
                return fail("expected '" + w[0] + " TILE' with a tile 0..173");
            (w[0] == "background" ? list.background : list.ground) = tile;
            continue;
        }
        if (w[0] != "sequence") return fail("unknown statement '" + w[0] + "'");
        Strip s;
        if (w.size() < 6) return fail("expected 'sequence NAME KIND LINE DX FRAME...'");
        s.name = w[1];
        if (!kind_of(w[2], s.kind))
            return fail("the kind is land, water or air, not '" + w[2] + "'");
        if (!number(w[3], s.line) || !number(w[4], s.dx))
            return fail("expected the line and the step as numbers");
        for (size_t i = 5; i < w.size(); ++i)
            if (!frames_of(w[i], s.frames)) return fail("'" + w[i] + "' is not N, A..B or NxK");
        for (int n : s.frames)
            if (n < 0 || n > 663) return fail("sprite " + std::to_string(n) + " is outside 0..663");
        list.strips.push_back(std::move(s));
    }
    out = std::move(list);
    return true;
}

std::vector<FigureStrips> split_by_figure(const StripList& list) {
    std::vector<FigureStrips> out;
    for (const Strip& s : list.strips) {
        const std::string figure = s.name.substr(0, s.name.find('.'));
        auto at = std::find_if(out.begin(), out.end(),
                               [&](const FigureStrips& f) { return f.figure == figure; });
        if (at == out.end()) {
            out.push_back({figure, {list.background, list.ground, {}}});
            at = out.end() - 1;
        }
        at->list.strips.push_back(s);
    }
    return out;
}

}  // namespace zog::strips
