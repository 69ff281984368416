#include "programs/board/board_name.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(BoardName, TakesWhatNameEntryTakesAndRefusesTheRest) {
    struct Case {
        std::string typed;
        const char* name;  // nullptr: refused
    };
    const Case cases[] = {
        {"ZOG", "ZOG"},
        {"pilot 7", "PILOT 7"},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {"A", "A"},
        {"", nullptr},
        {"ABCDEFGHIJKLM", nullptr},
        {"   ", nullptr},
        {"O'NEIL", nullptr},
        {"ZOG\n", nullptr},
        {"ZO\bG", nullptr},
        {"ZOG\r", nullptr},
        {std::string("ZO\0G", 4), nullptr},
        {"\xc3\x89LAN", nullptr},
        {"'; DROP TABLE", nullptr},
        {"<script>", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto name = board_name(c.typed, error);
        if (c.name) {
            ASSERT_TRUE(name) << c.typed;
            EXPECT_EQ(*name, c.name);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_FALSE(name) << c.typed;
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace zog
