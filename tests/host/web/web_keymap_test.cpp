#include "host/web/web_keymap.hpp"

#include <gtest/gtest.h>

#include <string>

#include "host/sdl/sdl_keymap.hpp"

namespace zog {
namespace {

// The page and the window give the player the same keyboard: every PC key
// comes from exactly one browser code, as from exactly one SDL scancode.
TEST(WebKeymap, EveryPcKeyComesFromExactlyOneCode) {
    ASSERT_EQ(kCodeKeys.size(), kScancodeKeys.size());
    for (const CodeKey& entry : kCodeKeys)
        EXPECT_TRUE(key_by_name(entry.key_name)) << "no PC key " << entry.key_name;
    for (int k = 0; k < key_count(); ++k) {
        int sources = 0;
        for (const CodeKey& entry : kCodeKeys)
            if (key_for_code(entry.code) == Key(k)) ++sources;
        EXPECT_EQ(sources, 1) << key_info(Key(k)).name;
    }
}

TEST(WebKeymap, CodesNameKeyPositions) {
    struct Case {
        const char* code;
        const char* key;
    };
    constexpr Case kCases[] = {
        {"KeyA", "A"},
        {"KeyZ", "Z"},
        {"Digit0", "0"},
        {"Digit9", "9"},
        {"Escape", "ESC"},
        {"F1", "F1"},
        {"F10", "F10"},
        {"ArrowUp", "UP"},
        {"ControlRight", "RCTRL"},
        {"Numpad8", "KP8"},
        {"NumpadEnter", "KPENTER"},
        {"Space", "SPACE"},
    };
    for (const Case& c : kCases) {
        const std::optional<Key> key = key_for_code(c.code);
        ASSERT_TRUE(key) << c.code;
        EXPECT_EQ(key_info(*key).name, c.key) << c.code;
    }
    // Keys the PC lacks, and what a browser sends for a key it cannot place.
    for (const char* code : {"F11", "F12", "MetaLeft", "ContextMenu", "Unidentified", ""})
        EXPECT_FALSE(key_for_code(code)) << code;
}

}  // namespace
}  // namespace zog
