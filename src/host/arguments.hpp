#pragma once
// The command line of the programs beside the game (zog-listen, zog-solve, zog-soak,
// zog-board): options on their own (--name), options with a text or a number after
// them (--name VALUE), and the other words, the operands, in order. A number is
// written in digits (a decimal one may have a fraction) and lies within its bounds.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zog {

struct FlagArgument {
    std::string_view name;
    bool* set;
};

struct TextArgument {
    std::string_view name;
    std::string* value;
};

struct NumberArgument {
    std::string_view name;
    std::variant<int*, uint16_t*, uint64_t*, double*> value;
    double low = 0;                                         // whole numbers take no negative bounds
    double high = std::numeric_limits<double>::infinity();  // else as far as the type goes
};

struct ArgumentList {
    std::initializer_list<FlagArgument> flags = {};
    std::initializer_list<TextArgument> texts = {};
    std::initializer_list<NumberArgument> numbers = {};
    // Where the operands go; none is taken without it.
    std::vector<std::string>* operands = nullptr;
};

// Reads the arguments after the program's name into the list's places. Returns what
// is wrong, in a line ("--games: a number from 1 to 64"), or nothing when all is well.
std::string read_arguments(const std::vector<std::string>& args, const ArgumentList& list);
inline std::string read_arguments(int argc, char** argv, const ArgumentList& list) {
    return read_arguments(std::vector<std::string>(argv + 1, argv + argc), list);
}

// `text` as a number within [low, high]: digits, and for a double one '.' with digits.
bool read_number(std::string_view text, double low, double high, double& out);
bool read_number(std::string_view text, double low, double high, uint64_t& out);

}  // namespace zog
