/*
 * Compiles sprite sources into images and one packed set. All sources are parsed into a single
 * structure, names are resolved, and each sprite number is claimed by the first statement that
 * defines it; then grids are drawn, rule-made sprites are derived recursively, and the results are
 * checked and packed. Errors are collected rather than thrown, and a sprite that fails is marked
 * so that later stages skip it without a second message. The packed set is handed over only if no
 * error was recorded. Reading the source files from disk is a separate step that comes before.
 */
#include "spritec/sprite_compiler.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "common/files.hpp"
#include "common/text_reader.hpp"
#include "formats/sprite_set.hpp"
#include "spritec/sprite_catalogue.hpp"
#include "spritec/sprite_set.hpp"
#include "spritec/sprite_source.hpp"

namespace zog::spritec {

namespace {

// Sprites 662 and 663 are always empty.
constexpr int kLastDrawable = kSpriteCount - 3;

using tools::in_quotes;

std::string where(const SourcePos& pos) {
    return pos.file + ":" + std::to_string(pos.line);
}

// "0..173, 175, 180..181" for a sorted list of numbers.
std::string number_list(const std::vector<int>& numbers) {
    std::string s;
    for (size_t i = 0; i < numbers.size();) {
        // j moves on while the numbers rise by exactly one, so 4, 5, 7 gives "4..5, 7". The list
        // must be ascending and free of duplicates.
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        if (!s.empty()) s += ", ";
        s += std::to_string(numbers[i]);
        if (j > i) s += ".." + std::to_string(numbers[j]);
        i = j + 1;
    }
    return s;
}

std::string run_text(const NumberRun& r) {
    return r.count() == 1 ? std::to_string(r.first)
                          : std::to_string(r.first) + ".." + std::to_string(r.last);
}

std::string group_text(const CatalogueGroup& g) {
    const NumberRun r{g.first, g.last};
    return std::string(g.use) + " (" + run_text(r) + ")";
}

std::string size_text(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

using Legend = std::array<int, 256>;  // colour of each character; -1 for none

// What is known of one sprite number. A defined sprite starts as pending and ends as done or
// failed; making marks a rule-made sprite whose sources are still being fetched, and meeting it
// again in that state means a cycle. A number nobody defines stays pending and must not be passed
// to make().
struct Definition {
    bool defined = false;
    SourcePos pos;
    // Stays empty for a sprite made by a rule, whose errors are then placed at the rule's own
    // line.
    std::vector<int> row_lines;  // a grid's lines, top row first
    int rule = -1;               // index of the rule that makes it, -1 for a grid
    int member = 0;              // its place among the rule's targets
    enum class State { pending, making, done, failed } state = State::pending;
};

// Compiles one set: it holds references into the caller's options and result, which must outlive
// it, and run() goes through the stages once.
class Compiler {
  public:
    Compiler(const CompileOptions& options, CompileResult& result)
        : options_(options),
          out_(result.diagnostics),
          images_(result.sprites),
          blob_(result.blob) {}

    void run(std::span<const SourceText> sources) {
        // Every source goes into the same src_ before anything is resolved, so names work across
        // files. It must not grow afterwards, because legend_defs_ keeps pointers into it.
        for (const SourceText& s : sources) parse_sprite_source(s.name, s.text, src_, out_);
        resolve_colours();
        resolve_legends();
        resolve_tables();
        // Grids claim their numbers before rules do. If both define a number, the grid keeps it,
        // even when the rule stands earlier in the sources.
        for (const GridDef& g : src_.grids) define(g.numbers, g.pos, -1);
        for (size_t r = 0; r < src_.rules.size(); ++r)
            define(src_.rules[r].targets, src_.rules[r].pos, int(r));
        // Grids have to be drawn before the first make(): that leaves each grid sprite done or
        // failed. One still pending would be taken for a rule-made sprite and its rule index of -1
        // used.
        for (const GridDef& g : src_.grids) draw_grid(g);
        // rule_error() indexes this list, so it needs its full size before rules are run.
        rule_reported_.assign(src_.rules.size(), false);
        for (int n = 0; n < kSpriteCount; ++n)
            if (defs_[size_t(n)].defined) make(n);
        // Only finished sprites are checked; a failed one has had its error already.
        for (int n = 0; n < kSpriteCount; ++n)
            if (defs_[size_t(n)].state == Definition::State::done) check(n);
        report_missing();
        lay_out();
    }

  private:
    // ---- names ----

    // A colour: an index 0..255 or the name of one.
    bool colour(const std::string& token, const SourcePos& pos, int& value) {
        // Numbers are tried before names, so a name that reads as a number is never looked up. On
        // failure value is left as it was.
        if (const std::optional<int> v = tools::parse_int(token)) {
            if (*v < 0 || *v > 255) {
                out_.error(pos, "colour " + token + " is outside 0..255");
                return false;
            }
            value = *v;
            return true;
        }
        if (const auto found = colours_.find(token); found != colours_.end()) {
            value = found->second;
            return true;
        }
        out_.error(pos, "unknown colour " + in_quotes(token));
        return false;
    }

    void resolve_colours() {
        // Entered first so that it works like any other name; the loop refuses to let a source
        // give it another value.
        colours_["transparent"] = 0;
        std::map<std::string, SourcePos> first;
        for (const ColourDef& c : src_.colours) {
            if (c.name == "transparent") {
                out_.error(c.pos, "the colour name 'transparent' is given: it is colour 0");
                continue;
            }
            if (const auto seen = first.find(c.name); seen != first.end()) {
                out_.error(c.pos, "colour " + in_quotes(c.name) + " is named twice (first at " +
                                      where(seen->second) + ")");
                continue;
            }
            // The name is noted before its value is checked, so a repeat is reported as a repeat
            // even if the first value was wrong. The value must be a number, as a colour cannot be
            // named after another name.
            first[c.name] = c.pos;
            const std::optional<int> v = tools::parse_int(c.value);
            if (!v || *v < 0 || *v > 255) {
                out_.error(c.pos, "expected a colour index 0..255, not " + in_quotes(c.value));
                continue;
            }
            colours_[c.name] = *v;
        }
    }

    void resolve_legends() {
        for (const LegendDef& l : src_.legends) {
            if (const auto seen = legend_defs_.find(l.name); seen != legend_defs_.end()) {
                out_.error(l.pos, "legend " + in_quotes(l.name) + " is defined twice (first at " +
                                      where(seen->second->pos) + ")");
                continue;
            }
            // The first definition of a name stays in force. All names are entered before any
            // legend is built, so a legend can extend one that is defined further down.
            legend_defs_[l.name] = &l;
        }
        // Building every legend here, used or not, brings out the errors in unused ones as well.
        // Those already built as a base are simply found again.
        for (const auto& [name, def] : legend_defs_) legend(name, def->pos);
    }

    // The legend's characters with those of the legend it extends; nullptr if
    // it cannot be had.
    const Legend* legend(const std::string& name, const SourcePos& user) {
        // Results are kept, good or bad. A legend that failed has been reported once, so later
        // users get nullptr without a new message.
        if (const auto done = legends_.find(name); done != legends_.end()) return &done->second;
        if (legends_failed_.count(name)) return nullptr;
        const auto def = legend_defs_.find(name);
        if (def == legend_defs_.end()) {
            out_.error(user, "unknown legend " + in_quotes(name));
            return nullptr;
        }
        const LegendDef& l = *def->second;
        const auto failed = [&] {
            legends_failed_.insert(name);
            return nullptr;
        };
        // The name is already in this set only if its own construction is still running, that is,
        // if the chain of bases has come back to it. Names are never taken out, but finished and
        // failed legends are caught above.
        if (!legends_making_.insert(name).second) {
            out_.error(l.pos, "legend " + in_quotes(name) + " extends itself");
            return failed();
        }
        Legend keys;
        keys.fill(-1);
        if (!l.base.empty()) {
            const Legend* base = legend(l.base, l.pos);
            if (!base) return failed();
            // Starting from a copy of the base lets the legend's own entries replace inherited
            // characters.
            keys = *base;
        }
        // Only this legend's entries are tracked, so giving an inherited character a new colour is
        // not a duplicate.
        std::map<char, int> first_line;
        for (const LegendEntry& e : l.entries) {
            if (const auto seen = first_line.find(e.key); seen != first_line.end()) {
                out_.error(e.pos, in_quotes(std::string(1, e.key)) + " is given twice in legend " +
                                      in_quotes(name) + " (first at line " +
                                      std::to_string(seen->second) + ")");
                continue;
            }
            first_line[e.key] = e.pos.line;
            // A key whose colour is wrong still counts as known, so that its
            // grids do not add errors of their own.
            int c = 0;
            colour(e.colour, e.pos, c);
            // The cast keeps a character above 127 from becoming a negative index where char is
            // signed.
            keys[uint8_t(e.key)] = c;
        }
        // Entries of a std::map do not move when others are added, so the returned pointer stays
        // valid while more legends are built.
        return &(legends_[name] = keys);
    }

    void resolve_tables() {
        for (const RecolourDef& t : src_.recolours) {
            if (tables_.count(t.name)) {
                out_.error(t.pos, "recolour table " + in_quotes(t.name) + " is defined twice");
                continue;
            }
            ColourTable table;
            // The table starts by mapping each colour to itself, so colours without a pair pass
            // through unchanged.
            for (int c = 0; c < 256; ++c) table[size_t(c)] = uint8_t(c);
            std::set<int> from_seen;
            for (const RecolourPair& p : t.pairs) {
                NumberRun from, to;
                // One ".." on either side makes the pair a pair of runs, which take numbers only;
                // colour names work just in the single form.
                const bool runs =
                    p.from.find("..") != std::string::npos || p.to.find("..") != std::string::npos;
                if (runs) {
                    if (!parse_run(p.from, from) || !parse_run(p.to, to) ||
                        from.count() != to.count()) {
                        out_.error(p.pos,
                                   "expected two runs of colours of equal length, as in "
                                   "'1..8 9..16'");
                        continue;
                    }
                    if (from.first < 0 || from.last > 255 || to.first < 0 || to.last > 255) {
                        out_.error(p.pos, "colours must be 0..255");
                        continue;
                    }
                } else if (!colour(p.from, p.pos, from.first) || !colour(p.to, p.pos, to.first)) {
                    continue;
                } else {
                    from.last = from.first;
                    to.last = to.first;
                }
                for (int i = 0; i < from.count(); ++i) {
                    // A colour may be recoloured once per table, though several may go to the same
                    // target. For '1..8 9..16', i = 0 sends 1 to 9 and i = 7 sends 8 to 16. At a
                    // repeat the rest of the pair is dropped.
                    if (!from_seen.insert(from.first + i).second) {
                        out_.error(p.pos, "colour " + std::to_string(from.first + i) +
                                              " is recoloured twice in table " + in_quotes(t.name));
                        break;
                    }
                    table[size_t(from.first + i)] = uint8_t(to.first + i);
                }
            }
            // Stored even if some pairs were wrong, so that rules using the table do not add an
            // error about an unknown one.
            tables_[t.name] = table;
        }
    }

    // ---- definitions ----

    void define(const NumberRun& numbers, const SourcePos& pos, int rule) {
        // The range is checked as a whole before anything is claimed: 660..662 is refused
        // entirely, and 660 and 661 stay undefined too.
        if (numbers.first < 0 || numbers.last >= kSpriteCount) {
            out_.error(pos, "sprite " + run_text(numbers) + " is outside 0..663");
            return;
        }
        if (numbers.last > kLastDrawable) {
            out_.error(pos, "sprites 662 and 663 stay empty");
            return;
        }
        std::vector<int> twice;
        SourcePos first;
        for (int i = 0; i < numbers.count(); ++i) {
            Definition& d = defs_[size_t(numbers.first + i)];
            // The earlier definition keeps the number. The repeats are gathered so that a
            // statement covering many of them gives one message.
            if (d.defined) {
                if (twice.empty()) first = d.pos;
                twice.push_back(numbers.first + i);
                continue;
            }
            d.defined = true;
            d.pos = pos;
            d.rule = rule;
            // The place counts from the start of the run, taken numbers included. With targets
            // 10..12 and 11 already taken, 12 is still member 2 and so keeps its proper source.
            d.member = i;
        }
        if (twice.size() == 1)
            out_.error(pos, "sprite " + std::to_string(twice[0]) + " is defined twice (first at " +
                                where(first) + ")");
        else if (!twice.empty())
            out_.error(pos, "sprites " + number_list(twice) + " are defined twice (" +
                                std::to_string(twice[0]) + " first at " + where(first) + ")");
    }

    // A definition still belongs to the statement at `pos` (and not to an
    // earlier one that took the number first).
    Definition* owned(int n, const SourcePos& pos) {
        // File and line together identify the statement. n must be within the set, as it is used
        // as an index directly.
        Definition& d = defs_[size_t(n)];
        return d.pos.file == pos.file && d.pos.line == pos.line ? &d : nullptr;
    }

    void draw_grid(const GridDef& g) {
        // define() has reported these numbers; leaving now also keeps the indexing in owned()
        // within range.
        if (g.numbers.first < 0 || g.numbers.last > kLastDrawable) return;
        // Each way out with an error goes through here, and it fails all the numbers this grid
        // still owns, not those an earlier statement took.
        const auto fail = [&] {
            for (int i = 0; i < g.numbers.count(); ++i)
                if (Definition* d = owned(g.numbers.first + i, g.pos))
                    d->state = Definition::State::failed;
        };
        if (g.legend < 0) {
            out_.error(g.pos, "no legend is in use: write 'use LEGEND' before the grid");
            return fail();
        }
        const LegendUse& use = src_.uses[size_t(g.legend)];
        if (!legend_defs_.count(use.name)) {
            // Many grids can follow one 'use' line; the unknown name is reported for that line
            // once, not for each grid.
            if (reported_uses_.insert(g.legend).second)
                out_.error(use.pos, "unknown legend " + in_quotes(use.name));
            return fail();
        }
        const Legend* keys = legend(use.name, use.pos);
        // legend() has already recorded why the legend cannot be had.
        if (!keys) return fail();
        const int frames = g.numbers.count();
        const std::vector<GridRow>& rows = g.rows;
        bool ok = true;
        for (const GridRow& row : rows) {
            // Each row must be split into as many pieces as the run has numbers: 'sprite 10..12'
            // needs three in every row.
            if (int(row.frames.size()) == frames) continue;
            out_.error({g.pos.file, row.line},
                       frames == 1 ? "the row has blanks in it (a grid ends at a blank line; "
                                     "frames side by side need 'sprite A..B')"
                                   : "the row holds " + std::to_string(row.frames.size()) +
                                         " of the " + std::to_string(frames) +
                                         " frames of sprite " + run_text(g.numbers));
            ok = false;
        }
        // The loop below reads piece f of every row, which is only possible once all rows hold the
        // full number of pieces.
        if (!ok) return fail();
        // Shared by all frames of the grid, so a wrong character is reported where it first
        // appears and not for every pixel.
        std::set<char> unknown;
        for (int f = 0; f < frames; ++f) {
            const int n = g.numbers.first + f;
            // The first row sets the width of its frame; frames side by side may differ in width
            // but share the height.
            const int width = int(rows[0].frames[size_t(f)].size());
            const int height = int(rows.size());
            if (width > 255 || height > 255) {
                out_.error(g.pos, "sprite " + std::to_string(n) + " is " +
                                      size_text(width, height) + ", at most 255 x 255");
                ok = false;
                continue;
            }
            SpriteImage image(width, height);
            for (int y = 0; y < height; ++y) {
                const std::string& line = rows[size_t(y)].frames[size_t(f)];
                const SourcePos at{g.pos.file, rows[size_t(y)].line};
                if (int(line.size()) != width) {
                    out_.error(at, "row " + std::to_string(y + 1) + " of sprite " +
                                       std::to_string(n) + " is " + std::to_string(line.size()) +
                                       " wide, its first row " + std::to_string(width));
                    ok = false;
                    continue;
                }
                for (int x = 0; x < width; ++x) {
                    const char ch = line[size_t(x)];
                    const int c = (*keys)[uint8_t(ch)];
                    if (c >= 0) {
                        image.at(x, y) = uint8_t(c);
                    } else if (unknown.insert(ch).second) {
                        out_.error(at, "unknown legend character " + in_quotes(std::string(1, ch)) +
                                           " in sprite " + std::to_string(n) + " (legend " +
                                           in_quotes(use.name) + "; a grid ends at a blank line)");
                        ok = false;
                    }
                }
            }
            // A frame whose number belongs to an earlier statement is still read for errors, but
            // its picture is not stored.
            Definition* d = owned(n, g.pos);
            if (!d) continue;
            images_[size_t(n)] = std::move(image);
            for (const GridRow& row : rows) d->row_lines.push_back(row.line);
            d->state = Definition::State::done;
        }
        // An error in one frame also takes back the done state of its neighbours, so a grid counts
        // as a whole or not at all.
        if (!ok) fail();
    }

    // ---- derived sprites ----

    // Makes sprite n if a rule makes it; false if it cannot be had.
    bool make(int n) {
        // Works depth first: the sources of a sprite are made when they are needed, so rules may
        // refer to sprites in any order. The state keeps the result, and each sprite is made at
        // most once.
        Definition& d = defs_[size_t(n)];
        switch (d.state) {
            case Definition::State::done:
                return true;
            case Definition::State::failed:
                return false;
            case Definition::State::making:
                // If 5 is made from 6 and 6 from 5, make(5) calls make(6), which comes back here
                // for 5. The error is recorded once, and both sprites end as failed while the
                // calls return.
                out_.error(d.pos, "sprite " + std::to_string(n) + " is made from itself");
                d.state = Definition::State::failed;
                return false;
            case Definition::State::pending:
                break;
        }
        // Must be set before the sources are fetched, or a cycle would recurse without end.
        d.state = Definition::State::making;
        const RuleDef& rule = src_.rules[size_t(d.rule)];
        SpriteImage image;
        bool ok = source(d.rule, rule.sources.member(d.member), n, image);
        // Each operation works on the result of the one before, so their order in the rule
        // matters; the first failure ends the chain.
        for (size_t i = 0; ok && i < rule.ops.size(); ++i) ok = apply(d, n, rule.ops[i], image);
        // A nested call may have marked this very sprite as failed while it was being made.
        if (d.state == Definition::State::failed) return false;
        if (!ok) {
            d.state = Definition::State::failed;
            return false;
        }
        images_[size_t(n)] = std::move(image);
        d.state = Definition::State::done;
        return true;
    }

    void rule_error(int rule, const std::string& message) {
        // A rule can have dozens of targets that all fail for the same reason, so only its first
        // message is recorded; a later, different one is dropped too.
        if (rule_reported_[size_t(rule)]) return;
        rule_reported_[size_t(rule)] = true;
        out_.error(src_.rules[size_t(rule)].pos, message);
    }

    bool source(int rule_index, int s, int n, SpriteImage& image) {
        // The source number is worked out from the target's place in the run and can lie outside
        // the set, so the range is tested before it is used as an index.
        if (s < 0 || s >= kSpriteCount || !defs_[size_t(s)].defined) {
            rule_error(rule_index, "sprite " + std::to_string(s) + ", which sprite " +
                                       std::to_string(n) + " is made from, is not defined");
            return false;
        }
        // No message here: whatever stopped sprite s has been reported on its own account.
        if (!make(s)) return false;
        // The image is copied, so the operations that follow leave sprite s itself unchanged.
        image = images_[size_t(s)];
        return true;
    }

    bool apply(const Definition& d, int n, const Op& op, SpriteImage& image) {
        switch (op.kind) {
            case OpKind::copy:
                // Nothing is left to do, as source() has already supplied the picture.
                return true;
            case OpKind::mirror:
                image = mirrored(image);
                return true;
            case OpKind::flip:
                image = flipped(image);
                return true;
            case OpKind::shift:
                image = shifted(image, op.dx, op.dy);
                return true;
            case OpKind::remap: {
                const auto table = tables_.find(op.table);
                if (table == tables_.end()) {
                    rule_error(d.rule, "unknown recolour table " + in_quotes(op.table));
                    return false;
                }
                image = remapped(image, table->second);
                return true;
            }
            case OpKind::overlay: {
                SpriteImage top;
                // The upper picture is chosen by the same place in the run as the first source. It
                // goes through source(), so it is made on demand and a cycle through an overlay is
                // found as well.
                if (!source(d.rule, op.with.member(d.member), n, top)) return false;
                image = overlaid(image, top, op.dx, op.dy);
                return true;
            }
        }
        return false;
    }

    // ---- checks ----

    void check(int n) {
        const Definition& d = defs_[size_t(n)];
        const SpriteImage& s = images_[size_t(n)];
        const CatalogueGroup& g = catalogue_group(n);
        const std::string name = "sprite " + std::to_string(n);
        // A group width of 0 leaves the size free. A wrong size does not stop the check, whereas
        // the first bad pixel below ends it, so a sprite gets at most one message of each sort.
        if (g.width != 0 && (s.width != g.width || s.height != g.height)) {
            out_.error(d.pos, name + " is " + size_text(s.width, s.height) + "; " + group_text(g) +
                                  " are " + size_text(g.width, g.height));
        }
        const auto line_of = [&](int y) {
            // Row y of a grid picture came from entry y of row_lines, so the message can name the
            // exact source line.
            return SourcePos{d.pos.file, d.row_lines.empty() ? d.pos.line : d.row_lines[size_t(y)]};
        };
        const auto place = [](int x, int y) {
            return " at column " + std::to_string(x + 1) + ", row " + std::to_string(y + 1);
        };
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const uint8_t c = s.at(x, y);
                // Tested before the general rule, which would refuse these colours too but without
                // the reason. 153 would show as 153 + 64 = 217, one past the last colour sent. The
                // limit of 191 keeps the sum within 255; higher colours get the general message.
                if (g.colours == ColourRule::tile && c > kLastSolidColour && c <= 191) {
                    out_.error(line_of(y), name + " has solid colour " + std::to_string(c) +
                                               place(x, y) + ": under water it shows " +
                                               std::to_string(c + 64) +
                                               ", which the game never sends (black); solid "
                                               "ground uses 128..152");
                    return;
                }
                // Colour 0 is let through here because colour_allowed() refuses it; whether it may
                // appear depends on the opaque flag tested next.
                if (c != 0 && !colour_allowed(g.colours, c)) {
                    out_.error(line_of(y), name + " has colour " + std::to_string(c) + place(x, y) +
                                               "; " + group_text(g) + " use " +
                                               std::string(colour_ranges(g.colours)));
                    return;
                }
                if (c == 0 && g.opaque) {
                    out_.error(line_of(y), name + " has a transparent pixel" + place(x, y) + "; " +
                                               group_text(g) +
                                               " are opaque, as each is drawn over the last");
                    return;
                }
            }
        }
    }

    void lay_out() {
        std::vector<BankOverflow> overflows;
        // Packing is tried even after errors, so that overfull banks are reported in the same run
        // as everything else.
        std::vector<uint8_t> blob = build_sprite_set(images_, overflows);
        for (const BankOverflow& o : overflows) {
            const NumberRun numbers = bank_numbers(o.bank);
            out_.error(defs_[size_t(o.sprite)].pos,
                       "sprite " + std::to_string(o.sprite) + " does not fit into bank " +
                           std::to_string(o.bank) + " (sprites " + run_text(numbers) +
                           "): its sprites need " + std::to_string(o.bytes) + " bytes, at most " +
                           std::to_string(kSpriteBankLimit));
        }
        // With any error on record, from whatever stage, the caller's blob is not filled.
        if (!out_.has_errors()) blob_ = std::move(blob);
    }

    // Finds the lowest and highest number of a bank by asking about every sprite, so it follows
    // sprite_bank() without a table of its own. The two describe the bank exactly only if its
    // numbers are consecutive. A bank without sprites gives -1..-1.
    static NumberRun bank_numbers(int bank) {
        NumberRun r{-1, -1};
        for (int n = 0; n < kSpriteCount; ++n) {
            if (sprite_bank(n) != bank) continue;
            if (r.first < 0) r.first = n;
            r.last = n;
        }
        return r;
    }

    void report_missing() {
        std::vector<int> missing;
        for (int n = 0; n <= kLastDrawable; ++n)
            if (!defs_[size_t(n)].defined) missing.push_back(n);
        if (missing.empty()) return;
        const SourcePos set{options_.set_name, 0};
        const std::string list = number_list(missing);
        // As an error this also holds back the set, because lay_out() runs afterwards.
        if (options_.require_all)
            out_.error(set, "no source defines sprite " + list);
        else
            out_.warning(set, std::to_string(missing.size()) +
                                  " sprites are not defined yet and stay empty (0 x 0): " + list);
    }

    const CompileOptions& options_;
    Diagnostics& out_;
    SpriteImages& images_;
    std::vector<uint8_t>& blob_;
    SpriteSource src_;
    std::map<std::string, int> colours_;
    // Points into src_.legends and holds the first definition of each name.
    std::map<std::string, const LegendDef*> legend_defs_;
    std::map<std::string, Legend> legends_;
    std::set<std::string> legends_making_, legends_failed_;
    std::map<std::string, ColourTable> tables_;
    // Indices into src_.uses whose unknown legend has been reported.
    std::set<int> reported_uses_;
    std::array<Definition, kSpriteCount> defs_;
    std::vector<bool> rule_reported_;
};

}  // namespace

// Returns a result even when there are errors; the caller has to look at its diagnostics before
// using the blob.
CompileResult compile_sprites(std::span<const SourceText> sources, const CompileOptions& options) {
    CompileResult result;
    Compiler(options, result).run(sources);
    return result;
}

// Appends the texts to out in the order of the paths. That order matters, since the first
// definition of a number or name is the one that is kept. On failure error names the file, and out
// may already hold those read before it.
bool read_sources(std::span<const std::string> paths, std::vector<SourceText>& out,
                  std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const std::string& p : paths) {
        std::error_code ec;
        // The error_code form does not throw for a path that does not exist; such a path is then
        // treated as a file, and reading it gives the message.
        if (fs::is_directory(p, ec)) {
            std::vector<fs::path> in_folder;
            for (const fs::directory_entry& e : fs::directory_iterator(p, ec))
                if (e.is_regular_file() && e.path().extension() == ".sprites")
                    in_folder.push_back(e.path());
            // Directory iteration has no set order, so sorting makes the result the same on each
            // run. Subfolders are not searched.
            std::sort(in_folder.begin(), in_folder.end());
            files.insert(files.end(), in_folder.begin(), in_folder.end());
        } else {
            // A file named directly is taken whatever its extension.
            files.emplace_back(p);
        }
    }
    for (const fs::path& f : files) {
        std::optional<std::string> text = tools::read_text(f.string());
        if (!text) {
            error = f.string() + ": cannot be read";
            return false;
        }
        out.push_back({f.string(), std::move(*text)});
    }
    return true;
}

}  // namespace zog::spritec
