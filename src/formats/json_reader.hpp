/*
 * Parses text by recursive descent into a tree in which each value owns its children. The nested
 * Reader moves one position through the text and clears `ok` on a syntax error, which makes the
 * calls in progress unwind; parse then discards the partial tree. Lookups return references into
 * the tree or to one shared null, so they can be chained through members that do not exist.
 */
#pragma once
// Reads the state dumps back: a small JSON reader for objects, arrays, integers,
// strings, true, false and null. A missing member or index reads as null, so a
// reader's expectation fails on the value rather than crashing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zog {

class Json {
  public:
    enum class Kind { null, boolean, integer, string, array, object };

    // The value the whole text holds; null if the text is not JSON.
    static Json parse(std::string_view text) {
        Reader r{text};
        Json j = r.value();
        r.blanks();
        // Text left over after the value also counts as failure, so "1 2" gives null. A caller
        // cannot tell a failed parse from the text "null".
        return r.ok && r.at == text.size() ? j : Json{};
    }

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::null; }
    // Empty for another kind, so a missing number differs from 0.
    std::optional<int64_t> integer() const {
        return kind_ == Kind::integer ? std::optional<int64_t>(number_) : std::nullopt;
    }
    std::optional<bool> boolean() const {
        return kind_ == Kind::boolean ? std::optional<bool>(number_ != 0) : std::nullopt;
    }
    std::optional<std::string> string() const {
        return kind_ == Kind::string ? std::optional<std::string>(text_) : std::nullopt;
    }
    size_t size() const { return items_.size(); }

    // Needs no check of the kind, since only objects fill members_.
    const Json& operator[](const std::string& name) const {
        auto it = members_.find(name);
        return it == members_.end() ? null_value() : items_[it->second];
    }
    // Objects keep their values in items_ too, so the kind is checked to keep them from being
    // indexed by position.
    const Json& operator[](size_t index) const {
        return kind_ == Kind::array && index < items_.size() ? items_[index] : null_value();
    }

  private:
    static const Json& null_value() {
        static const Json null;
        return null;
    }

    struct Reader {
        std::string_view text;
        size_t at = 0;
        bool ok = true;

        void blanks() {
            while (at < text.size() &&
                   (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r'))
                ++at;
        }
        // Skips blanks even when `c` is not there, and a mismatch is not a failure, so callers can
        // use it to test for optional marks.
        bool take(char c) {
            blanks();
            if (at < text.size() && text[at] == c) {
                ++at;
                return true;
            }
            return false;
        }
        // Does not look at what follows the word: in "truex" the x is left for the caller to
        // reject.
        bool word(std::string_view w) {
            if (text.substr(at, w.size()) != w) return false;
            at += w.size();
            return true;
        }
        std::string quoted() {
            std::string s;
            if (!take('"')) return fail(), s;
            while (at < text.size() && text[at] != '"') {
                char c = text[at++];
                if (c == '\\' && at < text.size()) {
                    char e = text[at++];
                    // Apart from n and t, an escaped character stands for itself, which covers the
                    // quote and the backslash.
                    c = e == 'n' ? '\n' : e == 't' ? '\t' : e;
                }
                s += c;
            }
            if (at >= text.size()) fail();
            // Steps over the closing quote. In an unclosed string `at` ends up one past the text,
            // so value() must test `ok` before it gets to word(), whose substr would throw there.
            ++at;
            return s;
        }
        void fail() { ok = false; }

        Json value() {
            Json j;
            blanks();
            if (!ok || at >= text.size()) return fail(), j;
            char c = text[at];
            if (c == '{') {
                ++at;
                j.kind_ = Kind::object;
                if (take('}')) return j;
                do {
                    std::string name = quoted();
                    if (!take(':')) return fail(), j;
                    // The index is taken before the value is appended. A repeated name points to
                    // its last value, while size() counts both: {"a":1,"a":2} has size 2 and "a"
                    // reads 2.
                    j.members_[name] = j.items_.size();
                    j.items_.push_back(value());
                } while (ok && take(','));
                if (!take('}')) fail();
            } else if (c == '[') {
                ++at;
                j.kind_ = Kind::array;
                if (take(']')) return j;
                // A comma must be followed by another value, so "[1,]" fails at the bracket.
                do j.items_.push_back(value());
                while (ok && take(','));
                if (!take(']')) fail();
            } else if (c == '"') {
                j.kind_ = Kind::string;
                j.text_ = quoted();
            } else if (word("true") || word("false")) {
                j.kind_ = Kind::boolean;
                // Looks back at the word just taken: "true" ends in "ue", "false" in "se".
                j.number_ = text[at - 1] == 'e' && text[at - 2] == 'u';
            } else if (word("null")) {
            } else {
                size_t start = at;
                if (at < text.size() && text[at] == '-') ++at;
                while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
                // Unknown characters end up here as well, with nothing consumed. In "1.5" the
                // digits stop at the point, which the caller then rejects.
                if (at == start || text.substr(start, at - start) == "-") return fail(), j;
                j.kind_ = Kind::integer;
                j.number_ = std::stoll(std::string(text.substr(start, at - start)));
            }
            return j;
        }
    };

    Kind kind_ = Kind::null;
    // The integer, or 1 and 0 for true and false.
    int64_t number_ = 0;
    std::string text_;
    std::vector<Json> items_;
    // Positions in items_ rather than pointers, so they stay right when the vector grows or the
    // value is copied.
    std::map<std::string, size_t> members_;
};

}  // namespace zog
