#include "host/language_choice.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "host/window_ini.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

std::string text_of(const std::string& path) {
    std::string error;
    return read_window_ini(path, error).value_or("<none>");
}

std::string language_of(const CommandLine& c) {
    std::string language;
    for (const GameOption& o : c.game)
        if (o.name == "--language") language += o.value;
    return language;
}

TEST(LanguageChoice, TheCommandLinesLanguageIsKeptAndTakenUpNextTime) {
    const ScratchDir dir("language");
    // In a folder not yet made, as on a first run.
    const std::string path = (dir / "config" / "window.ini").string();
    std::string warning;
    CommandLine given;
    given.game.push_back({"--language", "en"});
    choose_language(given, path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(text_of(path), "[game]\nlanguage = en\n");

    CommandLine next;
    choose_language(next, path, warning);
    EXPECT_EQ(language_of(next), "en");

    // The window's place and the keys stay as they are, and so does the file's form.
    std::string error;
    ASSERT_TRUE(save_window_ini(path, WindowState{1, 2, 640, 480, false, {}}, error)) << error;
    std::ofstream(path, std::ios::app) << "\n[keys]\nup = I\n";
    const std::string kept = text_of(path);
    CommandLine czech;
    czech.game.push_back({"--language", "cs"});
    choose_language(czech, path, warning);
    choose_language(czech, path, warning);
    std::string expected = kept;
    expected.replace(expected.find("language = en"), 13, "language = cs");
    // [game] moves to the end, once.
    const std::string game = "\n[game]\nlanguage = cs\n";
    expected.erase(expected.find(game), game.size());
    expected += game;
    EXPECT_EQ(text_of(path), expected);
    std::string ignored;
    EXPECT_TRUE(load_window_ini(path, ignored));
}

TEST(LanguageChoice, AKeptValueThatIsNoLanguageIsNamedAndLeftOut) {
    const ScratchDir dir("language-bad");
    const std::string path = (dir / "window.ini").string();
    std::ofstream(path) << "[game]\nlanguage = de\n";
    std::string warning;
    CommandLine c;
    choose_language(c, path, warning);
    EXPECT_EQ(language_of(c), "");
    EXPECT_EQ(warning, path + ": [game] language = de: not cs or en; left out");
    // A refused option is the game's to name; nothing is kept.
    CommandLine wrong;
    wrong.game.push_back({"--language", "fr"});
    warning.clear();
    choose_language(wrong, path, warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(text_of(path), "[game]\nlanguage = de\n");
}

}  // namespace
}  // namespace zog
