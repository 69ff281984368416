/*
 * A list of translated titles is matched with the titles in the level sources and compiled to one
 * byte block. One test checks that block byte for byte; the other checks the message for each kind
 * of fault and that a faulty list yields no bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "title_compiler.hpp"

namespace zog::titlec {
namespace {

// The name used in titles.txt is the file name without folder and extension. Comments and other
// statements such as code must not get into the title.
const std::vector<SourceFile> kLevels = {
    {"levels/first_flight.level", "# the first\ntitle PRVNI LET\ncode 1 KAMEN\n"},
    {"levels/two_trees.level", "title DVA STROMY # two\n"},
};

std::string messages(const tools::Diagnostics& d) {
    std::string all;
    for (const auto& m : d.all()) all += m.text() + "\n";
    return all;
}

TEST(TitleCompiler, PairsEachLevelsTitleWithItsTranslation) {
    tools::Diagnostics d("test");
    const auto block = compile_titles(
        {"titles.txt", "# English\ntwo_trees = TWO TREES\nfirst_flight = FIRST / FLIGHT\n"},
        kLevels, d);
    ASSERT_FALSE(d.has_errors()) << messages(d);
    // Pairs follow the order of titles.txt, not of kLevels, with the level's own title first. FE
    // opens each line, a carriage return ends a line that another follows, zero ends a title and
    // FF the block. The zeros are added as one-character strings because a literal would be cut
    // off at them.
    const std::string expected =
        "\xFE"
        "DVA STROMY" +
        std::string(1, '\0') + "\xFE" + "TWO TREES" + std::string(1, '\0') + "\xFE" + "PRVNI LET" +
        std::string(1, '\0') + "\xFE" + "FIRST\r" + "\xFE" + "FLIGHT" + std::string(1, '\0') +
        "\xFF";
    EXPECT_EQ(std::string(block.begin(), block.end()), expected);
}

TEST(TitleCompiler, NamesEveryFaultByFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"first_flight = FIRST FLIGHT\n", "titles.txt: error: no title for 'two_trees'"},
        {"first_flight = A\ntwo_trees = B\nthird = C\n", "titles.txt:3: error: no level 'third'"},
        {"first_flight = A\ntwo_trees = B\nfirst_flight = C\n",
         "titles.txt:3: error: 'first_flight' has a title already"},
        {"first_flight = A\ntwo_trees = A\n", "titles.txt:2: error: another level has this title"},
        {"first_flight A\ntwo_trees = B\n", "titles.txt:1: error: expected NAME = TITLE"},
        {"first_flight = TWENTY CHARACTERS ON\ntwo_trees = B\n",
         "titles.txt:1: error: a title line has at most 19 characters, 'TWENTY CHARACTERS "
         "ON' has 20"},
        {"first_flight = lower\ntwo_trees = B\n",
         "titles.txt:1: error: 'lower': only capitals, digits, blanks and the font's signs"},
        {"first_flight = A / / B\ntwo_trees = B\n", "titles.txt:1: error: a title line is empty"},
        {"first_flight = A / B / C / D\ntwo_trees = B\n",
         "titles.txt:1: error: a title has at most 3 lines"},
    };
    for (const Case& c : cases) {
        tools::Diagnostics d("test");
        EXPECT_TRUE(compile_titles({"titles.txt", c.text}, kLevels, d).empty()) << c.text;
        // Looks for the message anywhere in the output, since one fault may bring others: a line
        // that cannot be read also leaves its level without a title.
        EXPECT_NE(messages(d).find(c.message), std::string::npos) << messages(d);
    }
}

}  // namespace
}  // namespace zog::titlec
