#pragma once
// The table of the five best scores: five lines of 21 bytes (a 12-character
// name, two spaces, the score right-aligned in six characters, 0x0D), then
// 0x00 and 0xFF. It is at once the text the table screen draws and, each byte
// exclusive-ored with one mask, the 107 bytes of the file.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zog {

inline constexpr size_t kHighScoreEntries = 5;
inline constexpr size_t kHighScoreLine = 21;
inline constexpr size_t kHighScoreName = 12;
inline constexpr size_t kHighScoreScoreAt = 14;
inline constexpr size_t kHighScoreDigits = 6;
inline constexpr size_t kHighScoreTableBytes = 107;
inline constexpr uint8_t high_score_mask = 0xA7;

using HighScoreTable = std::array<uint8_t, kHighScoreTableBytes>;
using ScoreText = std::array<uint8_t, kHighScoreDigits>;

HighScoreTable builtin_high_scores();

// The table in a file's bytes, or nothing when there are not 107 of them.
// Only what would lay the table's text out differently is mended: the five
// line ends and the text's end are put back, a line end, half-line step or
// end inside a line and a centring mark at a line's start become blanks. Every
// other byte stays as loaded, so it ranks and saves as it was; text drawing
// shows a byte without a glyph as a blank.
std::optional<HighScoreTable> decode_high_score_file(std::span<const uint8_t> bytes);
std::array<uint8_t, kHighScoreTableBytes> encode_high_score_file(const HighScoreTable& table);

// Six characters, leading zeros as spaces; 0 is six spaces.
ScoreText score_text(uint32_t score);
// The first entry whose score is at or below `score`, compared character by
// character; nothing when no entry qualifies.
std::optional<size_t> high_score_rank(const HighScoreTable& table, const ScoreText& score);
// Moves the entries from `rank` down one (the last is dropped) and writes the
// score into entry `rank`; its name stays as it was.
void insert_high_score(HighScoreTable& table, size_t rank, const ScoreText& score);
void set_high_score_name(HighScoreTable& table, size_t rank,
                         std::span<const uint8_t, kHighScoreName> name);
// Puts into `ours` the entries of `theirs` that `base` does not hold: what
// other games in the folder have added to the file since this one last read
// or wrote it (`base`), each ranked as a new score is.
void merge_high_scores(HighScoreTable& ours, const HighScoreTable& base,
                       const HighScoreTable& theirs);

}  // namespace zog
