/*
 * Turns the text of scene scripts and credits into blocks of bytes. Each scene is parsed line by
 * line into figures, whose scripts grow as bytes with every statement; once all scenes have parsed
 * without an error, the offsets are laid out and the scripts joined behind them. Credits go
 * straight from lines to bytes. Errors are collected in the Diagnostics and parsing goes on after
 * them, so one run can report several; the result is then empty.
 */
#include "scene_compiler.hpp"

#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

#include "formats/byte_order.hpp"
#include "formats/scene_script.hpp"

namespace zog::scenec {

namespace {

using tools::Diagnostics;
using tools::SourcePos;

constexpr int kLastSprite = 663;
constexpr size_t kCreditPages = 8;
constexpr size_t kLongestLine = 20;

// Cuts the line at the first '#', then splits it at spaces and tabs. The words are views into the
// source text, which must outlive them.
std::vector<std::string_view> words_of(std::string_view line) {
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be the number: "12x", "+5" and values too large for an int all give nothing.
std::optional<int> number(std::string_view w) {
    int v = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size()) return std::nullopt;
    return v;
}

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    // With <= the text after the last newline counts as a line even when empty, so the result is
    // never empty.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// One figure's script while it is built: four header words, then steps and repeat marks. `steps`
// counts written steps, not turns of a repeat.
struct Figure {
    std::vector<uint8_t> bytes;
    bool in_loop = false;
    SourcePos loop_pos;
    int steps = 0;
};

// Parses one scene. Statements act on the figure opened last, so a figure stays open until the
// next one begins or the text ends.
class SceneParser {
  public:
    SceneParser(const SceneSource& source, Diagnostics& d) : source_(source), d_(d) {}

    std::vector<Figure> parse() {
        int n = 0;
        for (std::string_view line : lines_of(source_.text)) {
            pos_ = {source_.name, ++n};
            const auto w = words_of(line);
            if (!w.empty()) statement(w);
        }
        close_figure();
        if (figures_.empty()) d_.error({source_.name, 0}, "a scene needs at least one figure");
        if (figures_.size() > kMaxActors)
            d_.error({source_.name, 0},
                     "a scene has at most 15 figures, this one " + std::to_string(figures_.size()));
        return std::move(figures_);
    }

  private:
    void error(const std::string& m) { d_.error(pos_, m); }

    // Both bounds are allowed. The error is reported here, so callers only need to stop.
    std::optional<int> value(std::string_view w, int low, int high, const char* what) {
        const auto v = number(w);
        if (!v || *v < low || *v > high) {
            error(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                  std::to_string(high) + ", not '" + std::string(w) + "'");
            return std::nullopt;
        }
        return v;
    }

    // Runs before each new figure and once at the end of the text; with no figure yet it does
    // nothing. An open repeat is reported at its own line, not where the figure ends.
    void close_figure() {
        if (figures_.empty()) return;
        Figure& f = figures_.back();
        if (f.in_loop) d_.error(f.loop_pos, "this repeat has no end");
        if (f.steps == 0) d_.error(figure_pos_, "a figure needs at least one step");
        put_le16(f.bytes, kLoopEnd);
    }

    Figure* current() {
        if (figures_.empty()) error("a step before the first figure");
        return figures_.empty() ? nullptr : &figures_.back();
    }

    // A step takes four bytes: the sprite as a little-endian word, then DX and DY as signed bytes.
    // "show 12 8 -4" gives 0C 00 08 FC, one pixel right and half a pixel up or down by the sign of
    // DY. Without moves both are 0.
    void step(int sprite, std::span<const std::string_view> moves) {
        int dx = 0, dy = 0;
        if (!moves.empty()) {
            if (moves.size() != 2) return error("a step moves by DX DY (eighths of a pixel)");
            const auto x = value(moves[0], -128, 127, "DX"), y = value(moves[1], -128, 127, "DY");
            if (!x || !y) return;
            dx = *x;
            dy = *y;
        }
        Figure* f = current();
        if (!f) return;
        put_le16(f->bytes, uint16_t(sprite));
        f->bytes.push_back(uint8_t(int8_t(dx)));
        f->bytes.push_back(uint8_t(int8_t(dy)));
        ++f->steps;
    }

    void statement(const std::vector<std::string_view>& w) {
        const std::string_view verb = w[0];
        const std::span<const std::string_view> args(w.begin() + 1, w.end());
        if (verb == "figure") return figure(args);
        if (verb == "show" || verb == "hide") {
            // All words after hide are moves, while show has its sprite first.
            if (verb == "hide") return step(kHiddenSprite, args);
            if (args.empty()) return error("show needs a sprite");
            if (const auto s = value(args[0], 0, kLastSprite, "a sprite"))
                step(*s, args.subspan(1));
            return;
        }
        if (verb == "run") return run(args);
        if (verb == "hold") {
            if (args.size() != 2) return error("hold needs a sprite and a number of steps");
            const auto s = value(args[0], 0, kLastSprite, "a sprite");
            const auto n = value(args[1], 1, 1000, "the steps");
            // There is no stored count: "hold 7 3" writes three equal steps, 12 bytes.
            if (s && n)
                for (int i = 0; i < *n; ++i) step(*s, {});
            return;
        }
        if (verb == "repeat") {
            if (args.size() != 1) return error("repeat needs a count");
            Figure* f = current();
            const auto n = value(args[0], 1, 32767, "the count");
            if (!f || !n) return;
            if (f->in_loop) return error("repeats do not nest: end the one before first");
            f->in_loop = true;
            f->loop_pos = pos_;
            // The count is stored negated, which tells it from the sprite numbers 0..663: "repeat
            // 3" gives FFFD. The limit of 32767 keeps it within a signed word.
            put_le16(f->bytes, uint16_t(-*n));
            return;
        }
        if (verb == "end") {
            if (!args.empty()) return error("end takes nothing");
            Figure* f = current();
            if (!f) return;
            if (!f->in_loop) return error("end without a repeat");
            f->in_loop = false;
            // The same word also closes the figure's script in close_figure.
            put_le16(f->bytes, kLoopEnd);
            return;
        }
        error("unknown command '" + std::string(verb) + "'");
    }

    // run A..B [DX DY]: the sprites A to B as steps, each moving the same.
    void run(std::span<const std::string_view> args) {
        if (args.empty()) return error("run needs sprites A..B");
        const size_t dots = args[0].find("..");
        if (dots == std::string_view::npos) return error("run needs sprites A..B");
        const auto a = value(args[0].substr(0, dots), 0, kLastSprite, "a sprite");
        const auto b = value(args[0].substr(dots + 2), 0, kLastSprite, "a sprite");
        if (!a || !b) return;
        const int dir = *b >= *a ? 1 : -1;
        // Runs either way and includes both ends: "12..10" gives 12, 11, 10. The test comes after
        // the step, so A..A still gives one.
        for (int s = *a;; s += dir) {
            step(s, args.subspan(1));
            if (s == *b) break;
        }
    }

    void figure(std::span<const std::string_view> args) {
        close_figure();
        figure_pos_ = pos_;
        // Added before the arguments are checked, so that after a bad figure line the following
        // steps are not reported as having no figure.
        figures_.emplace_back();
        if (args.size() < 2) return error("figure needs X Y, then speed N and a handler if any");
        const auto x = value(args[0], -32, 351, "X"), y = value(args[1], -20, 211, "Y");
        int speed = 1;
        ActorHandler handler = ActorHandler::none;
        // The options may come in any order; a later speed or handler replaces an earlier one.
        for (size_t i = 2; i < args.size(); ++i) {
            if (args[i] == "speed" && i + 1 < args.size()) {
                if (const auto s = value(args[++i], 1, 1000, "the speed")) speed = *s;
            } else if (args[i] == "end_on_hidden") {
                handler = ActorHandler::end_on_hidden;
            } else if (args[i] == "clip_logo_width") {
                handler = ActorHandler::clip_logo_width;
            } else {
                return error("unknown word '" + std::string(args[i]) + "' after figure X Y");
            }
        }
        Figure& f = figures_.back();
        // The 0 only stands in after a reported error, when no block is returned.
        put_le16(f.bytes, uint16_t(x.value_or(0)));
        put_le16(f.bytes, uint16_t(y.value_or(0)));
        put_le16(f.bytes, uint16_t(speed));
        put_le16(f.bytes, uint16_t(handler));
    }

    const SceneSource& source_;
    Diagnostics& d_;
    SourcePos pos_, figure_pos_;
    std::vector<Figure> figures_;
};

// A credits character: the font's own, or an umlaut capital in UTF-8.
std::optional<uint8_t> credit_byte(std::string_view line, size_t& at) {
    // On success `at` moves past the whole character, two bytes for an umlaut. The range
    // 0x20..0x5A ends at 'Z', so small letters are refused.
    const auto c = uint8_t(line[at]);
    if (c >= 0x20 && c <= 0x5A) {
        ++at;
        return c;
    }
    if (c == 0xC3 && at + 1 < line.size()) {
        const auto d = uint8_t(line[at + 1]);
        at += 2;
        if (d == 0x84) return uint8_t(0x8E);
        if (d == 0x96) return uint8_t(0x99);
        if (d == 0x9C) return uint8_t(0x9A);
    }
    return std::nullopt;
}

}  // namespace

std::vector<uint8_t> compile_scenes(const std::vector<SceneSource>& scenes, Diagnostics& d) {
    if (scenes.size() != kSceneCount) {
        d.error({}, "four scenes are needed: title, parade, finale, game opening");
        return {};
    }
    std::vector<std::vector<Figure>> parsed;
    for (const SceneSource& s : scenes) parsed.push_back(SceneParser(s, d).parse());
    // Tested after all the scenes are parsed, so that the errors of each are reported.
    if (d.has_errors()) return {};

    // The directory, the four lists, then the figures' scripts.
    std::vector<uint8_t> out(kSceneCount * 2);
    // Offsets count from the start of the block. With four scenes the directory takes 8 bytes, so
    // the first list is at 8; if it has two figures it takes 2 * 2 + 2 = 6 bytes and the second is
    // at 14.
    size_t at = out.size();
    for (size_t i = 0; i < kSceneCount; ++i) {
        set_le16(out, i * 2, uint16_t(at));
        at += parsed[i].size() * 2 + 2;
    }
    // `at` is now where the first script will go. The scripts must be appended below in this same
    // order, or the offsets point to the wrong figures.
    for (const auto& figures : parsed) {
        for (const Figure& f : figures) {
            put_le16(out, uint16_t(at));
            at += f.bytes.size();
        }
        put_le16(out, kSceneListEnd);
    }
    for (const auto& figures : parsed)
        for (const Figure& f : figures) out.insert(out.end(), f.bytes.begin(), f.bytes.end());
    // Offsets were cut to 16 bits above; this refuses any block in which one could have wrapped.
    if (out.size() > 0xFFFF) {
        d.error({}, "the scenes take more than 64 KB");
        return {};
    }
    return out;
}

std::vector<uint8_t> compile_credits(const SceneSource& source, Diagnostics& d) {
    std::vector<uint8_t> out;
    size_t pages = 0;
    bool in_page = false;
    int n = 0;
    for (std::string_view line : lines_of(source.text)) {
        ++n;
        // Only a '#' in the first column makes a comment, and it does not end the page. Elsewhere
        // '#' is a character to draw.
        if (!line.empty() && line[0] == '#') continue;
        // Further blank lines change nothing, since no page is open then.
        if (line.find_first_not_of(' ') == std::string_view::npos) {
            if (in_page) out.back() = 0x00;
            in_page = false;
            continue;
        }
        if (!in_page) ++pages;
        in_page = true;
        out.push_back(0xFE);
        size_t count = 0;
        // Counts characters, not bytes, so an umlaut is one of the 20.
        for (size_t at = 0; at < line.size(); ++count) {
            const auto b = credit_byte(line, at);
            if (!b) {
                d.error({source.name, n}, "a character the font cannot draw");
                break;
            }
            out.push_back(*b);
        }
        if (count > kLongestLine)
            d.error({source.name, n},
                    "a line holds at most 20 characters, this one " + std::to_string(count));
        out.push_back(0x0D);
    }
    // Closes the last page when no blank line follows it.
    if (in_page) out.back() = 0x00;
    if (pages != kCreditPages)
        d.error({source.name, 0}, "the credits have eight pages, these " + std::to_string(pages));
    out.push_back(0xFF);
    if (d.has_errors()) return {};
    return out;
}

}  // namespace zog::scenec
