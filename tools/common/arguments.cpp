/*
 * Walks the command line once, left to right, storing results straight through the caller's
 * pointers and operand list, so whatever was read before a false return stays stored.
 */
#include "common/arguments.hpp"

namespace zog::tools {

bool read_arguments(int argc, char** argv, std::initializer_list<ValueOption> values,
                    std::initializer_list<FlagOption> flags, std::vector<std::string>& operands) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (!word.starts_with("--")) {
            operands.emplace_back(word);
            continue;
        }
        bool known = false;
        for (const ValueOption& o : values) {
            if (o.name != word) continue;
            // The next word is taken as the value whatever it looks like, even if it begins with
            // "--".
            if (i + 1 >= argc) return false;
            *o.value = argv[++i];
            known = true;
        }
        for (const FlagOption& f : flags) {
            if (f.name != word) continue;
            *f.set = true;
            known = true;
        }
        if (!known) return false;
    }
    return true;
}

}  // namespace zog::tools
