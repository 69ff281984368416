// Arbitrary files as the high-score table. Decoded alone, a file of 107 bytes
// gives a table with its line ends and end mark in place and no other byte that
// would end a line, step or centre one; any other size is refused. Loaded by the game from its
// folder, a file shorter than the table leaves the built-in one, a longer one gives the table of
// its first 107 bytes; a score is then ranked and put in, and the table screen draws the table.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <span>

#include "formats/high_score_table.hpp"
#include "pc/pc.hpp"
#include "program/program.hpp"
#include "scratch_dir.hpp"
#include "shell/high_scores.hpp"

namespace {

void check_table(const zog::HighScoreTable& table) {
    if (table[105] != 0x00) std::abort();
    for (size_t i = 0; i < 105; ++i) {
        const uint8_t b = table[i];
        const size_t column = i % zog::kHighScoreLine;
        const bool line_end = column == zog::kHighScoreLine - 1;
        if (line_end != (b == 0x0D)) std::abort();
        if (b == 0x00 || b == 0xFD || (column == 0 && b == 0xFE)) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const auto table = zog::decode_high_score_file(bytes);
    if (size != zog::kHighScoreTableBytes) {
        if (table) std::abort();
    } else {
        if (!table) std::abort();
        check_table(*table);
    }

    static const zog::ScratchDir folder("high-score-fuzz");
    std::ofstream(folder / zog::kHighScoreFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const auto pc = std::make_unique<zog::Pc>(zog::PcConfig{folder.path().string(), 0});
    const auto p = std::make_unique<zog::Program>(*pc);
    zog::load_high_scores(*p);
    const zog::HighScoreTable& loaded = p->front_end.high_scores;
    const auto first = zog::decode_high_score_file(bytes.first(std::min(size, sizeof loaded)));
    if (loaded != (first ? *first : zog::builtin_high_scores())) std::abort();
    check_table(loaded);

    const zog::ScoreText score = zog::score_text(uint32_t(size * 977));
    if (const auto rank = zog::high_score_rank(loaded, score)) {
        if (*rank >= zog::kHighScoreEntries) std::abort();
        zog::insert_high_score(p->front_end.high_scores, *rank, score);
        check_table(p->front_end.high_scores);
    }
    // Nothing looks at the screen, and a held stick button ends the wait at once.
    pc->scan_out_on_demand(true);
    pc->set_stick(0, zog::Stick{true, {500, 500}, {true, false}});
    pc->bios().set_video_mode(0x13);
    zog::show_high_scores(*p);
    return 0;
}
