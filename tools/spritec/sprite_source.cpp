/*
 * Turns the text of one source into definitions appended to a SpriteSource, checking the form of
 * each statement but leaving names as text. A Parser picks a handler by the first word of a line.
 * Handlers of block statements read on from the same TextReader, so the main loop resumes where
 * the block stopped. Rules fit on one line and go to a RuleReader, which moves a cursor through
 * the words. Faults go to the Diagnostics and parsing carries on, so one pass can report several.
 */
#include "spritec/sprite_source.hpp"

#include <cctype>
#include <optional>

#include "common/text_reader.hpp"

namespace zog::spritec {

namespace {

using tools::in_quotes;
using tools::is_blank;
using tools::TextReader;

// The words of a statement: a word that starts with '#' ends the line.
std::vector<std::string_view> words(std::string_view line) {
    return tools::words_before_comment(line);
}

// A letter or underscore, then letters, digits or underscores. The casts are needed because the
// <cctype> functions are undefined for negative char values.
bool is_name(std::string_view s) {
    if (s.empty() || !(std::isalpha(uint8_t(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(uint8_t(c)) || c == '_')) return false;
    return true;
}

// The lines of a block: from the line after its header to the first blank line.
template <typename Each>
void read_block(TextReader& lines, Each each) {
    // The blank line is only peeked at, so it stays for the main loop, which skips it. A line
    // holding just a comment is not blank and still reaches `each`.
    while (!lines.done() && !is_blank(lines.peek().text)) {
        const auto [number, text] = lines.next();
        each(text, number);
    }
}

// The one place where the operations are spelled; op_kind matches source words against it.
const char* op_name(OpKind k) {
    switch (k) {
        case OpKind::copy:
            return "copy";
        case OpKind::mirror:
            return "mirror";
        case OpKind::flip:
            return "flip";
        case OpKind::remap:
            return "remap";
        case OpKind::shift:
            return "shift";
        case OpKind::overlay:
            return "overlay";
    }
    return "copy";
}

// Leaves `kind` untouched when nothing matches. A new operation has to join this list as well as
// op_name, or its word will not be recognised.
bool op_kind(std::string_view w, OpKind& kind) {
    for (OpKind k : {OpKind::copy, OpKind::mirror, OpKind::flip, OpKind::remap, OpKind::shift,
                     OpKind::overlay}) {
        if (w == op_name(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Reads a rule's words one by one; the first fault is reported and ends it.
class RuleReader {
  public:
    RuleReader(const std::vector<std::string_view>& w, const SourcePos& pos, Diagnostics& out)
        : w_(w), pos_(pos), out_(out) {}

    // Example: "mirror 10..12 from 4..6 then shift by 1 0" gives targets 10..12, sources 4..6 and
    // two ops, mirror and shift with dx = 1, dy = 0. On false the rule may be half filled, so the
    // caller must drop it.
    bool parse(RuleDef& rule) {
        OpKind first;
        // The result can be ignored because Parser::statement has already matched this word;
        // without that, `first` would be unset.
        op_kind(w_[0], first);
        at_ = 1;
        if (!run(rule.targets, "the sprites to make") || !keyword("from") ||
            !run(rule.sources, "the sprites to make them from") ||
            !counts_fit(rule.sources, rule.targets, "from"))
            return false;
        Op op;
        op.kind = first;
        if (!arguments(op, rule.targets)) return false;
        rule.ops.push_back(op);
        // Any word left over must be 'then', so stray words at the end of a rule are reported
        // here.
        while (at_ < w_.size()) {
            if (!keyword("then")) return false;
            Op next;
            if (at_ >= w_.size() || !op_kind(w_[at_], next.kind))
                return fail(
                    "expected an operation after 'then' (copy, mirror, flip, remap, "
                    "shift or overlay)");
            ++at_;
            if (!arguments(next, rule.targets)) return false;
            rule.ops.push_back(next);
        }
        return true;
    }

  private:
    // Returns false so that a caller can report and give up in one statement.
    bool fail(const std::string& message) {
        out_.error(pos_, message);
        return false;
    }
    std::string seen() const {
        return at_ < w_.size() ? ", not " + in_quotes(w_[at_]) : " at the end of the line";
    }
    // The cursor moves only on a match, so on failure seen() names the very word that was wrong.
    // run() and number() work the same way.
    bool keyword(std::string_view k) {
        if (at_ < w_.size() && w_[at_] == k) {
            ++at_;
            return true;
        }
        return fail("expected " + in_quotes(k) + seen());
    }
    bool run(NumberRun& r, const char* what) {
        if (at_ < w_.size() && parse_run(w_[at_], r)) {
            ++at_;
            return true;
        }
        return fail(std::string("expected ") + what + " (N or A..B)" + seen());
    }
    bool number(int& v, const char* what) {
        if (const std::optional<int> n =
                at_ < w_.size() ? tools::parse_int(w_[at_]) : std::nullopt) {
            v = *n;
            ++at_;
            return true;
        }
        return fail(std::string("expected ") + what + seen());
    }
    // For targets 10..12, the run 5 serves all three, 5..7 pairs up one to one, and 5..6 is
    // refused. This runs after the cursor has passed the run, so the message gives the counts and
    // not seen().
    bool counts_fit(const NumberRun& r, const NumberRun& targets, const char* what) {
        if (r.count() == 1 || r.count() == targets.count()) return true;
        return fail("the sprites after " + in_quotes(what) + " are " + std::to_string(r.count()) +
                    ", the sprites to make " + std::to_string(targets.count()));
    }
    bool arguments(Op& op, const NumberRun& targets) {
        switch (op.kind) {
            case OpKind::copy:
            case OpKind::mirror:
            case OpKind::flip:
                return true;
            case OpKind::remap:
                if (!keyword("with")) return false;
                // Only the form of the name is checked, since the table may be defined later or in
                // another file.
                if (at_ >= w_.size() || !is_name(w_[at_]))
                    return fail("expected the name of a recolour table" + seen());
                op.table = std::string(w_[at_++]);
                return true;
            case OpKind::shift:
                // The && chain reads the words in order and stops at the first fault, so a rule
                // gets one message.
                return keyword("by") && number(op.dx, "the pixels to the right") &&
                       number(op.dy, "the pixels down");
            case OpKind::overlay:
                return keyword("with") && run(op.with, "the sprites to draw on top") &&
                       counts_fit(op.with, targets, "with") && keyword("at") &&
                       number(op.dx, "the column to draw them at") &&
                       number(op.dy, "the row to draw them at");
        }
        return false;
    }

    // Held by reference: the word list must outlive the reader.
    const std::vector<std::string_view>& w_;
    SourcePos pos_;
    Diagnostics& out_;
    // Index of the next unread word; it may equal w_.size(), so it is tested before each use.
    size_t at_ = 0;
};

// One Parser serves one file. It shares the output with the other files, but the legend in use is
// its own.
class Parser {
  public:
    Parser(const std::string& file, std::string_view text, SpriteSource& into, Diagnostics& out)
        : file_(file), lines_(file, text, out), src_(into), out_(out) {}

    void run() {
        while (!lines_.done()) {
            const auto [number, text] = lines_.next();
            const SourcePos pos{file_, number};
            const std::vector<std::string_view> w = words(text);
            // Blank and comment-only lines end here; statement() relies on there being a first
            // word.
            if (w.empty()) continue;
            statement(w, pos);
        }
    }

  private:
    void statement(const std::vector<std::string_view>& w, const SourcePos& pos) {
        OpKind kind;
        if (w[0] == "colour") {
            colour(w, pos);
        } else if (w[0] == "legend") {
            legend(w, pos);
        } else if (w[0] == "recolour") {
            recolour(w, pos);
        } else if (w[0] == "use") {
            if (w.size() != 2 || !is_name(w[1])) return out_.error(pos, "expected 'use LEGEND'");
            // Taken before the push, so it is the index of the new entry. Earlier files may have
            // filled `uses` already, so a file's first index need not be 0.
            use_ = int(src_.uses.size());
            src_.uses.push_back({std::string(w[1]), pos});
        } else if (w[0] == "sprite") {
            grid(w, pos);
        } else if (op_kind(w[0], kind)) {
            RuleDef rule;
            rule.pos = pos;
            // A rule is kept only when the whole line parsed.
            if (RuleReader(w, pos, out_).parse(rule)) src_.rules.push_back(std::move(rule));
        } else {
            out_.error(pos, "unknown statement " + in_quotes(w[0]));
        }
    }

    void colour(const std::vector<std::string_view>& w, const SourcePos& pos) {
        if (w.size() != 3 || !is_name(w[1])) return out_.error(pos, "expected 'colour NAME INDEX'");
        // The words are views; the strings own their characters, so the definition does not depend
        // on the source text.
        src_.colours.push_back({std::string(w[1]), std::string(w[2]), pos});
    }

    void legend(const std::vector<std::string_view>& w, const SourcePos& pos) {
        LegendDef def;
        def.pos = pos;
        const bool plain = w.size() == 2, extends = w.size() == 4 && w[2] == "extends";
        if ((!plain && !extends) || !is_name(w[1]) || (extends && !is_name(w[3]))) {
            out_.error(pos, "expected 'legend NAME' or 'legend NAME extends OTHER'");
        } else {
            def.name = std::string(w[1]);
            if (extends) def.base = std::string(w[3]);
        }
        // The block is read even after a bad header; otherwise its entries would be taken for
        // statements and each cause a further error.
        read_block(lines_, [&](std::string_view line, int number) {
            const SourcePos at{file_, number};
            const std::string_view entry = tools::trim(line);
            // The key is cut off before the comment rule applies, so '#' can be a key. In ".
            // transparent" the key is '.' and the rest is one word; "ab red" fails because a blank
            // must follow the first character.
            const std::vector<std::string_view> rest = words(entry.substr(1));
            if (entry.size() < 2 || !is_blank(entry[1]) || rest.size() != 1)
                return out_.error(at,
                                  "expected a legend entry 'CHARACTER COLOUR', as in "
                                  "'. transparent'");
            def.entries.push_back({entry[0], std::string(rest[0]), at});
        });
        // An empty name marks a bad header: the entries were checked, but the legend is dropped.
        if (!def.name.empty()) src_.legends.push_back(std::move(def));
    }

    void recolour(const std::vector<std::string_view>& w, const SourcePos& pos) {
        RecolourDef def;
        def.pos = pos;
        if (w.size() != 2 || !is_name(w[1]))
            out_.error(pos, "expected 'recolour NAME'");
        else
            def.name = std::string(w[1]);
        read_block(lines_, [&](std::string_view line, int number) {
            const SourcePos at{file_, number};
            const std::vector<std::string_view> pair = words(line);
            // Comments after the pair are allowed, but a comment on a line of its own leaves no
            // words and is an error here.
            if (pair.size() != 2)
                return out_.error(at, "expected 'FROM TO': two colours or two runs A..B");
            def.pairs.push_back({std::string(pair[0]), std::string(pair[1]), at});
        });
        if (!def.name.empty()) src_.recolours.push_back(std::move(def));
    }

    void grid(const std::vector<std::string_view>& w, const SourcePos& pos) {
        GridDef def;
        def.pos = pos;
        // The legend in force at the 'sprite' line; a later 'use' does not change this grid.
        def.legend = use_;
        const bool ok = w.size() == 2 && parse_run(w[1], def.numbers);
        if (!ok) out_.error(pos, "expected 'sprite N' or 'sprite A..B'");
        read_block(lines_, [&](std::string_view line, int number) {
            GridRow row;
            row.line = number;
            // Each word is one frame's row, so ".##. #..#" adds to two frames. split_words is used
            // rather than words() because '#' may be a pixel character here. The number of frames
            // is not compared with the run at this point.
            for (std::string_view f : tools::split_words(line)) row.frames.emplace_back(f);
            def.rows.push_back(std::move(row));
        });
        // Tested only after the block is read, so the rows of a bad header are not parsed as
        // statements.
        if (!ok) return;
        if (def.rows.empty())
            return out_.error(pos, "the grid is missing: its rows follow the 'sprite' line");
        src_.grids.push_back(std::move(def));
    }

    const std::string& file_;
    TextReader lines_;
    SpriteSource& src_;
    Diagnostics& out_;
    // Starts at -1 for each file, so a 'use' does not carry over from one file to the next.
    int use_ = -1;
};

}  // namespace

// "4..9" splits at index 1 into 4 and 9, a run of six; "7" becomes 7..7. "9..4" and a missing end
// such as "4.." are refused, and `run` is then left unchanged.
bool parse_run(std::string_view s, NumberRun& run) {
    const size_t dots = s.find("..");
    if (dots == std::string_view::npos) {
        const std::optional<int> n = tools::parse_int(s);
        if (!n) return false;
        run = {*n, *n};
        return true;
    }
    const std::optional<int> first = tools::parse_int(s.substr(0, dots));
    const std::optional<int> last = tools::parse_int(s.substr(dots + 2));
    if (!first || !last || *last < *first) return false;
    run = {*first, *last};
    return true;
}

void parse_sprite_source(const std::string& file, std::string_view text, SpriteSource& into,
                         Diagnostics& out) {
    Parser(file, text, into, out).run();
}

}  // namespace zog::spritec
