/*
 * Checks read_arguments, which sorts a list of words into typed variables by a table of options
 * and returns a fault as text, empty on success. Parsed holds those variables with their defaults
 * and ties them to the option names. The tests compare the returned text first and then what the
 * variables hold.
 */
#include "host/arguments.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

struct Parsed {
    bool verbose = false;
    std::string out;
    uint16_t level = 1;
    int threads = 4;
    uint64_t frames = 0;
    double at = 0;
    std::vector<std::string> operands;

    std::string read(std::vector<std::string> args, bool operands_taken = true) {
        // The table holds pointers to this object's own fields, so a value lands there directly
        // and a field keeps its default when its option is absent. Where a bound is left out the
        // type's own limit applies: --threads ends at 2147483647. A null operands pointer makes a
        // stray word a fault.
        return read_arguments(args, {.flags = {{"--verbose", &verbose}},
                                     .texts = {{"--out", &out}},
                                     .numbers = {{"--level", &level, 1, 150},
                                                 {"--threads", &threads, 1},
                                                 {"--frames", &frames},
                                                 {"--at", &at, 0, 60}},
                                     .operands = operands_taken ? &operands : nullptr});
    }
};

TEST(ProgramArguments, OptionsAndOperandsInAnyOrder) {
    Parsed p;
    EXPECT_EQ(p.read({"a.demo", "--level", "12", "--verbose", "--out", "x", "b.demo", "--at",
                      "1.25", "--frames", "18446744073709551615"}),
              "");
    EXPECT_TRUE(p.verbose);
    EXPECT_EQ(p.out, "x");
    EXPECT_EQ(p.level, 12);
    EXPECT_EQ(p.at, 1.25);
    EXPECT_EQ(p.frames, UINT64_MAX);
    EXPECT_EQ(p.operands, (std::vector<std::string>{"a.demo", "b.demo"}));
    EXPECT_EQ(p.threads, 4);  // untouched when not given
}

TEST(ProgramArguments, FaultsNameTheOptionAndLeaveNoPartValue) {
    struct Case {
        std::vector<std::string> args;
        std::string fault;
    };
    // The two longest numbers are one past what int and uint64_t hold, so they must be refused and
    // not wrap. Decimals need digits on both sides of the point, and exponents and nan are no
    // numbers here.
    for (const Case& c : std::vector<Case>{
             {{"--levels", "3"}, "--levels: no such option"},
             {{"--out"}, "--out: needs a value"},
             {{"--level"}, "--level: a number from 1 to 150"},
             {{"--level", "0"}, "--level: a number from 1 to 150"},
             {{"--level", "151"}, "--level: a number from 1 to 150"},
             {{"--level", "-1"}, "--level: a number from 1 to 150"},
             {{"--level", "12x"}, "--level: a number from 1 to 150"},
             {{"--level", "1.5"}, "--level: a number from 1 to 150"},
             {{"--level", " 12"}, "--level: a number from 1 to 150"},
             {{"--threads", "2147483648"}, "--threads: a number from 1 to 2147483647"},
             {{"--frames", "18446744073709551616"},
              "--frames: a number from 0 to 18446744073709551615"},
             {{"--at", "1."}, "--at: a number from 0 to 60"},
             {{"--at", ".5"}, "--at: a number from 0 to 60"},
             {{"--at", "1e3"}, "--at: a number from 0 to 60"},
             {{"--at", "nan"}, "--at: a number from 0 to 60"},
         }) {
        Parsed p;
        EXPECT_EQ(p.read(c.args), c.fault) << c.args[0];
        // After "12x" a 12 here would mean that digits read before the fault had been stored.
        EXPECT_EQ(p.level, 1);
        EXPECT_EQ(p.threads, 4);
    }
    Parsed p;
    EXPECT_EQ(p.read({"stray"}, false), "stray: not an option");
}

}  // namespace
}  // namespace zog
