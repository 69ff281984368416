/*
 * Checks how scene scripts and credits are compiled into the bytes that the game reads. Valid
 * scenes are read back through SceneScripts, so compiler and reader are tested against each other,
 * while credits are compared with a page written out by hand. The fault tests expect an empty
 * result and compare the start of the first diagnostic.
 */
#include "scene_compiler.hpp"

#include <gtest/gtest.h>

#include <string>

#include "formats/scene_script.hpp"

namespace zog::scenec {
namespace {

// The scene under test is always title.scene; the other three are the smallest valid scripts, one
// figure with one step, so that they add no faults of their own.
std::vector<SceneSource> four(const std::string& first) {
    return {{"title.scene", first},
            {"parade.scene", "figure 0 0\nshow 1\n"},
            {"finale.scene", "figure 0 0\nshow 1\n"},
            {"opening.scene", "figure 0 0\nshow 1\n"}};
}

TEST(SceneCompiler, WritesTheListsAndScriptsTheGameReads) {
    tools::Diagnostics d("test");
    const auto block = compile_scenes(
        four("figure 321 60 speed 2 clip_logo_width\nrepeat 3\nshow 214 -16 0\nend\nhide\n"), d);
    ASSERT_FALSE(d.has_errors());
    const SceneScripts s(block);
    std::array<uint16_t, kMaxActors> refs{};
    ASSERT_EQ(s.actors(SceneId::title, refs), 1u);
    Actor a = start_actor(s, refs[0]);
    EXPECT_EQ(a.px, 321);
    EXPECT_EQ(a.speed, 2);
    EXPECT_EQ(a.handler, ActorHandler::clip_logo_width);
    // The steps start 8 bytes into the record. A repeat is its count negated in one word, here -3;
    // a show takes four bytes, the sprite word and then the offsets, so the word for end follows
    // at 14.
    EXPECT_EQ(s.word(refs[0] + 8u), uint16_t(-3));
    EXPECT_EQ(s.word(refs[0] + 10u), 214);
    EXPECT_EQ(s.byte(refs[0] + 12u), -16);
    EXPECT_EQ(s.word(refs[0] + 14u), kLoopEnd);
    EXPECT_EQ(s.word(refs[0] + 16u), uint16_t(kHiddenSprite));
    // The source has no second end: the compiler closes the script itself with the same word,
    // after the four bytes of the hide step.
    EXPECT_EQ(s.word(refs[0] + 20u), kLoopEnd);
    // This call reuses refs, so it has to stay below the last read of the title's refs[0].
    EXPECT_EQ(s.actors(SceneId::game_opening, refs), 1u);
}

TEST(SceneCompiler, FaultsAreNamedByFileAndLine) {
    struct Case {
        std::string source, message;
    } cases[] = {
        {"show 3\n", "title.scene:1: error: a step before the first figure"},
        {"figure 0 0\nshow 700\n", "title.scene:2: error: a sprite must be a number from 0 to 663"},
        {"figure 0 0\nrepeat 2\nrepeat 2\n", "title.scene:3: error: repeats do not nest"},
        {"figure 0 0\nshow 1\nend\n", "title.scene:3: error: end without a repeat"},
        {"figure 0 0\nrepeat 2\nshow 1\n", "title.scene:2: error: this repeat has no end"},
        {"figure 0 0 wobble\nshow 1\n", "title.scene:1: error: unknown word 'wobble'"},
        {"figure 0 0\nshow 1 200 0\n",
         "title.scene:2: error: DX must be a number from -128 to 127"},
        {"figure 0 0\njump\n", "title.scene:2: error: unknown command 'jump'"},
        {"figure 400 0\nshow 1\n", "title.scene:1: error: X must be a number from -32 to 351"},
        {"figure 0 0\n", "title.scene:1: error: a figure needs at least one step"},
    };
    for (const Case& c : cases) {
        tools::Diagnostics d("test");
        EXPECT_TRUE(compile_scenes(four(c.source), d).empty());
        ASSERT_FALSE(d.all().empty()) << c.source;
        // Only the start is compared, so a message may go on after the expected text, and later
        // diagnostics are not looked at.
        EXPECT_EQ(d.all()[0].text().substr(0, c.message.size()), c.message) << c.source;
    }
}

TEST(SceneCompiler, CreditsAreCentredPagesInAList) {
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += "ROLE\nBY\nJÖRG\n\n";
    tools::Diagnostics d("test");
    const auto list = compile_credits({"credits.txt", eight}, d);
    ASSERT_FALSE(d.has_errors());
    // 0xFE opens each line, 0x0D separates lines and 0x00 ends the page. The Ö, two bytes in
    // UTF-8, becomes the single byte 0x99.
    const std::vector<uint8_t> page = {0xFE, 'R',  'O',  'L', 'E',  0x0D, 0xFE, 'B',
                                       'Y',  0x0D, 0xFE, 'J', 0x99, 'R',  'G',  0x00};
    EXPECT_TRUE(std::equal(page.begin(), page.end(), list.begin()));
    // Eight pages of 16 bytes and the closing 0xFF make 129, so the blank line at the end starts
    // no ninth page.
    EXPECT_EQ(list.size(), page.size() * 8 + 1);
    EXPECT_EQ(list.back(), 0xFF);

    struct Case {
        std::string source, message;
    } cases[] = {
        {"A\n", "credits.txt: error: the credits have eight pages, these 1"},
        {eight + "lower\n", "credits.txt:33: error: a character the font cannot draw"},
        {eight + "ABCDEFGHIJKLMNOPQRSTU\n", "credits.txt:33: error: a line holds at most 20"},
    };
    for (const Case& c : cases) {
        tools::Diagnostics e("test");
        EXPECT_TRUE(compile_credits({"credits.txt", c.source}, e).empty());
        ASSERT_FALSE(e.all().empty()) << c.source;
        EXPECT_EQ(e.all()[0].text().substr(0, c.message.size()), c.message) << c.source;
    }
}

}  // namespace
}  // namespace zog::scenec
