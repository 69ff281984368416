/*
 * Builds a PC, its sound state and an FM card for one render, plays the block on them and writes
 * the samples to a WAV file. Time passes only as the code advances the PC, and catch_up() brings
 * the card level with it, so it is called before recording starts and before it stops. A failure
 * returns its reason at once.
 */
#include "programs/listen/block_render.hpp"

#include "capture/wav_writer.hpp"
#include "host/output_stage.hpp"
#include "pc/fm_card.hpp"
#include "pc/opl2.hpp"
#include "pc/pc.hpp"
#include "sound/sequencer.hpp"
#include "sound/sound.hpp"

namespace zog {

namespace {

// Rounds to the nearest timer count.
uint32_t counts(double seconds) {
    return uint32_t(seconds * double(kPitHz) + 0.5);
}

}  // namespace

std::string render_block(const BlockRender& r, const std::string& wav_path) {
    Pc pc;
    Sound sound;
    const SoundRoutines routines(pc, sound);
    FmCard card(pc);
    pc.attach_fm(&card);
    if ((sound_init(pc, sound, kFmSynthesiser) & kFmSynthesiser) == 0) return "no FM synthesiser";
    // The driver's calibration and the chip's reset are not part of the render.
    card.catch_up(pc.now());
    WavWriter wav;
    if (!wav.open(wav_path, Opl2::kSampleRate)) return wav_path + ": cannot be written";
    // Heard: through the hosts' output stage at the default volume, sample for sample.
    OutputSink heard(&wav, nullptr, OutputStage::kDefaultVolume);
    // The output stage passes its samples on to the same WAV file.
    card.record_to(r.heard ? static_cast<SampleSink*>(&heard) : &wav);
    const PitTime start = pc.now();
    const std::span<const uint8_t> song = r.effect ? r.music_under : r.block;
    if (!song.empty() && play_music(pc, sound, song, 0, kRenderMusicVolume) != 1)
        return "the song is refused";
    if (r.effect) {
        pc.advance(counts(r.effect_start));
        const int16_t channel = play_effect(pc, sound, r.block, r.effect_volume, r.repeats);
        if (channel < 0 || (sound.sequencer.channels[size_t(channel)].flags & kChannelPlaying) == 0)
            return "the effect is refused";
    }
    // Counted from the song's start: with 10 seconds asked and an effect at 2, 8 are left to run.
    const PitTime end = start + counts(r.seconds);
    if (pc.now() < end) pc.advance(uint32_t(end - pc.now()));
    card.catch_up(pc.now());
    card.record_to(nullptr);
    // After recording has stopped and before the file closes, as the output stage still writes to
    // it.
    heard.finish();
    return wav.close() ? "" : wav_path + ": cannot be written";
}

}  // namespace zog
