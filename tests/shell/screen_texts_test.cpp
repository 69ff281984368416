/*
 * Checks that the texts of both languages can be drawn and that switching language changes what it
 * should. `expect_drawable` walks a text byte by byte against the font and the line width, and
 * serves both the fixed screen texts and the English level titles. The other tests run on a
 * `TestMachine`: one follows the code buffer through language changes, the other goes through the
 * level order of both modes and compares titles.
 */
#include "shell/screen_texts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "display/text.hpp"
#include "formats/level_set.hpp"
#include "program_fixture.hpp"
#include "shell/game_screens.hpp"

namespace zog {
namespace {

// The lines of a text, each as drawn: at most 20 characters, every one the font's.
void expect_drawable(std::string_view text, const std::string& what) {
    size_t length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = uint8_t(text[i]);
        if (b == kTextNewLine || b == kTextHalfLine) {
            length = 0;
            continue;
        }
        // A centring mark takes no room, but only at the start of a line; further on it is checked
        // as a glyph like the rest.
        if (b == kTextCentre && length == 0) continue;
        EXPECT_NE(glyph_sprite(b), kNoGlyph) << what << " at " << i;
        // Counts before comparing, so the 20th character passes and the 21st fails.
        EXPECT_LE(++length, 20u) << what << " at " << i;
    }
}

TEST(ScreenTexts, EveryTextOfBothLanguagesIsTheFontsAndFitsItsLines) {
    for (const Language l : {Language::cs, Language::en}) {
        const ScreenTexts& t = screen_texts(l);
        const std::string name(language_name(l));
        for (std::string_view text :
             {t.menu, t.game_over, t.settings, t.high_score_heading, t.name_entry, t.level_line,
              t.code_heading, t.code_when_empty, t.name_when_empty, t.first_code})
            expect_drawable(text, name + ": " + std::string(text));
        // Spans give the three lists one common type, so that a single loop can take them whatever
        // their lengths.
        for (const auto& names : {std::span<const std::string_view>(t.difficulty_names),
                                  std::span<const std::string_view>(t.player_mode_names),
                                  std::span<const std::string_view>(t.device_names)})
            for (std::string_view n : names) expect_drawable(n, name + ": " + std::string(n));
        EXPECT_LE(t.code_when_empty.size(), kCodeLength);
        EXPECT_LE(t.name_when_empty.size(), 12u);
    }
    // The game's own texts stay as they were.
    EXPECT_EQ(screen_texts(Language::cs).menu.substr(0, 16), " F1: ZACIT HRU \r");
    EXPECT_EQ(screen_texts(Language::cs).name_when_empty, "INCOGNITUS");
}

TEST(ScreenTexts, ChangingTheLanguageNamesTheCodeNotYetTypedInIt) {
    TestMachine m;
    Program& p = m.p();
    // Reads the buffer afresh at each call. It is 20 characters padded with blanks: "NIC" and 17
    // of them, or "NONE" and 16.
    auto code = [&] { return std::string(p.game.code_buffer.begin(), p.game.code_buffer.end()); };
    EXPECT_EQ(code(), "NIC" + std::string(17, ' '));
    set_language(p, Language::en);
    EXPECT_EQ(p.front_end.language, Language::en);
    EXPECT_EQ(code(), "NONE" + std::string(16, ' '));
    set_language(p, Language::cs);
    EXPECT_EQ(code(), "NIC" + std::string(17, ' '));
    // A code typed stays.
    std::fill(p.game.code_buffer.begin(), p.game.code_buffer.end(), ' ');
    // One letter is enough to make the buffer differ from the language's word for no code, so the
    // switch must leave it alone.
    p.game.code_buffer[0] = 'K';
    set_language(p, Language::en);
    EXPECT_EQ(code(), "K" + std::string(19, ' '));
}

TEST(ScreenTexts, EveryLevelHasItsOwnEnglishTitle) {
    TestMachine m;
    Program& p = m.p();
    const LevelSet set(p.content.level_set);
    std::set<std::string> seen;
    for (int mode = 0; mode < 2; ++mode)
        for (uint16_t i = 0; i < set.order_length(mode); ++i) {
            const auto title = set.title(set.level_record(set.level_ref(mode, i)).title());
            // Set directly, without `set_language`, because `level_title` is asked anew after each
            // change.
            p.front_end.language = Language::cs;
            EXPECT_TRUE(std::ranges::equal(level_title(p, title), title));
            p.front_end.language = Language::en;
            const auto english = level_title(p, title);
            const std::string text(english.begin(), english.end());
            EXPECT_FALSE(std::ranges::equal(english, title)) << text;
            // Must stop the test here, as `back()` on an empty title is undefined.
            ASSERT_FALSE(english.empty());
            EXPECT_EQ(english.back(), kTextEnd) << text;
            // The end mark is cut off first, since `expect_drawable` has no case for it.
            expect_drawable(std::string_view(text).substr(0, text.size() - 1), text);
            // Only mode 1 is collected, so a title may occur in both modes; within mode 1 a
            // repeated title would make the set smaller than the level order.
            if (mode == 1) seen.insert(text);
        }
    EXPECT_EQ(seen.size(), size_t(set.order_length(1)));
}

}  // namespace
}  // namespace zog
