#pragma once
// Reading the content sources: a file's text as numbered lines, a line's words,
// numbers within a range, every fault reported against the file and the line
// through the shared diagnostics.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.hpp"

namespace zog::tools {

// What separates words: space, tab, and the CR of a CRLF line.
bool is_blank(char c);
bool is_blank(std::string_view line);
std::string_view trim(std::string_view s);
// The line up to its first '#'.
std::string_view before_comment(std::string_view line);
// The words of a line, separated by blanks.
std::vector<std::string_view> split_words(std::string_view line);
// The words before the first word that begins with '#'.
std::vector<std::string_view> words_before_comment(std::string_view line);
// 'TEXT', for messages.
std::string in_quotes(std::string_view s);
// "12", "-12" or "0x54"; nothing when `s` is not such a number within an int.
std::optional<int> parse_int(std::string_view s);

struct SourceLine {
    int number = 0;  // from 1
    std::string_view text;
};

// One source file as numbered lines, read in order; the text must outlive it.
class TextReader {
  public:
    TextReader(std::string file, std::string_view text, Diagnostics& out);

    bool done() const { return next_ >= lines_.size(); }
    // The next line; the reader moves past it.
    SourceLine next() { return lines_[next_++]; }
    const SourceLine& peek() const { return lines_[next_]; }
    const std::vector<SourceLine>& lines() const { return lines_; }

    const std::string& file() const { return file_; }
    SourcePos pos(int line) const { return {file_, line}; }
    void error(int line, std::string message) { out_.error(pos(line), std::move(message)); }
    void warning(int line, std::string message) { out_.warning(pos(line), std::move(message)); }

    // `word` as a number in low..high. Otherwise nothing, and the error
    // "WHAT: expected a number, found 'WORD'" or "WHAT WORD is outside LOW..HIGH".
    std::optional<int> number(int line, std::string_view word, int low, int high,
                              std::string_view what);

  private:
    std::string file_;
    std::vector<SourceLine> lines_;
    size_t next_ = 0;
    Diagnostics& out_;
};

}  // namespace zog::tools
