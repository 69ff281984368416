/*
 * Checks the high score table as raw bytes: text lines of name and score, each closed by 0x0D,
 * then the two bytes 0x00 and 0xFF. Scores are turned into six-character text before they are
 * ranked or inserted, so ranking works on text too. The last two tests go through the masked file
 * form, first with the built-in table and then with damaged bytes.
 */
#include "formats/high_score_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zog {
namespace {

std::string line(const HighScoreTable& t, size_t i) {
    return std::string(t.begin() + long(i * kHighScoreLine),
                       t.begin() + long(i * kHighScoreLine + kHighScoreLine - 1));
}

// The parameter takes only arrays of seven chars, so a literal that is not exactly six characters
// long fails to compile; the terminator is not copied.
ScoreText text(const char (&s)[7]) {
    ScoreText t{};
    std::copy(s, s + 6, t.begin());
    return t;
}

TEST(HighScoreTable, ScoresBecomeRightAlignedText) {
    EXPECT_EQ(score_text(0), text("      "));
    EXPECT_EQ(score_text(7), text("     7"));
    EXPECT_EQ(score_text(1000), text("  1000"));
    EXPECT_EQ(score_text(999999), text("999999"));
}

TEST(HighScoreTable, RankIsTheFirstEntryAtOrBelowTheScore) {
    const HighScoreTable builtin = builtin_high_scores();
    HighScoreTable blank = builtin;
    // A score of 0 is written as six spaces, so it equals this blanked entry and gets rank 4,
    // while the built-in table gives it no rank.
    std::fill_n(blank.begin() + long(4 * kHighScoreLine + kHighScoreScoreAt), 6, ' ');
    struct Case {
        const HighScoreTable* table;
        uint32_t score;
        std::optional<size_t> rank;
    } cases[] = {
        {&builtin, 1000, 4},  {&builtin, 20000, 0}, {&builtin, 20001, 0},
        {&builtin, 19999, 1}, {&builtin, 999, {}},  {&builtin, 0, {}},
        {&blank, 0, 4},       {&builtin, 2500, 3},  {&builtin, 999999, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(high_score_rank(*c.table, score_text(c.score)), c.rank) << c.score;
}

TEST(HighScoreTable, AnEntryPushesTheOthersDownAndTheLastFallsOff) {
    HighScoreTable t = builtin_high_scores();
    insert_high_score(t, 1, score_text(12345));
    EXPECT_EQ(line(t, 0), "FRED           20000");
    EXPECT_EQ(line(t, 1), "BARNEY         12345");  // the name is written after the entry
    EXPECT_EQ(line(t, 2), "BARNEY         10000");
    EXPECT_EQ(line(t, 4), "PEBBLES         2500");
    const std::array<uint8_t, 12> name = {'A', 'B', 'C', ' ', ' ', ' ',
                                          ' ', ' ', ' ', ' ', ' ', ' '};
    set_high_score_name(t, 1, name);
    EXPECT_EQ(line(t, 1), "ABC            12345");
    EXPECT_EQ(t[kHighScoreLine - 1], 0x0D);
    EXPECT_EQ(t[105], 0x00);
    EXPECT_EQ(t[106], 0xFF);
}

TEST(HighScoreTable, TheFileIsTheTableUnderTheMaskAndLoadsBack) {
    const HighScoreTable t = builtin_high_scores();
    const auto file = encode_high_score_file(t);
    EXPECT_EQ(file[0], uint8_t('F' ^ high_score_mask));
    EXPECT_EQ(decode_high_score_file(file), t);
}

TEST(HighScoreTable, BadFilesAreRefusedOrMadeHarmless) {
    std::vector<uint8_t> random(kHighScoreTableBytes);
    uint32_t x = 12345;
    for (uint8_t& b : random) b = uint8_t((x = x * 1103515245 + 12345) >> 16);
    const auto good = encode_high_score_file(builtin_high_scores());
    std::vector<uint8_t> outside(good.begin(), good.end());
    for (size_t i : {0, 5, 20, 40, 105, 106}) outside[i] = uint8_t(0x7B ^ high_score_mask);
    outside[1] = uint8_t(0x00 ^ high_score_mask);
    outside[2] = uint8_t(0x0D ^ high_score_mask);
    outside[3] = uint8_t(0x8E ^ high_score_mask);  // an umlaut capital is drawn

    EXPECT_FALSE(decode_high_score_file({}));
    EXPECT_FALSE(decode_high_score_file(std::span(good).first(106)));
    for (const auto* file : {&random, &outside}) {
        const auto t = decode_high_score_file(*file);
        ASSERT_TRUE(t);
        for (size_t i = 0; i < 105; ++i) {
            const uint8_t b = (*t)[i];
            if (i % kHighScoreLine == kHighScoreLine - 1)
                EXPECT_EQ(b, 0x0D) << i;
            else
                EXPECT_TRUE((b >= 0x20 && b <= 0x5E) || b == 0x8E || b == 0x99 || b == 0x9A) << i;
        }
        EXPECT_EQ((*t)[105], 0x00);
        EXPECT_EQ((*t)[106], 0xFF);
    }
    const auto t = decode_high_score_file(outside);
    // Bytes 0, 1, 2 and 5 could not be drawn and became spaces, byte 3 kept 0x8E, and byte 4 was
    // already the space after FRED.
    EXPECT_EQ(line(*t, 0).substr(0, 6), "   \x8E  ");
}

}  // namespace
}  // namespace zog
