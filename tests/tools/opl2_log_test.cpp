/*
 * Text logs of OPL2 register writes (W, in hex) and sample counts to render (S, in decimal) are
 * parsed into events and then replayed on a chip. The tests check which lines the parser takes,
 * how it reports the first bad one, and that a replay gives the same samples as driving a second
 * chip by hand.
 */
#include "oplrender/opl2_log.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zog {
namespace {

Opl2LogParse parse(const std::string& text) {
    std::istringstream in(text);
    return parse_opl2_log(in);
}

TEST(Opl2Log, ReadsWritesRendersCommentsAndBlankLines) {
    // Covers lower-case and one-digit hex, a carriage return, and a last line without newline. S 0
    // still counts as an event, which makes six, and the total is 100 + 0 + 23.
    auto p = parse(
        "# a note on channel 0\n"
        "W 20 01\n"
        "W b0 3\t# key on\r\n"
        "\n"
        "S 100\n"
        "   \n"
        "S 0\n"
        "W A0 44\n"
        "S 23");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.log.events.size(), 6u);
    EXPECT_EQ(p.log.events[1].kind, Opl2LogEvent::Kind::kWrite);
    EXPECT_EQ(p.log.events[1].reg, 0xB0);
    EXPECT_EQ(p.log.events[1].value, 0x03);
    EXPECT_EQ(p.log.events[2].kind, Opl2LogEvent::Kind::kRender);
    EXPECT_EQ(p.log.events[2].samples, 100u);
    EXPECT_EQ(p.log.total_samples, 123u);
}

TEST(Opl2Log, RejectsAnyOtherLineNamingIt) {
    for (const char* bad :
         {"X 20 01", "W 20", "W 20 01 02", "W 100 01", "W 20 1G", "W -1 01", "S", "S -5", "S 1.5",
          "S 12 13", "S 0x10", "S 99999999999", "w 20 01", "W20 01", "S +4"}) {
        SCOPED_TRACE(bad);
        auto p = parse(std::string("W 01 20\nS 10\n") + bad + "\nS 10\n");
        EXPECT_FALSE(p.ok());
        EXPECT_EQ(p.error_line, 3u);
        EXPECT_EQ(p.error.rfind("line 3: ", 0), 0u) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos);
    }
}

TEST(Opl2Log, PlaysExactlyWhatTheChipRendersInTheSameOrder) {
    auto p = parse("W 23 01\nW 63 F0\nW A0 44\nW B0 32\nS 5000\nW B0 12\nS 7000\nS 1\n");
    ASSERT_TRUE(p.ok());
    Opl2 played;
    std::vector<int16_t> got;
    play_opl2_log(p.log, played,
                  [&got](const int16_t* s, size_t n) { got.insert(got.end(), s, s + n); });

    Opl2 direct;
    std::vector<int16_t> expected(12001);
    direct.write(0x23, 0x01);
    direct.write(0x63, 0xF0);
    direct.write(0xA0, 0x44);
    direct.write(0xB0, 0x32);
    direct.generate(expected.data(), 5000);
    direct.write(0xB0, 0x12);
    // One call covers the log's 7000 and 1, so splitting a render must not change the samples.
    direct.generate(expected.data() + 5000, 7001);
    EXPECT_EQ(got.size(), p.log.total_samples);
    EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace zog
