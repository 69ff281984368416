/*
 * Compares every one-player code, with and without its trailing digits, against the two-player
 * codes of all levels.
 */
#include "levelc/level_codes.hpp"

#include <map>

namespace zog::levelc {

void check_code_words(const std::vector<Level>& levels, Diagnostics& diagnostics) {
    std::map<std::string, const Level*> team;
    for (const Level& l : levels)
        if (!l.code[1].empty()) team.emplace(l.code[1], &l);
    for (const Level& l : levels) {
        const std::string& code = l.code[0];
        // "ROCK12" is cut to "ROCK". For a code of digits alone the search returns npos, and
        // adding 1 wraps to 0: an empty word, which is never in `team`.
        const size_t digits = code.find_last_not_of("0123456789") + 1;
        const auto it = team.find(code.substr(0, digits));
        if (code.empty() || it == team.end()) continue;
        diagnostics.error({l.file, l.code_line[0]},
                          "code 1 " + code + " is the two-player code " + it->first + " of " +
                              it->second->name + (digits < code.size() ? " with a number" : "") +
                              ": each mode's codes are words of their own");
    }
}

}  // namespace zog::levelc
