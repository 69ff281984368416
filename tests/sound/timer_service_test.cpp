#include "sound/timer_service.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "pc/bios.hpp"
#include "pc/pc.hpp"

namespace zog {
namespace {

// A client that notes when it was called, under an id of its own.
struct Client {
    std::vector<PitTime>& calls;
    TimerClient id;
    TimerClient callback() const { return id; }
};

// Joins the BIOS tick count from its two 16-bit words, low word first: 0x0005 and 0x0001 give
// 65,541.
uint32_t system_ticks(Pc& pc) {
    return uint32_t(pc.bios().read16(Bios::kTimerTicks) | pc.bios().read16(Bios::kTimerTicks + 2)
                                                              << 16);
}

// The service on a fresh PC, running its interrupt with the test's clients.
struct Service final : InterruptRoutines, TimerClients {
    static constexpr uint8_t kFirstClient = 16;
    Pc pc;
    TimerService timer;
    std::array<std::vector<PitTime>, 4> calls;
    size_t clients = 0;
    // Runs after a client's call has been noted.
    std::function<void(Pc&, TimerClient)> after_call;

    Service() {
        pc.attach_routines(this);
        timer_install(pc, timer);
    }
    Client client() { return Client{calls.at(clients), TimerClient(kFirstClient + clients++)}; }
    void run(Pc& on, InterruptHandler h) override {
        if (h == InterruptHandler::timer_service) timer_interrupt(on, timer, *this);
    }
    void call(Pc& on, TimerClient id) override {
        calls.at(size_t(id) - kFirstClient).push_back(on.now());
        if (after_call) after_call(on, id);
    }
};

TEST(TimerService, ShortPeriodRunsThePitFastAndTheSystemClockOnAtItsRate) {
    Service s;
    Client fast = s.client();
    timer_add(s.pc, s.timer, fast.callback(), 6211);
    // Installing leaves the PIT alone; the shorter period reaches it at the next interrupt.
    EXPECT_EQ(s.pc.pit().divisor(), 65536u);
    s.pc.advance(65536);
    EXPECT_EQ(s.pc.pit().divisor(), 6211u);

    const uint32_t ticks_before = system_ticks(s.pc);
    fast.calls.clear();
    // 65,526,050 counts make 10,550 intervals of 6211 but 999.85 of 65,536, hence about 1000
    // system ticks.
    s.pc.advance(6211 * 10550);
    EXPECT_EQ(fast.calls.size(), 10550u);  // on every interrupt
    // The system handler once every 65,536 counts: about every 10.55 interrupts.
    EXPECT_NEAR(system_ticks(s.pc) - ticks_before, 1000.0, 1.0);
    for (size_t i = 1; i < fast.calls.size(); ++i)
        ASSERT_EQ(fast.calls[i] - fast.calls[i - 1], 6211u);
}

TEST(TimerService, LongPeriodBesideAShortOneCarriesItsRemainder) {
    Service s;
    Client fast = s.client(), slow = s.client();
    timer_add(s.pc, s.timer, fast.callback(), 1421);
    s.pc.advance(65536);  // the PIT now runs at 1421
    fast.calls.clear();
    timer_add(s.pc, s.timer, slow.callback(), 119275);
    EXPECT_EQ(s.timer.pit_period, 1421u);

    s.pc.advance(1421 * 84 * 100);
    EXPECT_EQ(s.pc.pit().divisor(), 1421u);
    ASSERT_GE(slow.calls.size(), 2u);
    // 119,275 / 1421 = 83.94: the first call on the 84th interrupt, then 83 or 84 apart,
    // so that the average rate is exact.
    EXPECT_EQ(slow.calls[0], fast.calls[83]);
    // 84 interrupts are 119,364 counts, 89 more than the period. The excess adds up until, after
    // some 15 such gaps, one of 83 interrupts (117,943) makes up for it.
    for (size_t i = 1; i < slow.calls.size(); ++i) {
        const PitTime gap = slow.calls[i] - slow.calls[i - 1];
        EXPECT_TRUE(gap == 83 * 1421u || gap == 84 * 1421u) << gap;
    }
    const double average =
        double(slow.calls.back() - slow.calls.front()) / double(slow.calls.size() - 1);
    // Both ends fall on interrupts, so the average may be off by one PIT period shared among the
    // gaps, about 14 counts here. A remainder dropped at each call would give 119,364 and fail.
    EXPECT_NEAR(average, 119275.0, 1421.0 / double(slow.calls.size() - 1));
}

TEST(TimerService, NewPeriodReachesThePitAtTheNextInterruptWithoutShorteningTheCountdown) {
    Service s;
    Client c = s.client();
    const uint16_t h = timer_add(s.pc, s.timer, c.callback(), 6211);
    s.pc.advance(65536 + 6211 * 3);  // running at 6211, just after an interrupt
    c.calls.clear();
    timer_set_period(s.pc, s.timer, h, 1421);
    // One old interval and five new ones make six calls; a countdown cut short at once would give
    // nine.
    s.pc.advance(6211 + 1421 * 5);
    ASSERT_EQ(c.calls.size(), 6u);
    // The interval in progress runs out at the old rate, then the PIT runs at the new one.
    EXPECT_EQ(c.calls[1] - c.calls[0], 1421u);
    EXPECT_EQ(s.pc.pit().divisor(), 1421u);
}

TEST(TimerService, RemovingTheOnlyFastCallbackSetsThePitBackToTheSystemRate) {
    Service s;
    Client c = s.client();
    const uint16_t h = timer_add(s.pc, s.timer, c.callback(), 1421);
    s.pc.advance(65536 + 1421);
    ASSERT_EQ(s.pc.pit().divisor(), 1421u);
    timer_remove(s.pc, s.timer, h);
    // The wanted period changes at once, while the PIT gets its new divisor at the next interrupt.
    EXPECT_EQ(s.timer.pit_period, 65536u);
    s.pc.advance(1421);
    EXPECT_EQ(s.pc.pit().divisor(), 65536u);
    // A 16-bit divisor of 0 means 65,536 to the PIT.
    EXPECT_EQ(s.timer.programmed_divisor, 0);
}

TEST(TimerService, LastSlotMovesIntoARemovedOneAndItsHandleKeepsWorking) {
    Service s;
    Client a = s.client(), b = s.client(), c = s.client();
    const uint16_t ha = timer_add(s.pc, s.timer, a.callback(), 6211);
    const uint16_t hb = timer_add(s.pc, s.timer, b.callback(), 4000);
    const uint16_t hc = timer_add(s.pc, s.timer, c.callback(), 3000);
    EXPECT_EQ(std::vector<uint16_t>({ha, hb, hc}), std::vector<uint16_t>({1, 2, 3}));
    timer_remove(s.pc, s.timer, ha);
    EXPECT_EQ(s.timer.last_slot, 2);
    EXPECT_EQ(s.timer.handle_slot[hc], 1);
    EXPECT_EQ(s.timer.slots[1].client, c.callback());

    timer_set_period(s.pc, s.timer, hc, 2500);
    EXPECT_EQ(s.timer.slots[1].period, 2500u);
    EXPECT_EQ(s.timer.pit_period, 2500u);
    timer_remove(s.pc, s.timer, hc);
    EXPECT_EQ(s.timer.last_slot, 1);
    EXPECT_EQ(s.timer.pit_period, 4000u);
    // A new client gets the lowest free handle at or below its slot.
    EXPECT_EQ(timer_add(s.pc, s.timer, a.callback(), 5000), 1);
}

TEST(TimerService, CallbackMayRemoveItselfFromInsideTheInterrupt) {
    Service s;
    Client r = s.client();
    const uint16_t handle = timer_add(s.pc, s.timer, r.callback(), 1000);
    s.after_call = [&](Pc& pc, TimerClient) {
        if (r.calls.size() == 3) timer_remove(pc, s.timer, handle);
    };
    s.pc.advance(65536 + 1000 * 10);
    EXPECT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(s.timer.last_slot, 0);
    EXPECT_EQ(s.pc.pit().divisor(), 65536u);
}

TEST(TimerService, UninstallGivesTheVectorAndTheRateBack) {
    Service s;
    Client c = s.client();
    timer_add(s.pc, s.timer, c.callback(), 1421);
    s.pc.advance(65536 + 1421);
    timer_uninstall(s.pc, s.timer);
    EXPECT_EQ(s.pc.vector(8), InterruptHandler::system_timer);
    EXPECT_EQ(s.pc.pit().divisor(), 65536u);
    const uint32_t before = system_ticks(s.pc);
    s.pc.advance(kPitHz);
    EXPECT_EQ(system_ticks(s.pc) - before, 18u);
    timer_uninstall(s.pc, s.timer);  // a second time does nothing
    EXPECT_FALSE(s.timer.installed);
}

TEST(TimerService, LimitsAndUnknownHandlesChangeNothing) {
    Service s;
    const InterruptHandler installed = s.pc.vector(8);
    timer_install(s.pc, s.timer);
    EXPECT_EQ(s.pc.vector(8), installed);

    Client c = s.client();
    for (int i = 1; i < kTimerSlots; ++i)
        ASSERT_NE(timer_add(s.pc, s.timer, c.callback(), 9000), kNoTimerHandle);
    EXPECT_EQ(timer_add(s.pc, s.timer, c.callback(), 100), kNoTimerHandle);
    EXPECT_EQ(s.timer.pit_period, 9000u);
    for (uint16_t bad : {uint16_t(0), uint16_t(16), kNoTimerHandle}) {
        timer_remove(s.pc, s.timer, bad);
        timer_set_period(s.pc, s.timer, bad, 100);
    }
    EXPECT_EQ(s.timer.last_slot, kTimerSlots - 1);
    EXPECT_EQ(s.timer.pit_period, 9000u);
    timer_remove(s.pc, s.timer, 5);
    timer_remove(s.pc, s.timer, 5);  // removed already
    EXPECT_EQ(s.timer.last_slot, kTimerSlots - 2);
}

}  // namespace
}  // namespace zog
