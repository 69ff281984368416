/*
 * Builds, loads, saves, ranks and merges the best scores, working directly on the table's text
 * bytes. A new score passes through score_text, high_score_rank and insert_high_score in that
 * order, and set_high_score_name then fills in the name at the same rank. Merging sends each entry
 * it adds through the same steps.
 */
#include "formats/high_score_table.hpp"

#include <algorithm>
#include <string_view>

namespace zog {

namespace {

constexpr uint8_t kLineEnd = 0x0D, kTextEnd = 0x00, kListEnd = 0xFF;
// 5 x 21 = 105, so the two closing bytes are 105 and 106.
constexpr size_t kEndAt = kHighScoreEntries * kHighScoreLine;

void put(HighScoreTable& t, size_t at, std::string_view s) {
    std::copy(s.begin(), s.end(), t.begin() + long(at));
}

constexpr uint8_t kCentre = 0xFE, kHalfLine = 0xFD;

// A byte that would end a line or the text where the table has none.
bool breaks_line(uint8_t b) {
    return b == kLineEnd || b == kHalfLine || b == kTextEnd;
}

}  // namespace

HighScoreTable builtin_high_scores() {
    HighScoreTable t{};
    // Each string is exactly 20 characters, which leaves the line's last byte for 0x0D.
    constexpr std::array<std::string_view, kHighScoreEntries> kLines = {
        "FRED           20000", "BARNEY         10000", "WILMA           5000",
        "PEBBLES         2500", "KALKI           1000"};
    for (size_t i = 0; i < kHighScoreEntries; ++i) {
        put(t, i * kHighScoreLine, kLines[i]);
        t[i * kHighScoreLine + kHighScoreLine - 1] = kLineEnd;
    }
    t[kEndAt] = kTextEnd;
    t[kEndAt + 1] = kListEnd;
    return t;
}

std::optional<HighScoreTable> decode_high_score_file(std::span<const uint8_t> bytes) {
    if (bytes.size() != kHighScoreTableBytes) return std::nullopt;
    HighScoreTable t{};
    // The same mask works both ways: 0x0D is stored as 0xAA and comes back as 0x0D.
    for (size_t i = 0; i < t.size(); ++i) t[i] = uint8_t(bytes[i] ^ high_score_mask);
    for (size_t line = 0; line < kHighScoreEntries; ++line) {
        const auto at = t.begin() + long(line * kHighScoreLine);
        std::replace_if(at, at + long(kHighScoreLine - 1), breaks_line, uint8_t(' '));
        if (*at == kCentre) *at = ' ';
        at[kHighScoreLine - 1] = kLineEnd;
    }
    t[kEndAt] = kTextEnd;
    return t;
}

std::array<uint8_t, kHighScoreTableBytes> encode_high_score_file(const HighScoreTable& table) {
    std::array<uint8_t, kHighScoreTableBytes> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(table[i] ^ high_score_mask);
    return out;
}

ScoreText score_text(uint32_t score) {
    ScoreText s{};
    // Filled from the right, so only the lowest six decimal digits are kept.
    for (size_t i = kHighScoreDigits; i-- > 0; score /= 10) s[i] = uint8_t('0' + score % 10);
    // Stops at the first other digit, so inner zeros stay: 1050 becomes two spaces and "1050".
    for (size_t i = 0; i < kHighScoreDigits && s[i] == '0'; ++i) s[i] = ' ';
    return s;
}

std::optional<size_t> high_score_rank(const HighScoreTable& table, const ScoreText& score) {
    for (size_t p = 0; p < kHighScoreEntries; ++p) {
        const auto field = table.begin() + long(p * kHighScoreLine + kHighScoreScoreAt);
        // A space sorts below the digits, so for right-aligned scores byte order is numeric order.
        // An equal score is not less, so it takes the older entry's place and pushes that one
        // down.
        if (!std::lexicographical_compare(score.begin(), score.end(), field,
                                          field + long(kHighScoreDigits)))
            return p;
    }
    return std::nullopt;
}

void insert_high_score(HighScoreTable& table, size_t rank, const ScoreText& score) {
    // Runs from the bottom up so that no entry is overwritten before it is copied: rank 2 copies 3
    // to 4, then 2 to 3, and rank 4 copies nothing. The line ends stay where they are.
    for (size_t k = kHighScoreEntries - 1; k-- > rank;)
        std::copy_n(table.begin() + long(k * kHighScoreLine), kHighScoreLine - 1,
                    table.begin() + long((k + 1) * kHighScoreLine));
    std::copy(score.begin(), score.end(),
              table.begin() + long(rank * kHighScoreLine + kHighScoreScoreAt));
}

void set_high_score_name(HighScoreTable& table, size_t rank,
                         std::span<const uint8_t, kHighScoreName> name) {
    std::copy(name.begin(), name.end(), table.begin() + long(rank * kHighScoreLine));
}

void merge_high_scores(HighScoreTable& ours, const HighScoreTable& base,
                       const HighScoreTable& theirs) {
    auto line = [](const HighScoreTable& t, size_t i) {
        return t.begin() + long(i * kHighScoreLine);
    };
    // Each line of `base` can account for one line of `theirs` only, so if `theirs` holds a line
    // twice and `base` once, the second counts as new.
    std::array<bool, kHighScoreEntries> matched{};
    for (size_t i = 0; i < kHighScoreEntries; ++i) {
        bool known = false;
        for (size_t j = 0; j < kHighScoreEntries && !known; ++j) {
            known = !matched[j] &&
                    std::equal(line(theirs, i), line(theirs, i) + long(kHighScoreLine - 1),
                               line(base, j));
            if (known) matched[j] = true;
        }
        if (known) continue;
        ScoreText score{};
        std::copy_n(line(theirs, i) + long(kHighScoreScoreAt), kHighScoreDigits, score.begin());
        // `ours` already includes entries added in earlier passes, so the rank must be found
        // afresh each time.
        const auto rank = high_score_rank(ours, score);
        if (!rank) continue;
        insert_high_score(ours, *rank, score);
        // insert_high_score leaves the old name in this line, so the name must be written after
        // it.
        std::array<uint8_t, kHighScoreName> name{};
        std::copy_n(line(theirs, i), kHighScoreName, name.begin());
        set_high_score_name(ours, *rank, name);
    }
}

}  // namespace zog
