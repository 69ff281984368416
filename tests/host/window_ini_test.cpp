/*
 * Checks the window settings file from text to disk and back. Parsing and formatting are tried
 * first on plain strings, where a refusal gives a bare reason. Loading then wraps that reason in
 * one warning line with the path in front and "; ignored" behind, and saving writes a state over
 * whatever the file held. The file is shared with a [keys] section, which parsing lets through and
 * saving must carry over untouched.
 */
#include "host/window_ini.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_dir.hpp"

namespace zog {
namespace {

// Has a comment before the section, a negative x, a key without spaces round its sign, and no
// volume.
constexpr const char* kGood =
    "# zog's window\n[window]\nx = -40\ny=80\nwidth = 1280\nheight = 960\nfullscreen = yes\n";

TEST(WindowIni, ReadsWhatItWritesAndCommentsAndSpacesAnywhere) {
    std::string error;
    const auto read = parse_window_ini(kGood, error);
    ASSERT_TRUE(read) << error;
    // The final {} is the volume left unset, which is distinct from a volume of 0.
    EXPECT_EQ(*read, (WindowState{-40, 80, 1280, 960, true, {}}));
    const WindowState state{12, 34, 640, 480, false, {}};
    EXPECT_EQ(parse_window_ini(format_window_ini(state), error), state) << error;
    // The volume when there is one; a file without it (written before it) still reads.
    for (int volume : {0, 37, 100}) {
        // 0 and 100 are the ends of the allowed range, and 0 must come back as a set value, not as
        // a missing one.
        const WindowState with{12, 34, 640, 480, false, volume};
        EXPECT_EQ(parse_window_ini(format_window_ini(with), error), with) << error;
    }
    // Covers CRLF line ends, a blank line, a ; comment, a tab before the sign, keys in another
    // order and a last line without a line end.
    EXPECT_EQ(parse_window_ini("\r\n; theirs\r\n[window]\r\n  width\t= 320\r\nheight=240\r\n"
                               "fullscreen=no\r\nx=0\r\ny=0",
                               error),
              (WindowState{0, 0, 320, 240, false, {}}))
        << error;
}

TEST(WindowIni, AnyFileNotWhollyOursIsRefusedWithItsReason) {
    const std::string rest = "y = 0\nwidth = 640\nheight = 480\nfullscreen = no\n";
    struct Case {
        std::string text;
        const char* reason;
    };
    // A fault tied to a line gives that line's number; a missing key has none, and the first one
    // missing is named, so a file with x alone gives "no y". The NUL case needs its explicit
    // length of 15 (9 for the section line, 5 for "x = 1", 1 for the NUL), since a plain literal
    // would end at the NUL. In the last case 9 + 4096 bytes pass the limit, and that is reported
    // rather than the missing keys.
    for (const Case& c : {
             Case{"", "no [window] section"},
             Case{"# only a comment\n", "no [window] section"},
             Case{"x = 1\n[window]\n", "line 1: not in a [window] section"},
             Case{"[Desktop Entry]\nName=zog\n", "line 1: unknown section [Desktop Entry]"},
             Case{"[window]\nx = 1\n" + rest + "[window]\n", "line 7: [window] twice"},
             Case{"[window]\nx = 1\n" + rest + "[other]\n", "line 7: unknown section [other]"},
             Case{"[keys]\n[window]\nx = 1\n" + rest + "[keys]\n", "line 8: [keys] twice"},
             Case{"[window]\nx 1\n", "line 2: no key = value"},
             Case{"[window]\nzoom = 2\n", "line 2: unknown key zoom"},
             Case{"[window]\nx = 1\nx = 2\n", "line 3: x twice"},
             Case{"[window]\nx = 1\n", "no y"},
             Case{"[window]\nx = 1\ny = 0\nwidth = 640\nheight = 480\n", "no fullscreen"},
             Case{"[window]\nx = 1e3\n", "line 2: x must be -100000..100000"},
             Case{"[window]\nx = \n", "line 2: x must be -100000..100000"},
             Case{"[window]\nx = --1\n", "line 2: x must be -100000..100000"},
             Case{"[window]\nx = 100001\n", "line 2: x must be -100000..100000"},
             Case{"[window]\nx = 99999999999999999999\n", "line 2: x must be -100000..100000"},
             Case{"[window]\nwidth = 319\n", "line 2: width must be 320..16384"},
             Case{"[window]\nheight = -480\n", "line 2: height must be 240..16384"},
             Case{"[window]\nfullscreen = 1\n", "line 2: fullscreen must be yes or no"},
             Case{"[window]\nvolume = 101\n", "line 2: volume must be 0..100"},
             Case{"[window]\nvolume = -1\n", "line 2: volume must be 0..100"},
             Case{"[window]\nvolume = 5\nvolume = 5\n", "line 3: volume twice"},
             Case{std::string("[window]\nx = 1\0\n", 15), "not text"},
             Case{"[window]\nx = \xC3\xA9\n", "not text"},
             Case{"[window]\n" + std::string(kWindowIniMaxBytes, '#'), "longer than 4096 bytes"},
         }) {
        std::string error;
        EXPECT_FALSE(parse_window_ini(c.text, error)) << c.text;
        EXPECT_EQ(error, c.reason) << c.text;
    }
}

TEST(WindowIni, LoadWarnsInOneLineOfABadFileAndSaysNothingOfAMissingOne) {
    const ScratchDir dir("window-ini");
    const std::string path = (dir / "window.ini").string();
    std::string warning;
    // A missing file is the normal first run, so there is no state and the warning stays empty.
    EXPECT_FALSE(load_window_ini(path, warning));
    EXPECT_EQ(warning, "");

    std::ofstream(path) << "[window]\nwidth = huge\n";
    EXPECT_FALSE(load_window_ini(path, warning));
    EXPECT_EQ(warning, path + ": line 2: width must be 320..16384; ignored");

    std::filesystem::remove(path);
    // A folder under the file's name must be told apart from a missing file, so it does warn.
    std::filesystem::create_directory(path);
    EXPECT_FALSE(load_window_ini(path, warning));
    EXPECT_EQ(warning, path + ": not a file; ignored");
    std::filesystem::remove(path);

    // One byte over the limit; with blank lines alone, the length is the reason given, not the
    // missing section.
    std::ofstream(path) << std::string(kWindowIniMaxBytes + 1, '\n');
    EXPECT_FALSE(load_window_ini(path, warning));
    EXPECT_EQ(warning, path + ": longer than 4096 bytes; ignored");
}

TEST(WindowIni, SaveReplacesTheFileWholeAndLeavesNothingBeside) {
    const ScratchDir dir("window-ini-save");
    const std::string path = (dir / "window.ini").string();
    // The old text would not parse, which must not stop a save from replacing it.
    std::ofstream(path) << "[window]\nold and bad\n";
    std::string error;
    const WindowState state{-100, 50, 960, 720, true, 55};
    ASSERT_TRUE(save_window_ini(path, state, error)) << error;
    std::string warning;
    EXPECT_EQ(load_window_ini(path, warning), state);
    EXPECT_EQ(warning, "");
    // The count shows that no helper file is left in the folder after the save.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename(), "window.ini");
        ++files;
    }
    EXPECT_EQ(files, 1);

    // A folder that is not there: refused, and nothing made.
    const std::string nowhere = (dir / "missing" / "window.ini").string();
    EXPECT_FALSE(save_window_ini(nowhere, state, error));
    EXPECT_NE(error.find(nowhere + ": cannot be written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(WindowIni, TheKeysSectionIsLeftToTheKeyMapAndKeptOnSave) {
    const ScratchDir dir("window-ini-keys");
    const std::string path = (dir / "window.ini").string();
    std::string warning;
    // Keys alone, written by a player before the first run: no place, and no warning.
    std::ofstream(path) << "[keys]\nup = I\n";
    // No state comes back, yet this is no fault: a file with just [keys] is accepted silently,
    // unlike an empty text, which is refused for lacking [window].
    EXPECT_FALSE(load_window_ini(path, warning));
    EXPECT_EQ(warning, "");

    const WindowState state{10, 20, 640, 480, false, {}};
    std::string error;
    ASSERT_TRUE(save_window_ini(path, state, error)) << error;
    EXPECT_EQ(load_window_ini(path, warning), state);
    EXPECT_EQ(warning, "");
    std::string text;
    ASSERT_TRUE(read_window_ini(path, error).has_value());
    text = *read_window_ini(path, error);
    // The window section is written first, then one blank line, then the player's [keys] text as
    // it stood.
    EXPECT_EQ(text, format_window_ini(state) + "\n[keys]\nup = I\n");
    // And again, unchanged.
    ASSERT_TRUE(save_window_ini(path, state, error)) << error;
    // A second save must not add another blank line or a second copy of the keys.
    EXPECT_EQ(*read_window_ini(path, error), text);
}

}  // namespace
}  // namespace zog
