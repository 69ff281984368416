#pragma once
// A tool's command line: options with a value (--name VALUE), options on their
// own (--name), and the other words, the operands, in order.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zog::tools {

struct ValueOption {
    std::string_view name;
    std::string* value;
};

struct FlagOption {
    std::string_view name;
    bool* set;
};

// Reads argv[1..]; false on an unknown option or an option whose value is missing.
bool read_arguments(int argc, char** argv, std::initializer_list<ValueOption> values,
                    std::initializer_list<FlagOption> flags, std::vector<std::string>& operands);

}  // namespace zog::tools
