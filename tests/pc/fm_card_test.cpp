#include "pc/fm_card.hpp"

#include <gtest/gtest.h>

#include <array>

#include "pc/pc.hpp"

namespace zog {
namespace {

void write(FmCard& card, uint8_t reg, uint8_t value, PitTime now) {
    card.out8(0x388, reg, now);
    card.out8(0x389, value, now);
}

// Timer 1 preset to overflow on its first tick, then started at `now`.
void start_timer_1(FmCard& card, PitTime now) {
    write(card, 0x04, 0x60, now);
    write(card, 0x04, 0x80, now);
    write(card, 0x02, 0xFF, now);
    write(card, 0x04, 0x21, now);
}

TEST(FmCard, OnThePcClockTheChipRunsUpToEachAccess) {
    Pc pc;
    FmCard card(pc);
    start_timer_1(card, 1000);
    EXPECT_EQ(card.in8(0x388, 1000), 0x06);
    EXPECT_EQ(card.in8(0x388, 1000 + 200), 0xC6);
    EXPECT_EQ(card.in8(0x389, 1200), 0xFF);
}

struct CountingSink : SampleSink {
    uint64_t count = 0;
    void samples(const int16_t*, size_t n) override { count += n; }
};

TEST(FmCard, TheSinkGetsEverySampleOfTheRun) {
    Pc pc;
    FmCard card(pc);
    CountingSink sink;
    card.record_to(&sink);
    write(card, 0x20, 0x01, 5000);
    card.catch_up(kPitHz * 2);
    EXPECT_EQ(sink.count, 2u * Opl2::kSampleRate);
    EXPECT_EQ(FmCard::samples_before(kPitHz), Opl2::kSampleRate);
    EXPECT_EQ(FmCard::samples_before(1), 1u);
    EXPECT_EQ(FmCard::samples_before(0), 0u);
}

TEST(FmCard, OnADeviceClockStatusReadsRunTheChipAheadAndTheDeviceGetsThoseSamplesFirst) {
    Pc pc;
    FmCard card(pc);
    EXPECT_EQ(card.start_device_clock(0), 0u);
    start_timer_1(card, 100);
    // No sample has been rendered for the device, but 200 counts of PC time have passed for
    // the program that started the timer.
    EXPECT_EQ(card.in8(0x388, 300), 0xC6);
    std::array<int16_t, 16> out{};
    card.render(out.data(), out.size());
    // However long a program polls, the chip never runs ahead by more than its lead.
    write(card, 0x04, 0x80, 400);
    EXPECT_EQ(card.in8(0x388, 400 + 100 * kPitHz), 0xC6);
    std::array<int16_t, FmCard::kLeadSamples + 100> lots{};
    card.render(lots.data(), lots.size());
}

}  // namespace
}  // namespace zog
