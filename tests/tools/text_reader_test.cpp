/*
 * Checks the text helpers and TextReader against literal inputs. The first two tests call the free
 * functions directly. The other two build a reader on a Diagnostics object, then look at what the
 * reader returns and at the messages it left there.
 */
#include "common/text_reader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace zog::tools {
namespace {

using ::testing::ElementsAre;

TEST(TextReader, NumbersAreDecimalOrHexAndMayBeNegative) {
    struct Case {
        std::string_view text;
        std::optional<int> value;
    };
    // The two ends of int are probed: 2147483648 is one too large, while -2147483648 still fits.
    // That lowest value is spelled -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    for (const Case& c :
         {Case{"12", 12}, Case{"-12", -12}, Case{"0x54", 0x54}, Case{"0X1f", 31},
          Case{"-0x10", -16}, Case{"0", 0}, Case{"", std::nullopt}, Case{"-", std::nullopt},
          Case{"--5", std::nullopt}, Case{"+5", std::nullopt}, Case{"12a", std::nullopt},
          Case{"0x", std::nullopt}, Case{"1.5", std::nullopt}, Case{"2147483648", std::nullopt},
          Case{"-2147483648", -2147483647 - 1}})
        EXPECT_EQ(parse_int(c.text), c.value) << c.text;
}

TEST(TextReader, WordsAreSeparatedByBlanksAndACommentWordEndsThem) {
    EXPECT_THAT(split_words("  tile\t# 12\r"), ElementsAre("tile", "#", "12"));
    EXPECT_THAT(words_before_comment("colour sky 3 #4 rest"), ElementsAre("colour", "sky", "3"));
    // A '#' inside a word does not start a comment here, whereas before_comment cuts at the first
    // '#' wherever it stands.
    EXPECT_THAT(words_before_comment("a#b c"), ElementsAre("a#b", "c"));
    EXPECT_EQ(before_comment("play p # the end"), "play p ");
    EXPECT_EQ(trim(" \t x y \r"), "x y");
    EXPECT_TRUE(is_blank(" \t\r"));
    EXPECT_FALSE(is_blank(" . "));
}

TEST(TextReader, LinesAreNumberedFromOneAndAFinalNewLineEndsTheLast) {
    Diagnostics out("zog-test");
    TextReader in("f.txt", "first\r\n\nthird\n", out);
    std::vector<int> numbers;
    std::vector<std::string_view> texts;
    while (!in.done()) {
        const SourceLine line = in.next();
        numbers.push_back(line.number);
        texts.push_back(line.text);
    }
    EXPECT_THAT(numbers, ElementsAre(1, 2, 3));
    EXPECT_THAT(texts, ElementsAre("first\r", "", "third"));
    EXPECT_TRUE(TextReader("e.txt", "", out).done());
}

TEST(TextReader, ANumberOutsideItsRangeIsAnErrorAtItsLine) {
    Diagnostics out("zog-test");
    // The text can be empty, since number() takes the line to report as an argument.
    TextReader in("f.txt", "", out);
    EXPECT_EQ(in.number(4, "-3", -3, 3, "wait"), -3);
    EXPECT_EQ(in.number(5, "4", -3, 3, "wait"), std::nullopt);
    EXPECT_EQ(in.number(6, "four", -3, 3, "wait"), std::nullopt);
    // A wrong count stops the test here, so the indexing below stays within the list.
    ASSERT_EQ(out.error_count(), 2);
    EXPECT_EQ(out.all()[0].text(), "f.txt:5: error: wait 4 is outside -3..3");
    EXPECT_EQ(out.all()[1].text(), "f.txt:6: error: wait: expected a number, found 'four'");
}

}  // namespace
}  // namespace zog::tools
