// Arbitrary files as the high-score table: a file of 107 bytes loads as a
// table whose every character the font draws, with its line ends and end
// mark in place; any other size is refused.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/high_score_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto table = zog::decode_high_score_file(std::span<const uint8_t>(data, size));
    if (size != zog::kHighScoreTableBytes) {
        if (table) std::abort();
        return 0;
    }
    if (!table || (*table)[105] != 0x00 || (*table)[106] != 0xFF) std::abort();
    for (size_t i = 0; i < 105; ++i) {
        const uint8_t b = (*table)[i];
        const bool line_end = i % zog::kHighScoreLine == zog::kHighScoreLine - 1;
        if (line_end != (b == 0x0D)) std::abort();
        if (!line_end && !((b >= 0x20 && b <= 0x5E) || b == 0x8E || b == 0x99 || b == 0x9A))
            std::abort();
    }
    const auto rank = zog::high_score_rank(*table, zog::score_text(size * 977));
    if (rank && *rank >= zog::kHighScoreEntries) std::abort();
    return 0;
}
