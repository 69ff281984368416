/*
 * Checks the emulated PC through its ports, clock, BIOS and DOS calls. Time moves when a test
 * calls advance() or polls, and interrupts that fall due reach small recording routines installed
 * on vectors 8 and 9. Some tests hand the timer to an audio device's clock, after which its
 * interrupts are run by run_pit_interrupt() and the main clock no longer moves the count. The DOS
 * file tests work in a scratch directory.
 */
#include "pc/pc.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "pc/pc_exceptions.hpp"
#include "pc/ports.hpp"
#include "pc/test_routine.hpp"
#include "scratch_dir.hpp"

namespace zog {
namespace {

// Counts the interrupts it takes on vector 8.
struct Counter {
    // Must stay declared before routine: members are initialised in declaration order, and routine
    // is built from pc.
    Pc& pc;
    int calls = 0;
    bool acknowledge = true;
    // The lambda holds this, so a Counter has to stay where it was built.
    TestRoutine routine{pc, [this](Pc& on) {
                            ++calls;
                            // Sends the end of interrupt to the interrupt controller; without it
                            // IRQ 0 stays in service and further timer interrupts are held back.
                            if (acknowledge) on.out8(0x20, 0x20);
                        }};
    explicit Counter(Pc& p) : pc(p) { pc.set_vector(8, InterruptHandler::timer_service); }
};

void program_pit(Pc& pc, uint16_t divisor) {
    pc.out8(0x43, 0x36);
    // The control word announces the low byte first and then the high one, so these two writes
    // cannot change places.
    pc.out8(0x40, uint8_t(divisor));
    pc.out8(0x40, uint8_t(divisor >> 8));
}

TEST(PcTimer, DivisorSetsTheInterruptRateAndZeroMeans65536) {
    struct Case {
        uint16_t divisor;
        int expected_per_second;
    };
    // The expected counts are whole periods in one second of a clock of about 1193182 Hz: 1193182
    // / 6211 is 192.1, and a divisor of 0 gives 1193182 / 65536, about 18.2.
    for (Case c : {Case{6211, 192}, Case{1421, 839}, Case{0, 18}}) {
        Pc pc;
        Counter counter(pc);
        program_pit(pc, c.divisor);
        pc.advance(kPitHz);
        EXPECT_EQ(counter.calls, c.expected_per_second) << "divisor " << c.divisor;
    }
}

TEST(PcTimer, InterruptsWaitWhileDisabledAndUntilEndOfInterrupt) {
    Pc pc;
    Counter counter(pc);
    program_pit(pc, 1000);
    pc.cli();
    // Five periods of 1000 end in this time, but the controller can hold just one request.
    pc.advance(5500);
    EXPECT_EQ(counter.calls, 0);
    pc.sti();  // the one pending request is taken now; the others were lost
    EXPECT_EQ(counter.calls, 1);

    counter.acknowledge = false;
    pc.advance(3000);
    EXPECT_EQ(counter.calls, 2);  // no end of interrupt: IRQ 0 stays in service
    pc.out8(0x20, 0x20);
    // After the end of interrupt sent by hand one more gets through. The handler still sends none
    // itself, so a second cannot follow.
    pc.advance(1000);
    EXPECT_EQ(counter.calls, 3);
}

// Notes the bytes it reads on vector 9.
struct Recorder {
    Pc& pc;
    std::vector<uint8_t> bytes;
    TestRoutine routine{pc, [this](Pc& on) {
                            // Reading port 0x60 takes the scan code; the end of interrupt after it
                            // lets the next byte interrupt.
                            bytes.push_back(on.in8(0x60));
                            on.out8(0x20, 0x20);
                        }};
    explicit Recorder(Pc& p) : pc(p) { pc.set_vector(9, InterruptHandler::game_keyboard); }
};

TEST(PcPorts, ATimerHandlerOnTheAudioClockReachesOnlyTheTimerControllerAndCard) {
    Pc pc;
    pc.drive_timer_from_device(0);
    std::vector<uint8_t> reads;
    TestRoutine routine(pc, [&](Pc& on) {
        // This write must not land: the main program's mask of 0x0F, set before the interrupt
        // runs, is still there afterwards.
        vga::set_map_mask(on, 0x05);
        for (uint16_t port :
             {io::kGamePort, io::kKeyboardStatus, vga::kInputStatus1, uint16_t(0x300)})
            reads.push_back(on.in8(port));
        // The timer controller is within the handler's reach, so this divisor does take effect.
        program_pit(on, 1000);
        on.out8(io::kPicCommand, io::kEndOfInterrupt);
    });
    pc.set_vector(8, InterruptHandler::timer_service);
    vga::set_map_mask(pc, 0x0F);
    const PitTime now = pc.now();
    pc.run_pit_interrupt();
    EXPECT_EQ(pc.vga().sequencer(vga::kSeqMapMask), 0x0F);
    EXPECT_EQ(reads, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(pc.pit().divisor(), 1000u);
    EXPECT_EQ(pc.now(), now);  // the handler's port reads take no main-clock time
    // The main program reads the same ports as the devices answer them.
    EXPECT_EQ(pc.in8(io::kKeyboardStatus), 0x1C);
    EXPECT_EQ(pc.in8(0x300), 0xFF);
}

uint16_t read_pit_count(Pc& pc) {
    pc.out8(io::kPitControl, 0x00);  // latch channel 0
    // Read in a statement of its own because the low byte has to come first, and the operands of |
    // have no fixed order of evaluation.
    const uint8_t low = pc.in8(io::kPitChannel0);
    return uint16_t(low | pc.in8(io::kPitChannel0) << 8);
}

TEST(PcClock, WhileTheDeviceDrivesTheTimerTheMainProgramSeesItAtTheDevicesTime) {
    Pc pc;
    program_pit(pc, 1000);
    pc.advance(100);
    pc.drive_timer_from_device(0);
    const uint16_t before = read_pit_count(pc);
    const PitTime now = pc.now();
    pc.advance(300);
    EXPECT_EQ(read_pit_count(pc), before);  // the main clock moved, the device's did not
    pc.run_pit_interrupt();
    EXPECT_EQ(read_pit_count(pc), 0);  // the device is at the interrupt
    // More than the 300 counts have passed, since port accesses by the main program take time on
    // its own clock.
    EXPECT_GT(pc.now(), now + 300);
}

TEST(PcKeyboard, KeysArriveAsSet1ScanCodesThroughInterrupt9) {
    Pc pc;
    Recorder rec(pc);
    pc.key(*key_by_name("UP"), true);
    pc.key(*key_by_name("UP"), false);
    pc.key(*key_by_name("KP8"), true);
    pc.key(*key_by_name("RCTRL"), true);
    pc.advance(1);
    // A release is the press code with the top bit set: 0x48 becomes 0xC8. The grey arrow and the
    // right Ctrl carry the prefix 0xE0, which is all that tells UP from keypad 8.
    EXPECT_EQ(rec.bytes, (std::vector<uint8_t>{0xE0, 0x48, 0xE0, 0xC8, 0x48, 0xE0, 0x1D}));
}

TEST(PcKeyboard, SystemHandlerTypesCharactersIntoTheBiosBuffer) {
    Pc pc;
    for (const char* name : {"H", "LSHIFT", "I", "5", "BACKSPACE", "ENTER", "SPACE"}) {
        pc.key(*key_by_name(name), true);
        if (std::string(name) != "LSHIFT") pc.key(*key_by_name(name), false);
    }
    pc.key(*key_by_name("LSHIFT"), false);
    pc.key(*key_by_name("UP"), true);  // no character
    pc.advance(1);
    std::string typed;
    while (pc.bios().key_available()) typed += char(pc.bios().read_key() & 0xFF);
    EXPECT_EQ(typed, "hI5\b\r ");
    // Emptying the buffer is setting its head to its tail.
    pc.key(*key_by_name("A"), true);
    pc.advance(1);
    EXPECT_TRUE(pc.bios().key_available());
    pc.bios().write16(Bios::kBufferHead, pc.bios().read16(Bios::kBufferTail));
    EXPECT_FALSE(pc.bios().key_available());
}

TEST(PcTime, PollingLetsTimePassAndTimeOfDayCountsFromTheStart) {
    // The start is 12:59:58 in seconds since midnight, so three seconds later both the seconds and
    // the minutes have carried, to 13:00:01.
    Pc pc(PcConfig{".", 12 * 3600 + 59 * 60 + 58});
    const PitTime before = pc.now();
    pc.idle_poll();
    EXPECT_GT(pc.now(), before);
    pc.advance(kPitHz * 3);
    DosTime t = pc.dos().time_of_day();
    EXPECT_EQ(t.hours, 13);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(t.seconds, 1);
}

TEST(PcTime, RetraceCountsFramesAndShutdownIsRaisedOnceWithInterruptsOn) {
    Pc pc;
    pc.advance(uint32_t(frame_start(70)));
    EXPECT_EQ(pc.frame(), 70u);
    pc.request_shutdown();
    pc.cli();
    // The request stays pending while interrupts are off and is raised by the first advance after
    // sti(). It is raised once, so the program can go on running to shut itself down.
    EXPECT_NO_THROW(pc.advance(10));  // not inside a disabled section
    pc.sti();
    EXPECT_THROW(pc.advance(10), ShutdownRequested);
    EXPECT_NO_THROW(pc.advance(10));  // the program's own shutdown may wait
}

class DosFiles : public ::testing::Test {
  protected:
    // Has to come before dir, which is a reference into it.
    ScratchDir scratch{"dos"};
    const std::filesystem::path& dir = scratch.path();
};

TEST_F(DosFiles, CreateWriteReadAndErrors) {
    Pc pc(PcConfig{dir.string(), 0});
    Dos& dos = pc.dos();
    EXPECT_EQ(dos.open("ZOG!.HI", 0).error, DosError::file_not_found);
    DosResult h = dos.create("ZOG!.HI");
    ASSERT_TRUE(h.ok());
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(dos.write(h.value, data, 3).value, 3);
    EXPECT_TRUE(dos.close(h.value).ok());
    // A closed handle is no longer valid, so a second close reports an error.
    EXPECT_EQ(dos.close(h.value).error, DosError::invalid_handle);

    h = dos.open("ZOG!.HI", 0);
    ASSERT_TRUE(h.ok());
    uint8_t back[8] = {};
    // A read that asks for more than the file holds returns the bytes there are, here 3 of 8.
    EXPECT_EQ(dos.read(h.value, back, 8).value, 3);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(dos.read(uint16_t(h.value + 1), back, 8).error, DosError::invalid_handle);
    dos.close(h.value);
}

TEST_F(DosFiles, OnlyPlainNamesInTheCurrentDirectory) {
    Pc pc(PcConfig{dir.string(), 0});
    // Besides paths and drive letters, the list has a name longer than eight characters, an
    // extension longer than three, an empty name, a lone dot, a space and a second dot.
    for (const char* bad : {"../ZOG!.HI", "/etc/passwd", "A\\B.TXT", "C:X.HI", "TOOLONGNAME.HI",
                            "X.LONG", "", ".", "A B.HI", "A.B.C"}) {
        EXPECT_EQ(pc.dos().create(bad).error, DosError::path_not_found) << bad;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    EXPECT_TRUE(Dos::valid_name("ZOG!.HI"));
}

TEST(DosExit, TerminateEndsTheProcess) {
    Pc pc;
    // Termination is a C++ exception, so it unwinds the caller's stack and does not return to it.
    EXPECT_THROW(pc.dos().terminate(0), ProcessExit);
}

}  // namespace
}  // namespace zog
