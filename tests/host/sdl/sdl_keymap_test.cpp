#include "host/sdl/sdl_keymap.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zog {
namespace {

TEST(SdlKeymap, EveryPcKeyComesFromExactlyOneScancode) {
    for (const ScancodeKey& entry : kScancodeKeys)
        EXPECT_TRUE(key_by_name(entry.key_name)) << "no PC key " << entry.key_name;
    for (int k = 0; k < key_count(); ++k) {
        int sources = 0;
        for (const ScancodeKey& entry : kScancodeKeys)
            if (key_for_scancode(entry.scancode) == Key(k)) ++sources;
        EXPECT_EQ(sources, 1) << key_info(Key(k)).name;
    }
}

TEST(SdlKeymap, LettersAndDigitsFollowTheirPositions) {
    for (int i = 0; i < 26; ++i) {
        const std::optional<Key> key = key_for_scancode(SDL_Scancode(SDL_SCANCODE_A + i));
        ASSERT_TRUE(key);
        EXPECT_EQ(key_info(*key).name, std::string(1, char('A' + i)));
    }
    // SDL orders the digit row as the keyboard does: 1 to 9, then 0.
    for (int i = 0; i < 10; ++i) {
        const std::optional<Key> key = key_for_scancode(SDL_Scancode(SDL_SCANCODE_1 + i));
        ASSERT_TRUE(key);
        EXPECT_EQ(key_info(*key).name, std::string(1, char('0' + (i + 1) % 10)));
    }
}

// A grey key sends the same make code as its twin, behind 0xE0: the cursor
// block against the keypad, and the right-hand modifiers and keypad Enter.
TEST(SdlKeymap, GreyKeysAndTheirPlainTwins) {
    struct Twins {
        SDL_Scancode grey, plain;
    };
    constexpr Twins kTwins[] = {
        {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},     {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},   {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},
        {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7},   {SDL_SCANCODE_END, SDL_SCANCODE_KP_1},
        {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9}, {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3},
        {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0}, {SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RETURN},
        {SDL_SCANCODE_RCTRL, SDL_SCANCODE_LCTRL}, {SDL_SCANCODE_RALT, SDL_SCANCODE_LALT},
    };
    for (const Twins& t : kTwins) {
        const std::optional<Key> grey = key_for_scancode(t.grey);
        const std::optional<Key> plain = key_for_scancode(t.plain);
        ASSERT_TRUE(grey && plain) << int(t.grey);
        EXPECT_TRUE(key_info(*grey).grey) << key_info(*grey).name;
        EXPECT_FALSE(key_info(*plain).grey) << key_info(*plain).name;
        EXPECT_EQ(key_info(*grey).make, key_info(*plain).make) << key_info(*grey).name;
    }
    // Delete's twin, the keypad's full stop, is not a key the game knows.
    const std::optional<Key> del = key_for_scancode(SDL_SCANCODE_DELETE);
    ASSERT_TRUE(del);
    EXPECT_TRUE(key_info(*del).grey);
}

TEST(SdlKeymap, KeysThePcLacksGiveNothing) {
    for (SDL_Scancode s : {SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_LGUI,
                           SDL_SCANCODE_APPLICATION, SDL_SCANCODE_UNKNOWN})
        EXPECT_FALSE(key_for_scancode(s)) << int(s);
}

}  // namespace
}  // namespace zog
