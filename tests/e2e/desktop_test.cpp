/*
 * Runs the whole program headless in a scratch folder and checks what it reads and writes on disk:
 * the high score table, looked for in the home folder, the desktop's data folder or the current
 * folder, and the numbered screenshots. The tests lay out files, run the program with its options,
 * and look at the exit status, the dumps and the files left behind. Planted tables carry different
 * best lines, so the line in a dump tells which file was read. Runs within a test build on the
 * files of earlier ones, so their order counts.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "e2e/run_zog.hpp"

namespace zog::e2e {
namespace {

constexpr uint8_t kMask = 0xA7;

// A whole table file whose best and last lines are `first` and `last` (20 characters).
std::string table_file(const std::string& first, const std::string& last = "KALKI           1000") {
    // Five lines of 20 characters, each closed by a carriage return, then a zero byte and 0xFF: 5
    // * 21 + 2 = 107 bytes. The zero is added as a string of length one, because a "\0" in a
    // literal would end it there.
    std::string t = first +
                    "\rBARNEY         10000\rWILMA           5000\r"
                    "PEBBLES         2500\r" +
                    last + "\r" + std::string(1, '\0') + "\xFF";
    // The mask goes on last, so it covers the line ends and the two closing bytes too.
    for (char& c : t) c = char(uint8_t(c) ^ kMask);
    return t;
}

std::string best_line(const std::filesystem::path& dump) {
    return read_json(dump)["high_scores"][0].string().value_or("<none>");
}

// An environment variable set for the programs a test runs, and put back after.
class EnvironmentVariable {
  public:
    // The old value is copied before setenv, which may overwrite the text getenv pointed to. A
    // variable that was not set leaves old_ empty, and the destructor then removes it again.
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Kept as a pointer, so the name must outlive the object; a literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Desktop, TheTableLivesInTheHomeFolderMadeForIt) {
    const ScratchDir dir("e2e-home");
    write_file(dir / "ZOG!.HI", table_file("HERE          123456"));
    write_file(dir / "s.txt", "wait 10\ndump a.json\n");

    // Made with its parents, and the table there is the one read: the current folder's is not.
    RunResult r = run_zog(dir.path(), "--headless --home new/home --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "home"));
    // FRED stands in no file written here: the new folder holds no table yet, and the program
    // falls back on its own.
    EXPECT_EQ(best_line(dir / "a.json"), "FRED           20000");
    write_file(dir / "new" / "home" / "ZOG!.HI", table_file("HOME          654321"));
    r = run_zog(dir.path(), "--headless --home new/home --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(best_line(dir / "a.json"), "HOME          654321");

    // The launcher's form: the desktop's data folder.
    const EnvironmentVariable data("XDG_DATA_HOME", (dir / "data").string());
    std::filesystem::create_directories(dir / "data" / "zog");
    write_file(dir / "data" / "zog" / "ZOG!.HI", table_file("DESKTOP        77777"));
    r = run_zog(dir.path(), "--headless --desktop --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(best_line(dir / "a.json"), "DESKTOP        77777");

    // Without any: the current folder, as before.
    r = run_zog(dir.path(), "--headless --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // XDG_DATA_HOME is still set at this point, so this also shows that the variable does not
    // count without --desktop.
    EXPECT_EQ(best_line(dir / "a.json"), "HERE          123456");
}

TEST(Desktop, AScoreEnteredIsKeptInTheHomeFolderForTheNextRun) {
    const ScratchDir dir("e2e-home-kept");
    std::filesystem::create_directory(dir / "home");
    // A blank last score, so that the 0 of a game given up at once enters the table.
    write_file(dir / "home" / "ZOG!.HI",
               table_file("FRED           20000", "KALKI               "));
    // ESC gives the game up, SPACE leaves the game over screen, and the name goes into the table's
    // last line.
    write_file(dir / "game.txt", INTO_THE_LEVEL
               "wait 196\ntap ESC\nwait 346\ntap SPACE\nwait 296\ntype ZOE\ntap ENTER\nwait 296\n");
    RunResult r = run_zog(dir.path(), "--headless --warp 1 --home home --script game.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir / "ZOG!.HI"));
    // The whole file is compared, so the four lines above must be unchanged. The score of 0 is
    // stored as blanks.
    EXPECT_EQ(read_file(dir / "home" / "ZOG!.HI"),
              table_file("FRED           20000", "ZOE                 "));

    write_file(dir / "s.txt", "wait 10\ndump a.json\n");
    r = run_zog(dir.path(), "--headless --home home --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    // Entry 4 is the last of the five lines. The file check above shows the saving, this one the
    // reading back.
    EXPECT_EQ(read_json(dir / "a.json")["high_scores"][4].string(), "ZOE                 ");
}

TEST(Desktop, AHomeThatCannotBeAFolderIsRefusedInOneLine) {
    const ScratchDir dir("e2e-home-refused");
    write_file(dir / "file", "x");
    struct Case {
        const char* home;
        const char* message;
    };
    for (const Case& c :
         {Case{"file", "zog: --home: file: is not a folder\n"},
          Case{"file/under", "zog: --home: file/under: cannot be made (Not a directory)\n"}}) {
        // --frames 2 ends the run soon should the home be accepted after all.
        const RunResult r =
            run_zog(dir.path(), std::string("--headless --frames 2 --home ") + c.home);
        EXPECT_EQ(r.status, 2) << c.home;
        EXPECT_EQ(r.output, c.message);
    }
}

TEST(Desktop, TheScreenshotKeyWritesTheShotToTheNextFreeNumber) {
    const ScratchDir dir("e2e-screenshot");
    std::filesystem::create_directory(dir / "home");
    write_file(dir / "home" / "zog-0001.png", "someone else's");
    // The shot to a.png gives the picture to compare with. The tap and the separate press and
    // release make two screenshots; a third file would mean that a release also counts.
    write_file(dir / "s.txt", "wait 100\nshot a.png\ntap F12\npress F12\nrelease F12\n");
    RunResult r = run_zog(dir.path(), "--headless --home home --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(read_file(dir / "home" / "zog-0001.png"), "someone else's");
    EXPECT_EQ(read_file(dir / "home" / "zog-0002.png"), read_file(dir / "a.png"));
    EXPECT_EQ(read_file(dir / "home" / "zog-0003.png"), read_file(dir / "a.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "home" / "zog-0004.png"));

    // At a scale, as the window shows it: 4:3 with sharp pixels.
    r = run_zog(dir.path(), "--headless --home home --shot-scale 2 --script s.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const Picture shot = read_png(dir / "a.png");
    const Picture big = read_png(dir / "home" / "zog-0004.png");
    ASSERT_EQ(big.width, 640);
    ASSERT_EQ(big.height, 480);
    // A scale of 2 turns 320 by 200 into 640 by 480: columns double, rows stretch by 2.4. Row 7 of
    // the large picture thus comes from row 7 * 200 / 480 = 2. Steps of 7 and 3 take a sample of
    // the pixels instead of them all.
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 3)
            ASSERT_EQ(big.at(x, y), shot.at(x / 2, y * 200 / 480)) << x << "," << y;
}

}  // namespace
}  // namespace zog::e2e
