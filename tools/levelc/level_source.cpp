/*
 * Parses the text formats of the level compiler (levels, compositions, the shared legend and the
 * level orders) into source structures that remember the line of what they hold. Each format is
 * read line by line through one reader, which also holds the checks they share. A level parser
 * serves two formats: it picks the statement set by whether it was given a compositions target,
 * and while a map is open it takes lines as rows before anything else. Errors go to the
 * diagnostics and parsing carries on, so a returned structure may be incomplete. Names, such as a
 * route's platforms, are checked here for form but not looked up.
 */
#include "levelc/level_source.hpp"

#include <utility>

#include "common/text_reader.hpp"

namespace zog::levelc {

namespace {

using tools::in_quotes;
using tools::split_words;
using tools::trim;

// The statements of one file, line by line, reporting against that file.
class LineReader : public tools::TextReader {
  public:
    using TextReader::TextReader;

    // A platform name: one letter.
    std::optional<char> platform_name(int line, std::string_view word) {
        // The case of the letter is kept, so A and a name two different platforms.
        if (word.size() == 1 &&
            ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z')))
            return word[0];
        error(line, "a platform is named by one letter, not " + in_quotes(word));
        return std::nullopt;
    }

    // Reads `key value` pairs from words[from..]: every key one of `keys`, each
    // at most once, every value a number in low..high.
    std::map<std::string, int> keyed_numbers(int line, const std::vector<std::string_view>& words,
                                             size_t from, std::initializer_list<const char*> keys,
                                             int low, int high) {
        // Holds just the keys whose values were accepted. A caller tells a missing key from a zero
        // by looking it up here, never by its value.
        std::map<std::string, int> values;
        // Steps by two, over a key and its value. An unknown or repeated key therefore skips its
        // value as well, and the next pair is still read in step.
        for (size_t i = from; i < words.size(); i += 2) {
            const std::string key(words[i]);
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + k;
                error(line, "unknown key " + in_quotes(key) + " (expected " + list + ")");
                continue;
            }
            // A key at the end of the line has no partner, so words[i + 1] below would lie past
            // the end.
            if (i + 1 >= words.size()) {
                error(line, key + " needs a value");
                break;
            }
            // The first value stays. Only accepted values are in the map, so a key whose first
            // value was refused can still be filled by a later one.
            if (values.count(key)) {
                error(line, key + " is given twice");
                continue;
            }
            if (const auto v = number(line, words[i + 1], low, high, key)) values[key] = *v;
        }
        return values;
    }

    // Fills a field that may be given once in a file. The first value wins and keeps its line,
    // which the error for a later one quotes; `what` is the name shown in that message.
    template <class T>
    void set_once(std::optional<Located<T>>& slot, int line, T value, std::string_view what) {
        if (slot) {
            error(line, std::string(what) + " is given twice (first on line " +
                            std::to_string(slot->line) + ")");
            return;
        }
        slot = Located<T>{std::move(value), line};
    }

    // Adds `tile CHARACTER NUMBER` to a legend. Shared by the shared legend, level files and
    // compositions, so all three accept the same form and the same number range.
    void tile(Legend& legend, int line, const std::vector<std::string_view>& words) {
        if (words.size() != 3 || words[1].size() != 1) {
            error(line, "expected: tile CHARACTER NUMBER");
            return;
        }
        const auto n = number(line, words[2], 0, kTileCount - 1, "tile number");
        if (!n) return;
        // emplace leaves an existing entry alone, so on a repeat `at` points at the first one and
        // its line can be quoted.
        const auto [at, fresh] = legend.emplace(words[1][0], Located<int>{*n, line});
        if (!fresh)
            error(line, "tile " + in_quotes(words[1]) + " is given twice (first on line " +
                            std::to_string(at->second.line) + ")");
    }
};

// The item names a tree statement accepts, matched exactly. The error text in tree() spells out
// the same set by hand, so a new item has to be added there too.
constexpr std::pair<std::string_view, ItemClassId> kItemNames[] = {
    {"food_1", ItemClassId::food_1},
    {"food_2", ItemClassId::food_2},
    {"food_3", ItemClassId::food_3},
    {"food_4", ItemClassId::food_4},
    {"food_5", ItemClassId::food_5},
    {"food_6", ItemClassId::food_6},
    {"food_7", ItemClassId::food_7},
    {"food_8", ItemClassId::food_8},
    {"food_9", ItemClassId::food_9},
    {"extra_life", ItemClassId::extra_life},
    {"multiplier_token", ItemClassId::multiplier_token}};

std::optional<ItemClassId> item_class(std::string_view name) {
    for (const auto& [n, id] : kItemNames)
        if (n == name) return id;
    return std::nullopt;
}

// Reads a level file, or a compositions file: `composition NAME` lines, each
// followed by its 16 map rows and then its own tile statements.
class LevelParser {
  public:
    // The file name goes to the reader here, so level.file must be set before the parser is built,
    // as parse_level does.
    LevelParser(LevelSource& level, std::string_view text, Diagnostics& diagnostics)
        : level_(&level), in_(level.file, text, diagnostics) {}
    // level_ stays null until the first composition line, which is why composition_statement tests
    // it before it takes a tile statement.
    LevelParser(CompositionsSource& compositions, std::string_view text, Diagnostics& diagnostics)
        : compositions_(&compositions), in_(compositions.file, text, diagnostics) {}

    void parse() {
        while (!in_.done()) {
            const auto [line, text] = in_.next();
            // Rows come before the test for blank lines and comments: a row may begin with # if
            // that is a tile character, and a blank line inside a map counts as a bad row instead
            // of being skipped.
            if (map_rows_left_ > 0) {
                map_row(line, trim(text));
                continue;
            }
            const std::string_view s = trim(text);
            if (s.empty() || s[0] == '#') continue;
            if (compositions_) {
                composition_statement(line, s);
            } else {
                statement(line, s);
            }
        }
        // The text ended inside a map. Malformed rows count as read, so with 3 rows left the
        // message says 13 of 16. level_ is set here, since only a map or composition line opens
        // the rows.
        if (map_rows_left_ > 0)
            in_.error(level_->map_line, "the map has " + std::to_string(kMapRows - map_rows_left_) +
                                            " rows, not " + std::to_string(kMapRows));
    }

  private:
    void composition_statement(int line, std::string_view s) {
        const std::vector<std::string_view> w = split_words(s);
        if (w[0] == "legend") {
            if (w.size() != 2) {
                in_.error(line, "expected: legend FILE (the shared legend, relative to this file)");
                return;
            }
            // The path is stored as written; nothing here opens the file.
            in_.set_once(compositions_->legend, line, std::string(w[1]), "legend");
        } else if (w[0] == "composition") {
            composition(line, w);
        } else if (w[0] == "tile" && level_) {
            // The tile belongs to the latest composition, not to the whole file.
            in_.tile(level_->legend, line, w);
        } else if (w[0] == "tile") {
            in_.error(line, "a tile statement before the first composition");
        } else {
            in_.error(line, "unknown statement " + in_quotes(w[0]) +
                                " (expected legend, composition or tile)");
        }
    }

    void composition(int line, const std::vector<std::string_view>& w) {
        // True for exactly one word made of the listed characters. Upper-case letters make the
        // name invalid.
        const bool named =
            w.size() == 2 && w[1].find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") ==
                                 std::string_view::npos;
        if (!named)
            in_.error(line,
                      "expected: composition NAME (lower-case letters, digits, _ and -), then "
                      "its 16 map rows");
        const std::string name = w.size() >= 2 ? std::string(w[1]) : std::string();
        // Compared before the new entry is added, so a composition does not meet its own name.
        // Unnamed ones are left out, or two of them would count as repeats.
        for (const LevelSource& c : compositions_->compositions)
            if (named && c.name == name)
                in_.error(line, "composition " + name + " is given twice (first on line " +
                                    std::to_string(c.map_line) + ")");
        // The rows are read even after an error, so that they are not taken for statements.
        compositions_->compositions.push_back({});
        // push_back may move the vector's elements, so the pointer is taken afresh after each one.
        // A pointer to an earlier composition must not be kept across this call.
        level_ = &compositions_->compositions.back();
        level_->name = name;
        level_->file = compositions_->file;
        level_->map_line = line;
        map_rows_left_ = kMapRows;
    }

    // Dispatches one statement of a level file by its first word. Statements may come in any
    // order, because each handler only fills its own part of level_ and leaves references between
    // them unresolved.
    void statement(int line, std::string_view s) {
        const std::vector<std::string_view> w = split_words(s);
        const std::string_view key = w[0];
        if (key == "title") {
            // Takes the rest of the line rather than the split words, so the spacing inside a
            // title survives. Each title statement adds one more line to the title.
            level_->title.push_back({std::string(trim(s.substr(key.size()))), line});
        } else if (key == "code") {
            code(line, w);
        } else if (key == "wind") {
            wind(line, w);
        } else if (key == "region") {
            region(line, w);
        } else if (key == "water" || key == "water_speed" || key == "deliveries") {
            single_number(line, w);
        } else if (key == "tile") {
            in_.tile(level_->legend, line, w);
        } else if (key == "map") {
            if (w.size() != 1) in_.error(line, "map takes no values: its 16 rows follow it");
            // A map_line of 0 means that no map has been seen. The first map keeps its line, which
            // map_row() uses to recognise its rows.
            if (level_->map_line != 0) {
                in_.error(line, "a second map (the first is on line " +
                                    std::to_string(level_->map_line) + ")");
            } else {
                level_->map_line = line;
            }
            // Set for a second map as well, so that its rows are consumed and not reported as
            // unknown statements.
            map_rows_left_ = kMapRows;
        } else if (key == "platform") {
            platform(line, w);
        } else if (key == "start") {
            start(line, w);
        } else if (key == "man" || key == "lady" || key == "granny") {
            passenger(line, w);
        } else if (key == "stone") {
            stone(line, w);
        } else if (key == "tree") {
            tree(line, w);
        } else if (key == "bird" || key == "dinosaur" || key == "triceratops") {
            creature(line, w);
        } else {
            in_.error(line, "unknown statement " + in_quotes(key));
        }
    }

    // Stores one row: 20 tile characters, then optionally 20 platform marks after a space. The row
    // itself can therefore hold no blanks.
    void map_row(int line, std::string_view s) {
        // With 16 rows left this is row 0, with 1 left it is row 15. The count drops before any
        // check, so a bad row still uses up its place and later rows keep their numbers.
        const size_t row = size_t(kMapRows - map_rows_left_--);
        const std::vector<std::string_view> w = split_words(s);
        if (w.empty() || w.size() > 2 || w[0].size() != kMapColumns ||
            (w.size() == 2 && w[1].size() != kMapColumns)) {
            in_.error(line, "map row " + std::to_string(row + 1) +
                                ": expected 20 tiles, then optionally 20 platform marks");
            return;
        }
        if (compositions_ && w.size() == 2) {
            in_.error(line, "map row " + std::to_string(row + 1) +
                                ": a composition has no platforms to mark");
            return;
        }
        if (level_->map_line == line - int(row) - 1) {  // rows of the first map only
            level_->map_rows[row] = std::string(w[0]);
            // An empty string stands for a row without marks.
            level_->mark_rows[row] = w.size() == 2 ? std::string(w[1]) : std::string();
        }
    }

    void code(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 3 || (w[1] != "1" && w[1] != "2")) {
            in_.error(line,
                      "expected: code 1 CODE or code 2 CODE (the code for one or two "
                      "players)");
            return;
        }
        // Index 0 is the code for one player and index 1 the code for two. Only the form of the
        // statement is checked here, not the code itself.
        const int mode = w[1] == "1" ? 0 : 1;
        in_.set_once(level_->code[size_t(mode)], line, std::string(w[2]),
                     mode == 0 ? "code 1" : "code 2");
    }

    void region(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 2) {
            in_.error(line, "expected: region NAME (one word)");
            return;
        }
        in_.set_once(level_->region, line, std::string(w[1]), "region");
    }

    void wind(int line, const std::vector<std::string_view>& w) {
        // A wrong number of words leaves v empty, which matches none of the three directions and
        // ends in the same error.
        const std::string_view v = w.size() == 2 ? w[1] : std::string_view();
        // Stored as 0 calm, 1 left, 2 right; -1 only marks a word that is none of these.
        const int wind = v == "calm" ? 0 : v == "left" ? 1 : v == "right" ? 2 : -1;
        if (wind < 0) {
            in_.error(line, "expected: wind calm, wind left or wind right");
            return;
        }
        in_.set_once(level_->wind, line, wind, "wind");
    }

    void single_number(int line, const std::vector<std::string_view>& w) {
        const std::string key(w[0]);
        if (w.size() != 2) {
            in_.error(line, "expected: " + key + " NUMBER");
            return;
        }
        struct Range {
            int low, high;
        };
        // The last case stands for deliveries, since statement() sends only these three keys here.
        // A fourth key would silently take its range and its field.
        const Range r = key == "water"         ? Range{0, kFieldHeight - 1}
                        : key == "water_speed" ? Range{-32, 0}
                                               : Range{1, 255};
        const auto v = in_.number(line, w[1], r.low, r.high, key);
        if (!v) return;
        // Refers to the field itself, so set_once fills the level. This needs all three fields to
        // have the same type.
        auto& slot = key == "water"         ? level_->water
                     : key == "water_speed" ? level_->water_speed
                                            : level_->deliveries;
        in_.set_once(slot, line, *v, key);
    }

    void platform(int line, const std::vector<std::string_view>& w) {
        if (w.size() < 2) {
            in_.error(line, "expected: platform NAME, then its values");
            return;
        }
        const auto name = in_.platform_name(line, w[1]);
        if (!name) return;
        // The first platform of a name stays. The repeat is dropped before its values are read, so
        // mistakes in them are not reported.
        for (const PlatformSource& p : level_->platforms) {
            if (p.name == *name) {
                in_.error(line, "platform " + std::string(1, *name) +
                                    " is given twice (first on line " + std::to_string(p.line) +
                                    ")");
                return;
            }
        }
        // The pairs start at word 2, after the statement and the name. All seven keys are optional
        // here and may come in any order.
        const auto v = in_.keyed_numbers(
            line, w, 2, {"number", "left", "right", "y", "door", "wait", "object"}, -32768, 32767);
        PlatformSource p;
        p.line = line;
        p.name = *name;
        // Turns a key that was not given into an empty optional, so that zero stays a real value.
        // In `platform A left 0 y 80`, left is 0 and right is empty.
        const auto get = [&](const char* key) -> std::optional<int> {
            const auto at = v.find(key);
            return at == v.end() ? std::nullopt : std::optional<int>(at->second);
        };
        p.number = get("number");
        p.left = get("left");
        p.right = get("right");
        p.y = get("y");
        p.door_x = get("door");
        p.wait_x = get("wait");
        p.object_x = get("object");
        // Added even when some of its keys were wrong, so the platform's name remains known to
        // whoever reads the result.
        level_->platforms.push_back(p);
    }

    void start(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 4 || (w[1] != "1" && w[1] != "2")) {
            in_.error(line, "expected: start PLAYER X Y (player 1 or 2)");
            return;
        }
        // Both coordinates are read before either is tested, so one line can report two bad
        // numbers.
        const auto x = in_.number(line, w[2], -32768, 32767, "start x");
        const auto y = in_.number(line, w[3], -32768, 32767, "start y");
        if (!x || !y) return;
        const size_t p = w[1] == "1" ? 0 : 1;
        in_.set_once(level_->start[p], line, Point{*x, *y}, p == 0 ? "start 1" : "start 2");
    }

    // Reads a route for a man, lady or granny into two lists: stops[i] is followed by waits[i],
    // and the last stop has no wait.
    void passenger(int line, const std::vector<std::string_view>& w) {
        PassengerSource p;
        p.line = line;
        p.class_id = w[0] == "man"    ? ObjectClassId::man
                     : w[0] == "lady" ? ObjectClassId::lady
                                      : ObjectClassId::granny;
        // The class word, n platforms and n - 1 waits make 2n words, so a valid line has an even
        // count. `man A 50 B` has 4; the class word alone has 1 and is refused here.
        if (w.size() % 2 != 0) {
            in_.error(line,
                      "a route is PLATFORM WAIT PLATFORM ... PLATFORM, with no wait "
                      "after the last platform");
            return;
        }
        bool good = true;
        for (size_t i = 1; i < w.size(); ++i) {
            // Platforms are at odd positions and waits at even ones, since word 0 is the class.
            if (i % 2 == 1) {
                const auto name = in_.platform_name(line, w[i]);
                good = good && name;
                // The 0 is a filler that lets the loop go on and report every bad word of the
                // line. It does not reach the level, because `good` is false by then.
                p.stops.push_back(name.value_or(0));
            } else {
                const auto wait = in_.number(line, w[i], 1, 900, "wait");
                good = good && wait;
                p.waits.push_back(wait.value_or(0));
            }
        }
        if (good) level_->passengers.push_back(p);
    }

    // A stone goes into the passenger list too, in file order with the others. It has a platform
    // of its own and leaves its stops and waits empty.
    void stone(int line, const std::vector<std::string_view>& w) {
        if (w.size() != 2) {
            in_.error(line, "expected: stone PLATFORM");
            return;
        }
        const auto name = in_.platform_name(line, w[1]);
        if (!name) return;
        PassengerSource p;
        p.line = line;
        p.class_id = ObjectClassId::stone;
        p.stone_platform = *name;
        level_->passengers.push_back(p);
    }

    void tree(int line, const std::vector<std::string_view>& w) {
        // Two words mean the default items. Exactly three would be `items` with nothing after it,
        // which is refused.
        if (w.size() < 2 || (w.size() > 2 && w[2] != "items") || w.size() == 3) {
            in_.error(line, "expected: tree PLATFORM, or tree PLATFORM items ITEM...");
            return;
        }
        const auto name = in_.platform_name(line, w[1]);
        if (!name) return;
        ObjectSource o;
        o.line = line;
        o.class_id = ObjectClassId::tree;
        o.platform = *name;
        // Filled only without an `items` list; a written list replaces the default instead of
        // adding to it.
        if (w.size() == 2) o.items.assign(kTreeFood.begin(), kTreeFood.end());
        for (size_t i = 3; i < w.size(); ++i) {
            const auto item = item_class(w[i]);
            if (!item) {
                in_.error(line, "unknown item class " + in_quotes(w[i]) +
                                    " (food_1 .. food_9, extra_life, multiplier_token)");
                // One unknown item drops the whole tree, as the object is added only after the
                // loop.
                return;
            }
            o.items.push_back(*item);
        }
        level_->objects.push_back(o);
    }

    // Builds a bird, dinosaur or triceratops, each with its own required keys. The object is added
    // once, at the end, so every early return leaves the level without it.
    void creature(int line, const std::vector<std::string_view>& w) {
        ObjectSource o;
        o.line = line;
        // Reports each missing key rather than stopping at the first. The v.at() calls rely on it:
        // at() throws for an absent key, so they must come after a successful check.
        const auto need = [&](const std::map<std::string, int>& v,
                              std::initializer_list<const char*> keys) {
            bool all = true;
            for (const char* k : keys) {
                if (!v.count(k)) {
                    in_.error(line, std::string(w[0]) + " needs " + k);
                    all = false;
                }
            }
            return all;
        };
        if (w[0] == "bird") {
            const auto v = in_.keyed_numbers(line, w, 1, {"wait", "speed"}, -32768, 32767);
            if (!need(v, {"wait", "speed"})) return;
            o.class_id = ObjectClassId::bird;
            o.wait = v.at("wait");
            o.speed = v.at("speed");
        } else if (w[0] == "dinosaur") {
            const auto v = in_.keyed_numbers(line, w, 1, {"x", "y"}, -32768, 32767);
            if (!need(v, {"x", "y"})) return;
            o.class_id = ObjectClassId::dinosaur;
            o.x = v.at("x");
            o.y = v.at("y");
        } else {
            // Checked before w[1] is read, as a triceratops names its platform ahead of its keys
            // and they start at word 2. The other two creatures have no platform, so theirs start
            // at word 1.
            if (w.size() < 2) {
                in_.error(line, "expected: triceratops PLATFORM step NUMBER");
                return;
            }
            const auto name = in_.platform_name(line, w[1]);
            if (!name) return;
            const auto v = in_.keyed_numbers(line, w, 2, {"step"}, -32768, 32767);
            if (!need(v, {"step"})) return;
            o.class_id = ObjectClassId::triceratops;
            o.platform = *name;
            o.step = v.at("step");
        }
        level_->objects.push_back(o);
    }

    LevelSource* level_ = nullptr;  // in a compositions file: the last composition, if any
    CompositionsSource* compositions_ = nullptr;
    LineReader in_;
    // Rows still expected, from kMapRows down to 0. While it is above 0 every line goes to
    // map_row().
    int map_rows_left_ = 0;
};

}  // namespace

LevelSource parse_level(std::string name, std::string file, std::string_view text,
                        Diagnostics& diagnostics) {
    LevelSource level;
    level.name = std::move(name);
    level.file = std::move(file);
    LevelParser(level, text, diagnostics).parse();
    return level;
}

CompositionsSource parse_compositions(std::string file, std::string_view text,
                                      Diagnostics& diagnostics) {
    CompositionsSource compositions;
    compositions.file = std::move(file);
    LevelParser(compositions, text, diagnostics).parse();
    return compositions;
}

// Reads a legend of its own, apart from any level. It allows blank lines, # comments and tile
// statements, and keeps the first of two entries for one character.
Legend parse_legend(const std::string& file, std::string_view text, Diagnostics& diagnostics) {
    Legend legend;
    LineReader in(file, text, diagnostics);
    while (!in.done()) {
        const auto [line, raw] = in.next();
        const std::string_view s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        const std::vector<std::string_view> w = split_words(s);
        if (w[0] == "tile") {
            in.tile(legend, line, w);
        } else {
            in.error(line, "the legend holds only tile statements, not " + in_quotes(w[0]));
        }
    }
    return legend;
}

OrdersSource parse_orders(std::string file, std::string_view text, Diagnostics& diagnostics) {
    OrdersSource orders;
    orders.file = std::move(file);
    LineReader in(orders.file, text, diagnostics);
    // The line of each order heading, where 0 means not seen yet.
    std::array<int, 2> section_line{};
    // The order that names are added to: 0 for one player, 1 for two, -1 for none.
    int section = -1;
    while (!in.done()) {
        const auto [line, raw] = in.next();
        const std::string_view s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        const std::vector<std::string_view> w = split_words(s);
        if (w[0] == "order") {
            if (w.size() != 2 || (w[1] != "1" && w[1] != "2")) {
                in.error(line, "expected: order 1 or order 2 (the order for one or two players)");
                // After a bad heading the names that follow are reported, instead of joining the
                // order before it.
                section = -1;
                continue;
            }
            section = w[1] == "1" ? 0 : 1;
            if (section_line[size_t(section)] != 0) {
                in.error(line, "order " + std::string(w[1]) + " is given twice (first on line " +
                                   std::to_string(section_line[size_t(section)]) + ")");
            }
            // Also set for a repeated heading, whose names are appended to the same order. A third
            // heading then quotes the second one's line.
            section_line[size_t(section)] = line;
        } else if (section < 0) {
            in.error(line, "a level name before order 1 or order 2");
        } else {
            // A line may hold several names. Each keeps the line number, and their sequence in the
            // file is the order; repeated names are kept.
            for (const std::string_view name : w)
                orders.order[size_t(section)].push_back({std::string(name), line});
        }
    }
    return orders;
}

}  // namespace zog::levelc
