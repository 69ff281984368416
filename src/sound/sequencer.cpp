/*
 * Plays one piece of music and up to four effects from event streams over the chip's nine voices.
 * A channel is prepared from its block, then started; from there sequencer_tick() runs the events
 * of a due channel up to its next delay. Effects borrow voices from the top down: start_channel()
 * saves the music's state of those voices in the backup table, the music goes on updating it
 * there, and release_effect_voices() puts it back. current_channel tells the driver for whom a
 * call is made, and sound_lock keeps the tick out while records are changed.
 */
#include "sound/sequencer.hpp"

#include "formats/adlx_reader.hpp"
#include "pc/pc.hpp"
#include "sound/fm_driver.hpp"
#include "sound/interrupts_off.hpp"
#include "sound/sound.hpp"
#include "sound/timer_service.hpp"

namespace zog {

namespace {

bool fm_in_use(const Sequencer& s) {
    return (s.device_status & kFmSynthesiser) != 0;
}

bool is_effect_channel(int32_t channel) {
    return channel >= kFirstEffectChannel && channel <= kLastEffectChannel;
}

// A tempo event's tick in PIT counts, never shorter than the shortest tick.
uint16_t tick_period(const AdlxEvent& e) {
    return e.value < kShortestTickPeriod ? kShortestTickPeriod : e.value;
}

bool playing(const ChannelRecord& c) {
    return (c.flags & (kChannelLoaded | kChannelPlaying)) == (kChannelLoaded | kChannelPlaying);
}

std::span<const uint8_t> instrument_bytes(const ChannelRecord& c, const AdlxEvent& e) {
    // The twelfth byte comes along when the block has one.
    const uint32_t available = c.stream_end - e.operands;
    return c.block.subspan(e.operands, available < 12 ? available : 12);
}

// ---- the music fade ----

}  // namespace

void music_fade_step(Pc& pc, Sound& sound) {
    MusicFade& f = sound.sequencer.music_fade;
    ++f.step;
    // The fade ends one call after its last step: with 4 steps, calls 1 to 4 set volumes and the
    // fifth removes the timer client. This test also keeps a step count of 0 from reaching the
    // division.
    if (f.step > f.steps) {
        timer_remove(pc, sound.timer, f.handle);
        f.registered = false;
        return;
    }
    // From 200 to 0 in 4 steps gives 150, 100, 50 and 0. The last step lands exactly on the
    // target, as step then equals steps.
    const int32_t volume =
        f.from + int32_t(int16_t(f.to - f.from)) * int16_t(f.step) / int16_t(f.steps);
    set_music_volume(pc, sound, uint16_t(volume));
}

namespace {

void start_fade(Pc& pc, Sound& sound, uint16_t from, uint16_t to, uint16_t steps) {
    MusicFade& f = sound.sequencer.music_fade;
    f.step = 0;
    f.steps = steps;
    f.from = int16_t(from);
    f.to = int16_t(to);
    // A fade already running keeps its timer client and goes on with the new values from step 0; a
    // second client would step the same fade as well.
    if (f.registered) return;
    f.handle = timer_add(pc, sound.timer, TimerClient::music_fade, kFadePeriod);
    f.registered = true;
}

void stop_fade(Pc& pc, Sound& sound) {
    MusicFade& f = sound.sequencer.music_fade;
    if (f.registered) timer_remove(pc, sound.timer, f.handle);
    f.registered = false;
}

// ---- batches ----

// A stream that reaches its block's end without an end event stops there: an effect is
// stopped and gives its voices back, the music's batches end until it is started again.
void stop_at_block_end(Pc& pc, Sound& sound, uint16_t channel) {
    if (channel == kMusicChannel)
        sound.sequencer.channels[channel].flags &= uint16_t(~kChannelPlaying);
    else
        stop_effect(pc, sound, int16_t(channel));
}

void run_music_batch(Pc& pc, Sound& sound) {
    Sequencer& s = sound.sequencer;
    ChannelRecord& c = s.channels[kMusicChannel];
    for (;;) {
        const std::optional<AdlxEvent> event =
            read_adlx_event(c.block, c.position, c.stream_end, 0);
        if (!event) return stop_at_block_end(pc, sound, kMusicChannel);
        const AdlxEvent& e = *event;
        const bool in_range = e.voice < kVoices;
        c.position = e.next;
        switch (e.kind) {
            case AdlxEventKind::long_delay:
            case AdlxEventKind::short_delay:
                // Counted from the time the batch was due, not from the present tick, so lateness
                // does not add up: due at 100 with a delay of 24, the next batch is due at 124
                // even if this one ran at 102.
                c.next_time += e.value;
                return;
            case AdlxEventKind::note:
                if (!in_range) break;
                // A lent voice is sounding an effect: the note is only written down, to be heard
                // if it is still held when the voice comes back.
                if (voice_is_lent(sound.sequencer, e.voice))
                    sound.fm.music_backup_table[e.voice].frequency = e.value;
                else
                    voice_set_frequency(pc, sound.fm, e.voice, e.value);
                break;
            case AdlxEventKind::key_off:
                if (!in_range) break;
                if (voice_is_lent(sound.sequencer, e.voice)) {
                    uint16_t& f = sound.fm.music_backup_table[e.voice].frequency;
                    f = uint16_t(f & ~kKeyOn);
                } else {
                    voice_key_off(pc, sound.fm, e.voice);
                }
                break;
            case AdlxEventKind::volume_factor:
                if (in_range) voice_set_volume_factor(pc, sound, e.voice, e.value);
                break;
            case AdlxEventKind::instrument:
                if (in_range) voice_load_instrument(pc, sound, e.voice, instrument_bytes(c, e));
                break;
            case AdlxEventKind::tempo:
                s.tempo_base = tick_period(e);
                timer_set_period(pc, sound.timer, sound.fm.tick_handle, s.tempo_base);
                break;
            case AdlxEventKind::end:
                // The music always loops: it starts again at the next tick.
                c.position = c.loop_start;
                // Returning at the end event, not reading on, keeps a stream without delays from
                // looping forever inside one tick.
                c.next_time = s.tick_count;
                return;
            case AdlxEventKind::nothing:
            case AdlxEventKind::skipped:
                break;
        }
    }
}

void run_effect_batch(Pc& pc, Sound& sound, uint16_t channel) {
    Sequencer& s = sound.sequencer;
    ChannelRecord& c = s.channels[channel];
    for (;;) {
        // first_voice is passed anew for each event, since release_effect_voices() can raise it
        // while the effect plays.
        const std::optional<AdlxEvent> event =
            read_adlx_event(c.block, c.position, c.stream_end, uint8_t(c.first_voice));
        if (!event) return stop_at_block_end(pc, sound, channel);
        const AdlxEvent& e = *event;
        const bool in_range = e.voice < kVoices;
        c.position = e.next;
        switch (e.kind) {
            case AdlxEventKind::long_delay:
            case AdlxEventKind::short_delay:
                // tempo_factor is in 256ths: a delay of 10 at factor 512 lasts 20 ticks. Fractions
                // of a tick are dropped.
                c.next_time += uint32_t(e.value) * c.tempo_factor / 256;
                return;
            case AdlxEventKind::note:
                if (in_range) voice_set_frequency(pc, sound.fm, e.voice, e.value);
                break;
            case AdlxEventKind::key_off:
                if (in_range) voice_key_off(pc, sound.fm, e.voice);
                break;
            case AdlxEventKind::volume_factor:
                if (in_range) voice_set_volume_factor(pc, sound, e.voice, e.value);
                break;
            case AdlxEventKind::instrument:
                if (!in_range) break;
                sound.fm.voice_table[e.voice].owner = channel;
                voice_load_instrument(pc, sound, e.voice, instrument_bytes(c, e));
                break;
            case AdlxEventKind::tempo:
                // While no tempo has been set, an effect may set the timer. After that it leaves
                // the shared tick alone and scales its own delays: a wanted tick of 6000 against a
                // base of 3000 gives 512, twice as many ticks.
                if (s.tempo_base == 0) {
                    s.tempo_base = tick_period(e);
                    timer_set_period(pc, sound.timer, sound.fm.tick_handle, s.tempo_base);
                } else {
                    c.tempo_factor = uint16_t(uint32_t(tick_period(e)) * 256 / s.tempo_base);
                }
                break;
            case AdlxEventKind::end:
                if (c.flags & kChannelLoops) {
                    // next_time is left alone and is already due, so the effect goes on at the
                    // next tick.
                    c.position = c.loop_start;
                    return;
                }
                // repeats counts plays, not extra rounds: 3 goes to 2 and 1 with a restart each
                // time, then to 0 and the stop.
                --c.repeats;
                if (c.repeats > 0) {
                    c.position = c.loop_start;
                    return;
                }
                return stop_effect(pc, sound, int16_t(channel));
            case AdlxEventKind::nothing:
            case AdlxEventKind::skipped:
                break;
        }
    }
}

// Voice v of the music, given back by an effect: the music's last instrument, factor,
// volume and note.
void give_back_to_music(Pc& pc, Sound& sound, uint8_t v) {
    // The caller must have lowered voices_taken already: for a voice still counted as lent, the
    // driver would write the backup table instead of the chip.
    VoiceRecord& voice = sound.fm.voice_table[v];
    const VoiceRecord& backup = sound.fm.music_backup_table[v];
    // Volume and factor go in before the load, which ends by setting the levels from them.
    voice.volume = sound.sequencer.music_volume;
    voice.volume_factor = backup.volume_factor;
    sound.sequencer.current_channel = kMusicChannel;
    voice.owner = kMusicChannel;
    voice_key_off(pc, sound.fm, v);
    voice_load_instrument(pc, sound, v, backup.instrument);
    // The saved word carries its key-on bit, so a note still held starts again and one keyed off
    // meanwhile stays silent.
    voice_set_frequency(pc, sound.fm, v, backup.frequency);
}

}  // namespace

uint16_t sound_init(Pc& pc, Sound& sound, uint16_t options) {
    Sequencer& s = sound.sequencer;
    if (s.initialised_once && s.device_status != 0) sound_shutdown(pc, sound);
    const bool initialised_once = s.initialised_once;
    const bool shut_down_once = s.shut_down_once;
    s = Sequencer{};
    s.initialised_once = initialised_once;
    s.shut_down_once = shut_down_once;
    // The driver's own flag and its calibration survive.
    sound.fm.voice_table = {};
    sound.fm.music_backup_table = {};
    uint16_t result = 0;
    if ((options & kFmSynthesiser) && opl_init(pc, sound) == 1) result |= kFmSynthesiser;
    s.device_status = result;
    s.initialised_once = true;
    return result;
}

void sound_shutdown(Pc& pc, Sound& sound) {
    Sequencer& s = sound.sequencer;
    if (s.shut_down_once && s.device_status == 0) return;
    {
        InterruptsOff off(pc);
        // The lock stays set after this block: ticks that come before the timer client is removed
        // only count.
        s.sound_lock = true;
        stop_fade(pc, sound);
    }
    if (fm_in_use(sound.sequencer)) opl_shutdown(pc, sound);
    s.device_status = 0;
    s.shut_down_once = true;
}

int16_t prepare_channel(Sequencer& s, uint16_t channel, std::span<const uint8_t> block,
                        uint16_t repeats) {
    if (!fm_in_use(s) || channel < kFirstEffectChannel || channel > kMusicChannel) return -1;
    const std::optional<AdlxHeader> header = read_adlx_header(block);
    if (!header) return -1;
    // With 6 voices taken, an effect needing 4 is refused, as 3 are left. The music is not held to
    // this, because it can play on under borrowed voices. A refusal leaves the channel's record as
    // it was.
    if (channel != kMusicChannel && header->voice_count > kVoices - s.voices_taken) return -1;
    ChannelRecord& c = s.channels[channel];
    // Only a view of the block is kept: the caller must keep the bytes in place while the channel
    // plays.
    c.block = block;
    c.tempo_factor = 256;
    c.voice_count = header->voice_count;
    c.position = c.loop_start = header->stream_start;
    c.stream_end = header->stream_end;
    c.flags = kChannelLoaded;
    if (repeats == 0)
        c.flags |= kChannelLoops;
    else
        c.repeats = repeats;
    return 1;
}

int16_t start_channel(Pc& pc, Sound& sound, uint16_t channel, uint16_t volume) {
    Sequencer& s = sound.sequencer;
    const bool lock_was = s.sound_lock;
    if (!fm_in_use(sound.sequencer)) return -1;
    s.current_channel = channel;
    if (volume > 255) volume = 255;
    if (channel < kFirstEffectChannel || channel > kMusicChannel) return -1;
    ChannelRecord& c = s.channels[channel];
    if (!(c.flags & kChannelLoaded) || (c.flags & kChannelPlaying)) return -1;
    s.sound_lock = true;
    c.volume = volume;
    const bool effect = channel != kMusicChannel;
    if (effect) {
        s.voices_taken = uint16_t(s.voices_taken + c.voice_count);
        if (s.voices_taken > kVoices) {
            s.voices_taken = uint16_t(s.voices_taken - c.voice_count);
            s.sound_lock = lock_was;
            return -1;
        }
        // Effects stack downwards: with none playing, one of 2 voices gets 7 and 8, and the next,
        // of 3 voices, gets 4 to 6.
        c.first_voice = uint16_t(kVoices - s.voices_taken);
    }
    const uint16_t music_voices = s.channels[kMusicChannel].voice_count;
    for (uint32_t v = c.first_voice; v < uint32_t(c.first_voice) + c.voice_count; ++v) {
        const uint8_t voice = uint8_t(v);
        // Only voices the music uses need saving, and it must happen before the silencing below,
        // which changes the same record.
        if (effect && v < music_voices) {
            VoiceRecord& backup = sound.fm.music_backup_table[voice];
            const VoiceRecord& music = sound.fm.voice_table[voice];
            backup.frequency = music.frequency;
            backup.instrument = music.instrument;
            backup.volume_factor = music.volume_factor;
            backup.volume = s.music_volume;
        }
        voice_set_volume(pc, sound, voice, 0);
        voice_key_off(pc, sound.fm, voice);
        // Recorded without being written: the chip gets it when an instrument or factor event sets
        // the levels.
        if (voice < kVoices) sound.fm.voice_table[voice].volume = volume;
    }
    c.flags |= kChannelPlaying;
    c.next_time = s.tick_count + 3;
    s.sound_lock = lock_was;
    return 1;
}

int16_t play_music(Pc& pc, Sound& sound, std::span<const uint8_t> block, uint16_t fade_steps,
                   uint16_t volume) {
    Sequencer& s = sound.sequencer;
    InterruptsOff off(pc);
    if (!fm_in_use(sound.sequencer)) return -1;
    // A fade left running would go on changing the new piece's volume.
    stop_fade(pc, sound);
    if (prepare_channel(sound.sequencer, kMusicChannel, block, 0) != 1) return -1;
    s.music_on = true;
    if (fade_steps == 0) {
        start_channel(pc, sound, kMusicChannel, volume);
        set_music_volume(pc, sound, volume);
    } else {
        start_channel(pc, sound, kMusicChannel, 0);
        start_fade(pc, sound, 0, volume, fade_steps);
    }
    s.music_volume = volume;
    return 1;
}

int16_t stop_music(Pc& pc, Sound& sound, uint16_t fade_steps) {
    Sequencer& s = sound.sequencer;
    {
        InterruptsOff off(pc);
        if (!fm_in_use(sound.sequencer)) return -1;
        // Effects go first, so the music has its voices back before it fades. They are stopped
        // even when no music is on and -1 is returned.
        for (uint16_t c = kFirstEffectChannel; c <= kLastEffectChannel; ++c)
            stop_effect(pc, sound, int16_t(c));
        if (!s.music_on) return -1;
        stop_fade(pc, sound);
        if (fade_steps == 0) {
            s.music_on = false;
            return 1;
        }
        // The guard ends with this block, as the wait below needs the timer callbacks to run; the
        // caller must have interrupts on.
        start_fade(pc, sound, s.music_volume, 0, fade_steps);
    }
    // The fade's callback ends the fade in the timer interrupt.
    while (read_with_interrupts_off(pc, s.music_fade.registered)) pc.idle_poll();
    InterruptsOff off(pc);
    s.music_on = false;
    stop_fade(pc, sound);
    s.current_channel = 0;
    opl_silence(pc, sound.fm);
    return 1;
}

int16_t play_effect(Pc& pc, Sound& sound, std::span<const uint8_t> block, uint16_t volume,
                    uint16_t repeats) {
    Sequencer& s = sound.sequencer;
    InterruptsOff off(pc);
    if (!fm_in_use(sound.sequencer)) return -1;
    for (uint16_t c = kFirstEffectChannel; c <= kLastEffectChannel; ++c) {
        if (s.channels[c].flags & kChannelPlaying) continue;
        if (prepare_channel(sound.sequencer, c, block, repeats) == 1) {
            s.channels[c].volume = volume;
            start_channel(pc, sound, c, volume);
        }
        return int16_t(c);
    }
    // All four play: the one to cut is always channel 8.
    constexpr uint16_t kCut = kFirstEffectChannel;
    stop_effect(pc, sound, int16_t(kCut));
    if (prepare_channel(sound.sequencer, kCut, block, repeats) != 1) return -1;
    s.channels[kCut].volume = volume;
    if (start_channel(pc, sound, kCut, volume) != 1) return -1;
    return int16_t(kCut);
}

void stop_effect(Pc& pc, Sound& sound, int16_t channel) {
    Sequencer& s = sound.sequencer;
    InterruptsOff off(pc);
    if (!fm_in_use(sound.sequencer) || !is_effect_channel(channel)) return;
    ChannelRecord& c = s.channels[size_t(channel)];
    if (!playing(c)) return;
    // The tick also gets here, when an effect's stream ends, with the lock already set; it must
    // stay set until that tick is over.
    const bool lock_was = s.sound_lock;
    s.sound_lock = true;
    c.flags = 0;
    c.position = c.loop_start;
    for (uint32_t v = c.first_voice; v < uint32_t(c.first_voice) + c.voice_count; ++v)
        voice_key_off(pc, sound.fm, uint8_t(v));
    release_effect_voices(pc, sound, uint16_t(channel));
    s.sound_lock = lock_was;
}

void release_effect_voices(Pc& pc, Sound& sound, uint16_t channel) {
    Sequencer& s = sound.sequencer;
    ChannelRecord& c = s.channels[channel];
    const uint16_t n = c.voice_count;
    const uint16_t low = uint16_t(kVoices - s.voices_taken);
    c.flags = 0;
    // Lowered before the chip is written, so the voices given back no longer count as lent.
    s.voices_taken = uint16_t(s.voices_taken - n);
    for (uint16_t other = kFirstEffectChannel; other <= kLastEffectChannel; ++other) {
        ChannelRecord& o = s.channels[other];
        if (other != channel && (o.flags & kChannelLoaded) && o.first_voice < c.first_voice)
            o.first_voice = uint16_t(o.first_voice + n);
    }
    // The effects below move up into the freed voices, their held notes sounding on.
    if (c.first_voice > low) {
        // Moving runs from the top down, so no source is overwritten before it is copied. With an
        // effect on 7 and 8 ending above one on 4 to 6, low is 4 and n is 2: 6 goes to 8, 5 to 7,
        // 4 to 6, and voices 4 and 5 are then freed.
        for (int32_t v = c.first_voice + n - 1; v >= low + n; --v) {
            const uint8_t to = uint8_t(v);
            VoiceRecord& voice = sound.fm.voice_table[to];
            voice = sound.fm.voice_table[size_t(v - n)];
            // Kept aside because the key-off clears the key-on bit in the record, and the moved
            // note has to sound on.
            const uint16_t frequency = voice.frequency;
            // The load writes current_channel into the record as owner; without this the moved
            // voice would change hands.
            s.current_channel = voice.owner;
            voice_key_off(pc, sound.fm, to);
            voice_load_instrument(pc, sound, to, voice.instrument);
            voice_set_frequency(pc, sound.fm, to, frequency);
        }
    }
    const uint16_t music_voices = s.channels[kMusicChannel].voice_count;
    for (uint32_t v = low; v < uint32_t(low) + n; ++v) {
        const uint8_t voice = uint8_t(v);
        if (v < music_voices) {
            give_back_to_music(pc, sound, voice);
        } else {
            voice_key_off(pc, sound.fm, voice);
            voice_set_volume(pc, sound, voice, 0);
        }
    }
}

int16_t set_music_volume(Pc& pc, Sound& sound, uint16_t volume) {
    Sequencer& s = sound.sequencer;
    if (!fm_in_use(sound.sequencer) || !s.music_on) return -1;
    s.music_volume = volume;
    const uint16_t was = s.current_channel;
    // Acting as the music sends the volume of lent voices to the backup table, so playing effects
    // keep theirs. The old channel is put back below for whatever was acting before the call.
    s.current_channel = kMusicChannel;
    for (uint16_t v = 0; v < s.channels[kMusicChannel].voice_count; ++v)
        voice_set_volume(pc, sound, uint8_t(v), volume);
    s.current_channel = was;
    return 1;
}

void sequencer_tick(Pc& pc, Sound& sound) {
    Sequencer& s = sound.sequencer;
    // Counted even under the lock, so a batch held back is still found due at a later tick.
    ++s.tick_count;
    if (s.sound_lock) return;
    s.sound_lock = true;
    ChannelRecord& music = s.channels[kMusicChannel];
    // One batch at most for each tick: a channel that fell behind catches up over the following
    // ticks.
    if (s.music_on && (music.flags & kChannelPlaying) && s.tick_count >= music.next_time) {
        s.current_channel = kMusicChannel;
        run_music_batch(pc, sound);
    }
    if (s.voices_taken != 0) {
        for (uint16_t c = kFirstEffectChannel; c <= kLastEffectChannel; ++c) {
            const ChannelRecord& e = s.channels[c];
            if (playing(e) && s.tick_count >= e.next_time) {
                s.current_channel = c;
                run_effect_batch(pc, sound, c);
            }
        }
    }
    s.sound_lock = false;
}

}  // namespace zog
