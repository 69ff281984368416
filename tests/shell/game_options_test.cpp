/*
 * Feeds option names and values as text to `read_game_option` and checks both the message it
 * returns and the field it sets in a `GameStart`. An empty message means that the option was
 * taken. Accepted values go one after another into a single `GameStart`, where a later one
 * replaces an earlier one; refused values each get a fresh one.
 */
#include "shell/game_options.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(GameOptions, ReadLevelPlayersAndDifficultyInBothForms) {
    GameStart s;
    EXPECT_EQ(read_game_option("--warp", "3", s), "");
    EXPECT_EQ(read_game_option("--players", "2", s), "");
    EXPECT_EQ(read_game_option("--difficulty", "hard", s), "");
    EXPECT_EQ(*s.warp, 3);
    EXPECT_EQ(*s.players, 2);
    EXPECT_EQ(*s.difficulty, 2);
    EXPECT_EQ(read_game_option("--language", "en", s), "");
    EXPECT_EQ(*s.language, Language::en);
    EXPECT_EQ(read_game_option("--language", "cs", s), "");
    EXPECT_EQ(*s.language, Language::cs);
    EXPECT_EQ(read_game_option("--warp", "81", s), "");
    EXPECT_EQ(*s.warp, 81);
    // The first entry is spelled as a pair because the element type of the list is deduced from
    // it; the bare braces after it give no type.
    for (const auto& [text, value] : {std::pair{"easy", 0}, {"medium", 1}, {"0", 0}, {"2", 2}}) {
        EXPECT_EQ(read_game_option("--difficulty", text, s), "");
        EXPECT_EQ(*s.difficulty, value);
    }

    struct Case {
        const char* name;
        const char* value;
        const char* message;
    };
    // The numbers sit just outside each range, such as 0 and 82 for levels 1..81, and "Hard" and
    // "EN" show that case matters.
    for (const Case& k :
         {Case{"--warp", "0", "--warp must be a level number, 1..81"},
          Case{"--warp", "82", "--warp must be a level number, 1..81"},
          Case{"--warp", "99999999", "--warp must be a level number, 1..81"},
          Case{"--warp", "-3", "--warp must be a level number, 1..81"},
          Case{"--players", "3", "--players must be 1 or 2"},
          Case{"--players", "0", "--players must be 1 or 2"},
          Case{"--difficulty", "3", "--difficulty must be easy, medium, hard or 0..2"},
          Case{"--difficulty", "Hard", "--difficulty must be easy, medium, hard or 0..2"},
          Case{"--language", "de", "--language must be cs or en"},
          Case{"--language", "EN", "--language must be cs or en"}}) {
        GameStart before;
        EXPECT_EQ(read_game_option(k.name, k.value, before), k.message) << k.name << " " << k.value;
        // Only the level is looked at: the `--warp` rows prove that a refused number isn't stored,
        // the others that their option leaves the level alone.
        EXPECT_FALSE(before.warp);
    }
}

}  // namespace
}  // namespace zog
