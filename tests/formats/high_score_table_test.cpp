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

std::vector<uint8_t> masked(const HighScoreTable& t) {
    const auto f = encode_high_score_file(t);
    return {f.begin(), f.end()};
}

TEST(HighScoreTable, ALoadedFileIsMendedOnlyWhereItsLayoutBreaks) {
    EXPECT_FALSE(decode_high_score_file({}));
    const auto good = masked(builtin_high_scores());
    EXPECT_FALSE(decode_high_score_file(std::span(good).first(106)));

    HighScoreTable odd = builtin_high_scores();
    odd[0] = 0xFE;                   // centring at a line's start
    odd[1] = 0x7F;                   // no glyph: kept, drawn as a blank
    odd[2] = 0x00;                   // would end the text
    odd[3] = 0x0D;                   // would start a line
    odd[4] = 0xFD;                   // would step half a line
    odd[5] = 0xFE;                   // not at a line's start: a plain byte
    odd[20] = 'X';                   // the line end
    odd[kHighScoreLine + 7] = 'a';   // lower case: kept
    odd[2 * kHighScoreLine] = 0x8E;  // an umlaut capital
    odd[3 * kHighScoreLine + 14] = 0x99;
    odd[105] = 0x41;  // the text's end
    odd[106] = 0x12;  // after the text: kept

    HighScoreTable mended = odd;
    for (size_t i : {0, 2, 3, 4}) mended[i] = ' ';
    mended[20] = 0x0D;
    mended[105] = 0x00;
    EXPECT_EQ(decode_high_score_file(masked(odd)), mended);
    // A mended table saves and loads back as it is.
    EXPECT_EQ(decode_high_score_file(masked(mended)), mended);

    std::vector<uint8_t> random(kHighScoreTableBytes);
    uint32_t x = 12345;
    for (uint8_t& b : random) b = uint8_t((x = x * 1103515245 + 12345) >> 16);
    const auto t = decode_high_score_file(random);
    ASSERT_TRUE(t);
    for (size_t line = 0; line < kHighScoreEntries; ++line) {
        const auto at = t->begin() + long(line * kHighScoreLine);
        EXPECT_NE(at[0], 0xFE) << line;
        for (size_t i = 0; i + 1 < kHighScoreLine; ++i)
            EXPECT_TRUE(at[long(i)] != 0x00 && at[long(i)] != 0x0D && at[long(i)] != 0xFD)
                << line << ' ' << i;
        EXPECT_EQ(at[kHighScoreLine - 1], 0x0D) << line;
    }
    EXPECT_EQ((*t)[105], 0x00);
}

TEST(HighScoreTable, ALoadedScoreWithoutAGlyphRanksByItsByte) {
    // 0x7F is above every digit and the space: an entry whose score field
    // starts with it ranks above any new score, and keeps its name.
    HighScoreTable file = builtin_high_scores();
    const size_t last = 4 * kHighScoreLine;
    file[last + kHighScoreScoreAt] = 0x7F;
    std::fill_n(file.begin() + long(last + kHighScoreScoreAt + 1), 5, ' ');
    file[last] = 0x80;
    const auto t = decode_high_score_file(masked(file));
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, file);
    EXPECT_EQ(high_score_rank(*t, score_text(0)), std::nullopt);
    EXPECT_EQ(high_score_rank(*t, score_text(999999)), 0u);
    HighScoreTable after = *t;
    insert_high_score(after, 3, score_text(3000));
    EXPECT_EQ(after[last], 'P');  // PEBBLES moves down over the odd entry
    EXPECT_EQ(high_score_rank(*t, score_text(2500)), 3u);
}

}  // namespace
}  // namespace zog
