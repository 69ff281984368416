#pragma once
// The window host's sound: an SDL audio device at the chip's own rate, mono, whose callback
// runs the PIT and the FM card (AudioClock), so interrupt 8 and the chip's samples keep
// step to the sample; they reach the device through the output stage. SDL converts to the device's
// rate and format. Without a device the card is not on the ports: the game finds no synthesiser and
// runs silent.
#include <atomic>
#include <cstdint>
#include <string>

#include "host/output_stage.hpp"
#include "host/sdl/audio_clock.hpp"

namespace zog {

class Pc;
class FmCard;

class SdlAudio {
  public:
    // Samples per callback: 5.1 ms at 49,716 Hz, keeping a note's way from its interrupt
    // to the speaker well under 25 ms.
    static constexpr uint16_t kCallbackSamples = 256;

    SdlAudio(Pc& pc, FmCard& card) : pc_(pc), card_(card), clock_(pc, card) {}
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the default device, puts the card on the ports and starts playing; false
    // with `error` set, and no card on the ports.
    bool open(std::string& error);
    // The device `id` went away (unplugged, its server gone): if it is ours, the card
    // leaves the ports and the timer goes back to the main clock, so the game runs on,
    // silent, and waits on the music's fades still end.
    void device_removed(uint32_t id);
    // The open device's id, 0 when none plays.
    uint32_t device() const { return device_; }
    // 0..100: the output stage's volume, taken up by the next callback.
    void set_volume(int volume) { volume_ = volume; }
    // While held the output fades out and stays silent (the chip plays on unheard).
    void hold(bool on) { held_ = on; }

  private:
    static void fill(void* self, uint8_t* stream, int length);

    Pc& pc_;
    FmCard& card_;
    AudioClock clock_;
    // The chip's samples on their way to the device; the callback's alone.
    OutputStage stage_;
    std::atomic<int> volume_{OutputStage::kDefaultVolume};
    std::atomic<bool> held_{false};
    bool audio_started_ = false;
    uint32_t device_ = 0;
};

}  // namespace zog
