#pragma once
// ADLX blocks, as the sequencer plays them in place:
//   0  "ADLX"   4  block size (big-endian; the bytes after this field)
//   8  "AHDR"  12  AHDR size (big-endian)  16  AHDR body: +2 voice count, +6 measure length
//   then "IMAP" with its size and body, then "TRCK" with a size field that is not read,
//   then the event stream, ended by the end event 0x77.
// Chunk sizes take part in offset arithmetic with their low 16 bits only. Every read stays
// inside the bytes given: a tag or an event that would reach past them does not exist.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zog {

// Voices that an event can address, 0..8.
inline constexpr int kVoices = 9;

// An instrument: the values of 11 chip registers, in this order.
//   0 20+op  modulator: tremolo, vibrato, sustain, key scaling, frequency multiple
//   1 40+op  modulator: key-scale level (b7-6), total level (b5-0)
//   2 60+op  modulator: attack (b7-4), decay (b3-0)
//   3 80+op  modulator: sustain level (b7-4), release (b3-0)
//   4 E0+op  modulator: waveform
//   5..9     the same five for the carrier, at op+3
//   10 C0+v  feedback (b3-1), connection (b0: 1 = both operators sound)
inline constexpr size_t kInstrumentBytes = 11;

struct AdlxHeader {
    uint8_t voice_count = 0;
    uint32_t block_size = 0;
    uint32_t stream_start = 0;  // offset of the first event
    uint32_t stream_end = 0;    // the end of the block: no event is read from here on
};

// The header, if the four tags are where they belong.
std::optional<AdlxHeader> read_adlx_header(std::span<const uint8_t> block);

// The events, named by their opcodes: the high nibble below 0x80, with the voice in the low
// one; 0x70 and 0x77 whole; every byte from 0x80 a short delay.
enum class AdlxEventKind : uint8_t {
    long_delay = 0x00,     // 0x0n v: ((n x 256) + v) x 128 ticks, kept to 16 bits
    note = 0x10,           // 0x1n lo hi: frequency word
    key_off = 0x20,        // 0x2n
    volume_factor = 0x30,  // 0x3n f
    instrument = 0x40,     // 0x4n and 11 register bytes
    nothing = 0x50,        // 0x5n
    tempo = 0x60,          // 0x6n hi lo: PIT counts per tick
    skipped = 0x70,        // 0x70 and 3 bytes; 0x71-0x7F but 0x77: n and n bytes
    end = 0x77,            // 0x77
    short_delay = 0x80,    // 0x80-0xFF: byte - 128 ticks
};

// The first byte of an event of `kind` for voice `voice` (0..15 of the channel), or of a long
// delay's high bits or a short delay's ticks (0..127).
constexpr uint8_t adlx_opcode(AdlxEventKind kind, uint8_t low = 0) {
    return uint8_t(uint8_t(kind) | low);
}

struct AdlxEvent {
    AdlxEventKind kind = AdlxEventKind::nothing;
    uint8_t voice = 0;      // the low nibble plus the channel's first voice
    uint16_t value = 0;     // ticks, frequency word, factor or tempo
    uint32_t operands = 0;  // offset of the instrument's 11 bytes
    uint32_t next = 0;      // offset of the event after this one
};

// The event at offset `at`. An event for a voice of 9 or more is ignored by the player, and
// then a note or an instrument is one byte long: its operands are read as the next events.
// Nothing if the event does not fit before `end`.
std::optional<AdlxEvent> read_adlx_event(std::span<const uint8_t> block, uint32_t at, uint32_t end,
                                         uint8_t first_voice);

}  // namespace zog
