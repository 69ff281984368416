#pragma once
// One ADLX block played on a PC of its own, through the game's sequencer, FM driver and
// emulated chip, into a WAV file: a song as the game plays music, an effect as the game
// plays effects, optionally over a song.
#include <cstdint>
#include <span>
#include <string>

namespace zog {

struct BlockRender {
    std::span<const uint8_t> block;
    bool effect = false;                   // played with play_effect, else with play_music
    uint16_t repeats = 1;                  // for an effect; 0 loops it
    uint16_t effect_volume = 255;          // the objects' effects; the jingles play at 225
    std::span<const uint8_t> music_under;  // a song under the effect, if any
    double effect_start = 0;               // seconds after the song starts
    double seconds = 0;                    // the WAV's length, from the start of the song
    bool heard = false;                    // as a player hears it, else the chip's samples
};

inline constexpr uint16_t kRenderMusicVolume = 165;  // what the game plays music at

// An empty string, or why nothing (or not all) was written.
std::string render_block(const BlockRender& r, const std::string& wav_path);

}  // namespace zog
