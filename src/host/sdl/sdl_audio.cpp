/*
 * Ties the sound device's life to the PC's timer and FM ports: opening hands both to the callback,
 * and removal or destruction takes them back. The callback renders through the clock, then shapes
 * the samples in place; volume and hold reach it as atomics.
 */
#include "host/sdl/sdl_audio.hpp"

#include <SDL2/SDL.h>

#include "pc/fm_card.hpp"
#include "pc/opl2.hpp"
#include "pc/pc.hpp"

namespace zog {

SdlAudio::~SdlAudio() {
    device_removed(device_);
    if (audio_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::device_removed(uint32_t id) {
    // Id 0 means no device, so a second removal, or destruction after one, does nothing here.
    if (device_ == 0 || id != device_) return;
    // Closing waits for a callback that runs.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    clock_.stop();
    pc_.attach_fm(nullptr);
}

bool SdlAudio::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before the device is tried, so the destructor quits the subsystem even when opening
    // fails.
    audio_started_ = true;
    SDL_AudioSpec want{};
    want.freq = int(Opl2::kSampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kCallbackSamples;
    want.callback = &SdlAudio::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // SDL opens a device paused: the card and clock are ready before the first callback can run.
    pc_.attach_fm(&card_);
    clock_.start();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::fill(void* self, uint8_t* stream, int length) {
    auto& audio = *static_cast<SdlAudio*>(self);
    // The device was opened for 16-bit mono samples exactly; SDL's buffer is aligned.
    auto* samples = reinterpret_cast<int16_t*>(stream);
    // `length` is in bytes: 512 make 256 samples.
    const size_t n = size_t(length) / sizeof(int16_t);
    audio.clock_.render(samples, n);
    if (const int volume = audio.volume_.load(); volume != audio.stage_.volume())
        audio.stage_.set_volume(volume);
    audio.stage_.hold(audio.held_.load());
    audio.stage_.process(samples, n);
}

}  // namespace zog
