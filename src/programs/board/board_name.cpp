#include "programs/board/board_name.hpp"

#include <array>

#include "formats/high_score_table.hpp"
#include "shell/text_entry.hpp"

namespace zog {

std::optional<std::string> board_name(std::string_view typed, std::string& error) {
    error = "a name is 1 to " + std::to_string(kHighScoreName) +
            " letters, digits or spaces, as the high-score table takes them";
    if (typed.empty() || typed.size() > kHighScoreName) return {};
    std::array<uint8_t, kHighScoreName> buffer{};
    TextEntry entry{buffer};
    const EntryRules rules{0, true, "", false};
    for (const char c : typed) {
        // A character that name entry would not put in the table (or that
        // would end or edit the entry) is refused, not dropped.
        const size_t before = entry.i;
        if (type_character(entry, uint8_t(c), rules) || entry.i != before + 1) return {};
    }
    std::string name(buffer.begin(), buffer.begin() + long(entry.i));
    if (name.find_first_not_of(' ') == std::string::npos) {
        error = "a name of spaces only shows as none";
        return {};
    }
    error.clear();
    return name;
}

}  // namespace zog
