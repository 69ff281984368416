/*
 * Cuts a source text into numbered lines, lines into words, and words into numbers. Lines and
 * words are views into the caller's text, so that text has to stay alive while they are used. The
 * free functions report nothing themselves; TextReader::number adds the range check and sends
 * failures to the shared Diagnostics.
 */
#include "common/text_reader.hpp"

#include <charconv>
#include <cstdint>
#include <limits>

namespace zog::tools {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool is_blank(std::string_view line) {
    for (char c : line)
        if (!is_blank(c)) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view before_comment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && is_blank(line[i])) ++i;
        // Only blanks were left, so no empty word is added for them.
        if (i == line.size()) break;
        size_t j = i;
        while (j < line.size() && !is_blank(line[j])) ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

std::vector<std::string_view> words_before_comment(std::string_view line) {
    std::vector<std::string_view> words = split_words(line);
    for (size_t i = 0; i < words.size(); ++i) {
        // split_words gives no empty words, so front() has a character to read.
        if (words[i].front() == '#') {
            words.resize(i);
            break;
        }
    }
    return words;
}

std::string in_quotes(std::string_view s) {
    return std::string(1, '\'').append(s).append(1, '\'');
}

std::optional<int> parse_int(std::string_view s) {
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // from_chars accepts a minus sign of its own, so "--5" and "0x-5" would pass without this
    // test.
    if (s.empty() || s.front() == '-') return std::nullopt;
    // Wider than int, so that the digits of -2147483648 fit before the sign is applied.
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole word has to be used up: "12a" stops at the 'a', and a bare "0x", too short for the
    // hex branch, stops at the 'x'.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

TextReader::TextReader(std::string file, std::string_view text, Diagnostics& out)
    : file_(std::move(file)), out_(out) {
    int number = 1;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines_.push_back({number++, text.substr(0, end)});
        // The last line had no newline. Text that ends in one leaves through the loop condition
        // instead, without an extra empty line.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::optional<int> TextReader::number(int line, std::string_view word, int low, int high,
                                      std::string_view what) {
    const std::optional<int> v = parse_int(word);
    if (!v) {
        error(line, std::string(what) + ": expected a number, found " + in_quotes(word));
        return std::nullopt;
    }
    if (*v < low || *v > high) {
        error(line, std::string(what) + " " + std::string(word) + " is outside " +
                        std::to_string(low) + ".." + std::to_string(high));
        return std::nullopt;
    }
    return v;
}

}  // namespace zog::tools
