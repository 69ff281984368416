// Arbitrary blocks through the ADLX reader and then through the player: every
// event read lies inside the block and the walk over the stream ends; played as
// the music and as an effect over it, through the sequencer, the FM driver and
// the emulated chip, for some thousand ticks, the block never takes more voices
// than there are, gives back the effect's when stopped, and its music fades out.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/adlx_reader.hpp"
#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/sample_sink.hpp"
#include "sound/sequencer.hpp"
#include "sound/sound.hpp"

namespace {

void walk(std::span<const uint8_t> block) {
    const auto header = zog::read_adlx_header(block);
    if (!header) return;
    if (header->stream_end > block.size()) std::abort();  // a stream starting past its end is empty
    uint32_t at = header->stream_start;
    for (int steps = 0; steps < 1 << 20; ++steps) {
        const auto event = zog::read_adlx_event(block, at, header->stream_end, 0);
        if (!event || event->kind == zog::AdlxEventKind::end) break;
        if (event->next <= at || event->next > header->stream_end) std::abort();
        // An instrument for a voice of 9 or more is one byte: it has no operands.
        if (event->kind == zog::AdlxEventKind::instrument && event->voice < zog::kVoices &&
            event->operands + zog::kInstrumentBytes > block.size())
            std::abort();
        at = event->next;
    }
}

// A short stretch of the chip's samples is rendered and dropped, so that the
// registers the block set are used; elsewhere the chip runs only its timers.
struct Discard : zog::SampleSink {
    void samples(const int16_t*, size_t) override {}
};

void check_voices(const zog::Sound& sound) {
    if (sound.sequencer.voices_taken > zog::kVoices) std::abort();
}

// Plays until the sequencer has ticked `ticks` times or `counts` of PC time have passed.
void play_for(zog::Pc& pc, const zog::Sound& sound, uint32_t ticks, uint32_t counts) {
    const uint32_t until = sound.sequencer.tick_count + ticks;
    for (uint32_t waited = 0; waited < counts && sound.sequencer.tick_count < until;
         waited += zog::kPitHz / 70) {
        pc.advance(zog::kPitHz / 70);
        check_voices(sound);
    }
}

// One PC with its sound started, as the game's: the driver's calibration is
// too slow to repeat for every block. Every block is stopped before the next.
struct Machine {
    zog::Pc pc;
    zog::Sound sound;
    zog::SoundRoutines routines{pc, sound};
    zog::FmCard card{pc};
    Machine() {
        pc.attach_fm(&card);
        if (zog::sound_init(pc, sound, zog::kFmSynthesiser) != zog::kFmSynthesiser) std::abort();
    }
};

void play(std::span<const uint8_t> block) {
    static Machine m;
    zog::Pc& pc = m.pc;
    zog::Sound& sound = m.sound;
    Discard sink;
    if (zog::play_music(pc, sound, block, 0, 165) == 1) play_for(pc, sound, 2000, 2 * zog::kPitHz);
    const int16_t channel = zog::play_effect(pc, sound, block, 255, 2);
    if (channel >= 0 &&
        (channel < int16_t(zog::kFirstEffectChannel) || channel > int16_t(zog::kLastEffectChannel)))
        std::abort();
    play_for(pc, sound, 1000, zog::kPitHz);
    m.card.record_to(&sink);
    play_for(pc, sound, 50, zog::kPitHz / 20);
    m.card.record_to(nullptr);
    zog::stop_effect(pc, sound, channel);
    check_voices(sound);
    // A short fade: stop_music waits for the timer to end it.
    zog::stop_music(pc, sound, 2);
    if (sound.sequencer.voices_taken != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    walk(block);
    play(block);
    return 0;
}
