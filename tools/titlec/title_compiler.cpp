/*
 * Builds the block that pairs each level's own title with its translation. compile_titles first
 * collects the titles from the level sources into a map by level name, then walks the
 * translations, looks each name up there and appends both titles, encoded alike by title_text.
 * Faults do not stop the walk; they gather in the shared diagnostics, and a single one makes the
 * result empty.
 */
#include "title_compiler.hpp"

#include <filesystem>
#include <map>
#include <set>

#include "common/text_reader.hpp"

namespace zog::titlec {

namespace {

// The messages in title_lines spell out both limits, so change them together.
constexpr size_t kMostLines = 3;
constexpr size_t kLongestLine = 19;  // as the level set's own titles

// The lines "AB" and "C" become FE 41 42 0D FE 43 00; no lines at all give just 00.
std::vector<uint8_t> title_text(const std::vector<std::string_view>& lines) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out.push_back(0x0D);
        out.push_back(0xFE);
        out.insert(out.end(), lines[i].begin(), lines[i].end());
    }
    out.push_back(0x00);
    return out;
}

// Lines of a title, split at '/'; the faults named against `line`.
std::vector<std::string_view> title_lines(std::string_view title, tools::TextReader& in, int line) {
    // These are views into the translations' text, not copies, so that text must outlive them;
    // title_text copies the bytes.
    std::vector<std::string_view> lines;
    for (;;) {
        const size_t slash = title.find('/');
        // Without a slash, `slash` is npos and substr takes all that is left. "ONE / TWO" gives
        // "ONE" and "TWO"; "ONE /" gives "ONE" and an empty line, which is reported below.
        lines.push_back(tools::trim(title.substr(0, slash)));
        if (slash == std::string_view::npos) break;
        title = title.substr(slash + 1);
    }
    if (lines.size() > kMostLines) in.error(line, "a title has at most 3 lines");
    for (std::string_view l : lines) {
        if (l.empty()) in.error(line, "a title line is empty");
        if (l.size() > kLongestLine)
            in.error(line, "a title line has at most 19 characters, " + tools::in_quotes(l) +
                               " has " + std::to_string(l.size()));
        // The range runs from the blank to 'Z'. Bytes from 0x80 up, as in UTF-8 letters, fail
        // whether char is signed (negative) or unsigned (above 0x5A).
        for (char c : l)
            if (c < 0x20 || c > 0x5A) {
                in.error(line, tools::in_quotes(l) +
                                   ": only capitals, digits, blanks and the font's signs");
                // One message per title line is enough.
                break;
            }
    }
    return lines;
}

}  // namespace

std::vector<uint8_t> compile_titles(const SourceFile& translations,
                                    const std::vector<SourceFile>& levels, tools::Diagnostics& d) {
    // The level set's own titles, as the level compiler writes them.
    std::map<std::string, std::vector<uint8_t>> theirs;
    for (const SourceFile& level : levels) {
        tools::TextReader in(level.name, level.text, d);
        std::vector<std::string_view> lines;
        while (!in.done()) {
            const tools::SourceLine l = in.next();
            const auto words = tools::words_before_comment(l.text);
            if (words.empty() || words[0] != "title") continue;
            // The inner trim puts the word at position 0, so substr(5) drops exactly "title": "
            // title DARK CAVE" leaves "DARK CAVE".
            lines.push_back(tools::trim(tools::before_comment(tools::trim(l.text)).substr(5)));
        }
        // The file name without directory and extension is the key: "levels/cave.level" is "cave".
        const std::string name = std::filesystem::path(level.name).stem().string();
        if (lines.empty()) d.error({level.name, 0}, "the level has no title");
        // Entered even when the title is missing, so that its translation is not reported as
        // naming an unknown level as well.
        theirs[name] = title_text(lines);
    }

    tools::TextReader in(translations.name, translations.text, d);
    std::vector<uint8_t> out;
    std::set<std::string> done;
    std::set<std::string> titles;
    while (!in.done()) {
        const tools::SourceLine l = in.next();
        const std::string_view text = tools::trim(tools::before_comment(l.text));
        if (text.empty()) continue;
        // Only the first '=' separates; a later one belongs to the title.
        const size_t eq = text.find('=');
        if (eq == std::string_view::npos) {
            in.error(l.number, "expected NAME = TITLE");
            continue;
        }
        const std::string name(tools::trim(text.substr(0, eq)));
        const auto level = theirs.find(name);
        if (level == theirs.end()) {
            in.error(l.number, "no level " + tools::in_quotes(name));
            continue;
        }
        // The name counts as done before its title is checked, so a faulty title does not also
        // bring "no title for" at the end.
        if (!done.insert(name).second) {
            in.error(l.number, tools::in_quotes(name) + " has a title already");
            continue;
        }
        const std::vector<uint8_t> title =
            title_text(title_lines(tools::trim(text.substr(eq + 1)), in, l.number));
        if (!titles.insert(std::string(title.begin(), title.end())).second)
            in.error(l.number, "another level has this title");
        // Pairs follow the order of the translations, not that of the levels.
        out.insert(out.end(), level->second.begin(), level->second.end());
        out.insert(out.end(), title.begin(), title.end());
    }
    for (const auto& [name, title] : theirs)
        if (!done.count(name))
            d.error({translations.name, 0}, "no title for " + tools::in_quotes(name));
    // A pair starts with 0xFE, as a level without a title is an error, so 0xFF in that place can
    // only be the end.
    out.push_back(0xFF);
    if (d.has_errors()) return {};
    return out;
}

}  // namespace zog::titlec
