/*
 * Feeds word lists to the tools' command-line reader and checks which it accepts and where the
 * values, switches and operands end up.
 */
#include "common/arguments.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zog::tools {
namespace {

using ::testing::ElementsAre;

struct Read {
    bool ok = false;
    std::string output;
    bool check = false;
    std::vector<std::string> operands;
};

Read read(std::vector<std::string> words) {
    words.insert(words.begin(), "zog-tool");
    // The pointers are taken after the program's name is inserted, because the insertion may move
    // the strings; words must outlive the call.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Read r;
    r.ok = read_arguments(int(argv.size()), argv.data(), {{"--output", &r.output}},
                          {{"--check", &r.check}}, r.operands);
    return r;
}

TEST(Arguments, OptionsTakeTheirValuesAndTheRestAreOperandsInOrder) {
    const Read r = read({"a", "--output", "--check", "b", "--check", "c"});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.output, "--check") << "a value is the next word, whatever it is";
    EXPECT_TRUE(r.check);
    EXPECT_THAT(r.operands, ElementsAre("a", "b", "c"));
    EXPECT_TRUE(read({}).ok);
}

TEST(Arguments, AnUnknownOptionOrAMissingValueIsRefused) {
    EXPECT_FALSE(read({"a", "--outputs", "x"}).ok);
    EXPECT_FALSE(read({"a", "--output"}).ok);
    // Two dashes alone count as an unknown option, not as an end of options.
    EXPECT_FALSE(read({"--"}).ok);
}

}  // namespace
}  // namespace zog::tools
