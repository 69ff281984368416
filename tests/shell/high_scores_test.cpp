/*
 * Drives `save_high_scores` and `load_high_scores` on real files and compares the bytes on disk
 * with the table in memory. Each test builds an `InFolder`, puts a table into its program or bytes
 * into its folder, then saves or loads and looks at both sides. The cases cover a round trip,
 * damaged files, saves that can't finish, two programs sharing a folder and links planted at the
 * file names. Nothing is shared between tests, as every folder is a scratch one.
 */
#include "shell/high_scores.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "pc/pc.hpp"
#include "program/program.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

namespace fs = std::filesystem;

// A PC whose DOS directory is a fresh folder of the test's own.
struct InFolder {
    explicit InFolder(const std::string& name) : scratch("high-scores-" + name) {}
    ScratchDir scratch;
    // Refers into `scratch`, and `pc` and `p` are built from it in turn, so these four members
    // must keep this order.
    const fs::path& dir = scratch.path();
    Pc pc{PcConfig{dir.string(), 0}};
    Program p{pc};

    fs::path file() const { return dir / kHighScoreFile; }
    void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
    // A file that is missing or can't be opened reads as an empty string, not as an error.
    std::string read() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

std::string as_file(const HighScoreTable& t) {
    const auto bytes = encode_high_score_file(t);
    return {bytes.begin(), bytes.end()};
}

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Enters a score the way a finished game would: rank, insert, then name the row at that rank. The
// score must be high enough for the table, since the rank is used unchecked, and `who` must fit in
// `kHighScoreName` bytes; blanks fill the rest.
void enter_into(HighScoreTable& t, uint32_t score, const char* who) {
    const ScoreText text = score_text(score);
    const size_t rank = *high_score_rank(t, text);
    insert_high_score(t, rank, text);
    std::array<uint8_t, kHighScoreName> name{};
    name.fill(' ');
    std::copy_n(who, std::strlen(who), name.begin());
    set_high_score_name(t, rank, name);
}

HighScoreTable changed_table() {
    HighScoreTable t = builtin_high_scores();
    insert_high_score(t, 0, score_text(424242));
    // 0x99 lies outside ASCII, so the round trip also shows that a byte above 0x7F survives.
    const std::array<uint8_t, 12> name = {'J', 0x99, 'R', 'G', ' ', ' ',
                                          ' ', ' ',  ' ', ' ', ' ', ' '};
    set_high_score_name(t, 0, name);
    return t;
}

TEST(HighScoreFile, ASavedTableIs107BytesAndLoadsBack) {
    InFolder f("round_trip");
    f.p.front_end.high_scores = changed_table();
    save_high_scores(f.p);
    EXPECT_EQ(fs::file_size(f.file()), 107u);
    EXPECT_FALSE(fs::exists(f.dir / kHighScoreTempFile));

    // Loading in a second folder with its own program proves that the table came from the file and
    // not from memory.
    InFolder g("round_trip_load");
    fs::copy_file(f.file(), g.file());
    load_high_scores(g.p);
    EXPECT_EQ(g.p.front_end.high_scores, changed_table());
}

TEST(HighScoreFile, BadFilesLoadHarmlesslyOrLeaveTheBuiltInTable) {
    std::string random(107, ' ');
    // Fixed arithmetic gives the same bytes on every run: i = 0 makes 403, kept as 0x93, and i = 1
    // makes 3410, kept as 0x52.
    for (size_t i = 0; i < random.size(); ++i) random[i] = char((i * 97 + 13) * 31);
    std::string good(107, ' ');
    const auto bytes = encode_high_score_file(changed_table());
    std::copy(bytes.begin(), bytes.end(), good.begin());
    struct Case {
        const char* name;
        std::optional<std::string> file;  // nothing: a directory in its place
        bool builtin;
    } cases[] = {
        {"empty", "", true},
        {"short", good.substr(0, 100), true},
        {"long", good + "more bytes", false},  // its first 107 bytes are the table
        {"random", random, false},
        {"directory", std::nullopt, true},
    };
    for (const Case& c : cases) {
        InFolder f(std::string("bad_") + c.name);
        if (c.file)
            f.write(*c.file);
        else
            fs::create_directory(f.file());
        load_high_scores(f.p);
        const HighScoreTable& t = f.p.front_end.high_scores;
        if (c.builtin) {
            EXPECT_EQ(t, builtin_high_scores()) << c.name;
        }
        // These bytes must hold whatever the file said. The random file has 0xEA at 105, for one,
        // and that must not survive the load.
        EXPECT_EQ(t[105], 0x00) << c.name;
        for (size_t line = 0; line < kHighScoreEntries; ++line)
            EXPECT_EQ(t[line * kHighScoreLine + kHighScoreLine - 1], 0x0D) << c.name;
    }
    // The loop checked only the fixed bytes of the long file; here its whole table must match.
    InFolder longer("bad_long_again");
    longer.write(good + "more bytes");
    load_high_scores(longer.p);
    EXPECT_EQ(longer.p.front_end.high_scores, changed_table());

    InFolder missing("bad_missing");
    load_high_scores(missing.p);
    EXPECT_EQ(missing.p.front_end.high_scores, builtin_high_scores());
}

TEST(HighScoreFile, ASaveThatCannotBeWrittenKeepsTheOldFile) {
    InFolder f("save_fails");
    const std::string old = "an old table stays as it was";
    f.write(old);
    fs::create_directory(f.dir / kHighScoreTempFile);  // the new file cannot be made
    f.p.front_end.high_scores = changed_table();
    save_high_scores(f.p);
    EXPECT_EQ(f.read(), old);
    // The failed save must not cost the player the table in memory either.
    EXPECT_EQ(f.p.front_end.high_scores, changed_table());

    // With the table's name taken by a folder, nothing is left behind.
    InFolder g("save_over_folder");
    // A plain file can't be renamed over a folder, so this save fails at its last step, after the
    // new file could be made.
    fs::create_directory(g.file());
    save_high_scores(g.p);
    EXPECT_TRUE(fs::is_directory(g.file()));
    EXPECT_FALSE(fs::exists(g.dir / kHighScoreTempFile));
}

// Two games in one folder, each entering a score into the table it loaded:
// the later save keeps the earlier one's entry, in its place.
TEST(HighScoreFile, ASaveKeepsWhatAnotherGameEnteredSinceTheTableWasLoaded) {
    InFolder a("merge");
    Pc other_pc{PcConfig{a.dir.string(), 0}};
    Program b{other_pc};
    // Both load before either saves, so neither has the other's entry in memory and only the file
    // can bring it over.
    load_high_scores(a.p);
    load_high_scores(b);
    auto enter = [](Program& p, uint32_t score, const char* who) {
        enter_into(p.front_end.high_scores, score, who);
        save_high_scores(p);
    };
    enter(b, 3000, "BEE");
    enter(a.p, 15000, "AYE");
    // By now BEE is both in this program's memory and in the file, yet the expected table has it
    // once.
    enter(b, 4000, "BEE AGAIN");

    HighScoreTable expected = builtin_high_scores();
    enter_into(expected, 15000, "AYE");
    enter_into(expected, 3000, "BEE");
    enter_into(expected, 4000, "BEE AGAIN");
    EXPECT_EQ(a.read(), as_file(expected));
    // The save also takes the merged table back into the program, so AYE shows up in `b` without
    // another load.
    EXPECT_EQ(b.front_end.high_scores, expected);
}

// Whatever stands at the new file's name or the table's, the save writes
// only into the folder: a link is replaced, never written through.
TEST(HighScoreFile, PlantedLinksChangeNothingOutsideTheFolder) {
    const ScratchDir outside("high-scores-outside");
    const fs::path target = outside / "precious.txt";
    for (const char* planted : {kHighScoreTempFile, kHighScoreFile}) {
        // This compares pointers, not text, which works because `planted` is a copy of one of
        // these same two constants.
        InFolder f(std::string("links-") + (planted == kHighScoreFile ? "table" : "new"));
        std::ofstream(target, std::ios::binary) << "keep me";
        fs::create_symlink(target, f.dir / planted);
        load_high_scores(f.p);
        EXPECT_EQ(f.p.front_end.high_scores, builtin_high_scores()) << planted;
        f.p.front_end.high_scores = changed_table();
        save_high_scores(f.p);
        EXPECT_EQ(bytes_of(target), "keep me") << planted;
        // `symlink_status` looks at the name itself; a plain check would follow a link left in
        // place and pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.file()))) << planted;
        EXPECT_EQ(f.read(), as_file(changed_table())) << planted;
        EXPECT_FALSE(fs::exists(fs::symlink_status(f.dir / kHighScoreTempFile))) << planted;
    }
}

}  // namespace
}  // namespace zog
