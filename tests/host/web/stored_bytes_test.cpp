#include "host/web/stored_bytes.hpp"

#include <gtest/gtest.h>

namespace zog {
namespace {

TEST(StoredBytes, EveryByteValueComesBack) {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += char(b);
    const std::string text = to_stored(bytes);
    EXPECT_EQ(text.size(), 512u);
    EXPECT_EQ(text.substr(0, 6), "000102");
    EXPECT_EQ(text.substr(506), "fdfeff");
    EXPECT_EQ(from_stored(text), bytes);
    EXPECT_EQ(from_stored("A7ff"), std::string("\xA7\xFF"));
    EXPECT_EQ(from_stored(""), std::string());
}

// A damaged entry gives no file at all, rather than bytes made up from it.
TEST(StoredBytes, ADamagedEntryGivesNothing) {
    for (const char* text : {"a", "a7f", "zz", "a7 f", "0x12", "a7\xC3\xA9"})
        EXPECT_FALSE(from_stored(text)) << text;
}

}  // namespace
}  // namespace zog
