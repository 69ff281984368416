/*
 * Opens SdlAudio under a chosen SDL driver and checks what the Pc is left with when there is no
 * sound device, from the start or after losing it. AudioDriver is declared first in each test, so
 * the variable is set before open and put back only after the audio object is gone.
 */
#include "host/sdl/sdl_audio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/ports.hpp"
#include "pc/test_routine.hpp"
#include "program/program.hpp"
#include "sound/sequencer.hpp"

namespace zog {
namespace {

// SDL reads its audio driver from the environment when the subsystem starts.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        // Copied before setenv, which may invalidate the pointer that getenv returned.
        if (const char* was = std::getenv("SDL_AUDIODRIVER")) saved_ = was;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        // Empty means there was no value to put back.
        if (saved_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        }
    }

  private:
    std::string saved_;
};

TEST(SdlAudio, WithoutADeviceTheCardIsNotThereAndTheGameFindsNoSynthesiser) {
    const AudioDriver none("no-such-driver");
    Pc pc;
    Program p(pc);
    FmCard card(pc);
    SdlAudio audio(pc, card);
    std::string error;
    EXPECT_FALSE(audio.open(error));
    EXPECT_FALSE(error.empty());
    // Only bit 0, the one asked for, is checked.
    EXPECT_EQ(sound_init(pc, p.sound, 1) & 1, 0);
}

TEST(SdlAudio, ALostDeviceGivesTheTimerBackToTheMainClockAndTheCardLeaves) {
    const AudioDriver dummy("dummy");
    Pc pc;
    FmCard card(pc);
    SdlAudio audio(pc, card);
    std::string error;
    if (!audio.open(error)) GTEST_SKIP() << "no dummy audio driver: " << error;
    const uint32_t id = audio.device();
    audio.device_removed(id + 1);  // another device: nothing changes
    ASSERT_EQ(audio.device(), id);
    audio.device_removed(id);
    EXPECT_EQ(audio.device(), 0u);
    EXPECT_EQ(pc.in8(io::kFmIndex), 0xFF);

    // The main clock drives interrupt 8 again: a music fade's wait would end.
    int ticks = 0;
    // Writing 0x20 to port 0x20 ends the interrupt; without it the controller would hold back the
    // next tick.
    TestRoutine counter(pc, [&](Pc& on) {
        ++ticks;
        on.out8(0x20, 0x20);
    });
    pc.set_vector(8, InterruptHandler::timer_service);
    // Three of the timer's longest periods, so at least two ticks fall inside wherever the count
    // stood.
    pc.advance(65536 * 3);
    EXPECT_GE(ticks, 2);
}

}  // namespace
}  // namespace zog
