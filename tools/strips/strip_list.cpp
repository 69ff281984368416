/*
 * Turns the text of a strip list into strips and regroups them by figure. The parser takes one
 * line at a time, splits it into words and either sets a tile or appends a strip, expanding the
 * frame shorthand into plain sprite numbers. The first fault ends the parse. The regrouping works
 * on the finished list and copies its tiles into each group, so that a group can be drawn by
 * itself.
 */
#include "strips/strip_list.hpp"

#include <algorithm>
#include <optional>

#include "common/text_reader.hpp"

namespace zog::strips {

namespace {

// N, A..B or NxK, appended to `frames`.
bool frames_of(std::string_view w, std::vector<int>& frames) {
    if (const size_t dots = w.find(".."); dots != std::string_view::npos) {
        const std::optional<int> a = tools::parse_int(w.substr(0, dots));
        const std::optional<int> b = tools::parse_int(w.substr(dots + 2));
        // The ends may be equal but not reversed: 4..7 gives 4, 5, 6, 7 and 5..5 gives 5 alone,
        // while 7..4 is refused.
        if (!a || !b || *b < *a) return false;
        for (int n = *a; n <= *b; ++n) frames.push_back(n);
        return true;
    }
    if (const size_t times = w.find('x'); times != std::string_view::npos) {
        const std::optional<int> a = tools::parse_int(w.substr(0, times));
        const std::optional<int> b = tools::parse_int(w.substr(times + 1));
        // A count below 1 is refused before the cast to size_t, which would turn a negative one
        // into a huge length. 12x3 appends 12, 12, 12.
        if (!a || !b || *b < 1) return false;
        frames.insert(frames.end(), size_t(*b), *a);
        return true;
    }
    const std::optional<int> a = tools::parse_int(w);
    if (!a) return false;
    frames.push_back(*a);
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

bool parse_strip_list(const std::string& file, std::string_view text, StripList& out,
                      tools::Diagnostics& diagnostics) {
    // Filled locally and moved to `out` at the end, so a fault leaves the caller's list untouched.
    StripList list;
    tools::TextReader in(file, text, diagnostics);
    while (!in.done()) {
        const auto [line, source] = in.next();
        const std::vector<std::string_view> words =
            tools::split_words(tools::before_comment(source));
        // Copied to strings because the messages below join them with `+`.
        const std::vector<std::string> w(words.begin(), words.end());
        if (w.empty()) continue;
        const auto fail = [&](const std::string& what) {
            in.error(line, what);
            return false;
        };
        if (w[0] == "background" || w[0] == "ground") {
            const std::optional<int> tile = w.size() == 2 ? tools::parse_int(w[1]) : std::nullopt;
            // Negative tiles are refused because -1 in the list means that none was named. A
            // repeated statement replaces the earlier tile.
            if (!tile || *tile < 0 || *tile > 173)
                return fail("expected '" + w[0] + " TILE' with a tile 0..173");
            (w[0] == "background" ? list.background : list.ground) = *tile;
            continue;
        }
        if (w[0] != "sequence") return fail("unknown statement '" + w[0] + "'");
        Strip s;
        // Six words are the keyword, four fields and at least one frame. As every accepted frame
        // word adds a number, a stored strip has at least one frame.
        if (w.size() < 6) return fail("expected 'sequence NAME KIND LINE DX FRAME...'");
        s.name = w[1];
        if (!kind_of(w[2], s.kind))
            return fail("the kind is land, water or air, not '" + w[2] + "'");
        const std::optional<int> at = tools::parse_int(w[3]), dx = tools::parse_int(w[4]);
        if (!at || !dx) return fail("expected the line and the step as numbers");
        s.line = *at;
        s.dx = *dx;
        for (size_t i = 5; i < w.size(); ++i)
            if (!frames_of(w[i], s.frames)) return fail("'" + w[i] + "' is not N, A..B or NxK");
        // Checked after expansion, so the numbers inside a range are covered too.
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
        // Cuts at the first dot: "a.b.c" goes to "a". Without a dot, find gives npos and the whole
        // name is the figure.
        const std::string figure = s.name.substr(0, s.name.find('.'));
        auto at = std::find_if(out.begin(), out.end(),
                               [&](const FigureStrips& f) { return f.figure == figure; });
        if (at == out.end()) {
            out.push_back({figure, {list.background, list.ground, {}}});
            // push_back may move the elements, so the iterator is taken afresh.
            at = out.end() - 1;
        }
        at->list.strips.push_back(s);
    }
    return out;
}

}  // namespace zog::strips
