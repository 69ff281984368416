#pragma once
// The music and effect sequencer: ADLX blocks played in place on the FM driver's voices.
// One song loops on the music channel (12) from voice 0 up; up to four effects play on the
// effect channels (8..11), each borrowing its voices from voice 8 down and giving them
// back, with the music's instrument, note and volume, when it ends. sequencer_tick runs
// in the timer interrupt at the rate the music's tempo sets.
//
// The six operations for the rest of the program run on the main thread; while they change
// the records that the timer callbacks read, interrupts are off.
#include <array>
#include <cstdint>
#include <span>

namespace zog {

class Pc;
struct Sound;

inline constexpr uint16_t kFirstEffectChannel = 8;
inline constexpr uint16_t kLastEffectChannel = 11;
inline constexpr uint16_t kMusicChannel = 12;
inline constexpr uint32_t kFadePeriod = 119275;  // PIT counts, about 100 ms
// The shortest tick a tempo event sets, in PIT counts: 1000 ticks a second, above
// any music's rate. A shorter one (0 among them) is taken as this.
inline constexpr uint16_t kShortestTickPeriod = 1193;

// ChannelRecord.flags
inline constexpr uint16_t kChannelPlaying = 1 << 0;
inline constexpr uint16_t kChannelLoops = 1 << 1;
inline constexpr uint16_t kChannelLoaded = 1 << 2;

// device_status and sound_init's options
inline constexpr uint16_t kFmSynthesiser = 1 << 0;

struct ChannelRecord {
    std::span<const uint8_t> block;  // the block played, for the bounds of its stream
    uint16_t repeats = 0;            // plays left while the channel does not loop
    uint32_t loop_start = 0;         // offset of the first event
    uint32_t stream_end = 0;         // the block's end: the stream stops there at the latest
    uint32_t position = 0;           // offset of the next event
    uint16_t volume = 0;
    uint32_t next_time = 0;  // tick number of the next batch
    uint16_t voice_count = 0;
    uint16_t first_voice = 0;
    uint16_t tempo_factor = 0;  // 8.8 fixed point
    uint16_t flags = 0;
};

struct MusicFade {
    uint16_t step = 0;
    uint16_t steps = 0;
    int16_t from = 0;
    int16_t to = 0;
    bool registered = false;  // its timer callback runs
    uint16_t handle = 0;
};

struct Sequencer {
    std::array<ChannelRecord, 13> channels{};  // 0..7 belong to no operation
    uint16_t device_status = 0;
    uint32_t tick_count = 0;
    uint16_t tempo_base = 0;
    bool sound_lock = false;
    uint16_t current_channel = 0;
    uint16_t voices_taken = 0;
    bool music_on = false;
    uint16_t music_volume = 0;
    MusicFade music_fade{};
    bool initialised_once = false;
    bool shut_down_once = false;
};

// The device_status bits of the devices found (options bit 0: use the FM synthesiser).
uint16_t sound_init(Pc& pc, Sound& sound, uint16_t options);
void sound_shutdown(Pc& pc, Sound& sound);
// 1, or -1 when no synthesiser or the block is refused.
int16_t play_music(Pc& pc, Sound& sound, std::span<const uint8_t> block, uint16_t fade_steps,
                   uint16_t volume);
// Stops all effects, fades the music out over fade_steps 100 ms steps and waits for the
// fade's end. 1, or -1 when no music plays.
int16_t stop_music(Pc& pc, Sound& sound, uint16_t fade_steps);
// The effect channel 8..11 (also when the block could not start there), or -1.
// repeats 0: until stopped.
int16_t play_effect(Pc& pc, Sound& sound, std::span<const uint8_t> block, uint16_t volume,
                    uint16_t repeats);
// Anything but a playing effect channel is ignored.
void stop_effect(Pc& pc, Sound& sound, int16_t channel);

// ---- inside the module ----
int16_t prepare_channel(Sequencer& s, uint16_t channel, std::span<const uint8_t> block,
                        uint16_t repeats);
int16_t start_channel(Pc& pc, Sound& sound, uint16_t channel, uint16_t volume);
void release_effect_voices(Pc& pc, Sound& sound, uint16_t channel);
int16_t set_music_volume(Pc& pc, Sound& sound, uint16_t volume);
// Runs in the timer interrupt, every tempo_base PIT counts.
void sequencer_tick(Pc& pc, Sound& sound);
// The music fade's timer callback: one step towards its volume, removed after the last.
void music_fade_step(Pc& pc, Sound& sound);

}  // namespace zog
