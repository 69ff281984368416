#pragma once
// The ADLX block of one track: the header chunks and the event stream, with the delays
// between the instants of the track written as the sequencer reads them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zog::musicc {

inline constexpr uint32_t kTicksPerBeat = 105;
inline constexpr uint32_t kTicksPerMeasure = 4 * kTicksPerBeat;
inline constexpr size_t kMaxBlockBytes = 65536;

// What happens at one instant, in the order the sequencer is to do it.
enum class EventOrder : uint8_t { key_off, tempo, instrument, volume_factor, note };

struct TrackEvent {
    uint32_t tick = 0;
    EventOrder order = EventOrder::note;
    uint8_t voice = 0;
    std::vector<uint8_t> bytes;  // the event as it stands in the stream
};

struct Track {
    uint8_t voice_count = 0;
    uint16_t first_tempo = 0;
    uint32_t length_ticks = 0;  // the end event comes at this tick
    std::vector<TrackEvent> events;
};

// A delay of `ticks`: long delays of up to 511 x 128 ticks, then a short one for the rest.
void append_delay(std::vector<uint8_t>& stream, uint32_t ticks);

// The whole block: "ADLX", "AHDR" (10 bytes), an empty "IMAP", "TRCK" holding the block
// size again (little-endian), the events sorted by tick and order with the delays between
// them, and the closing 0x4D 0x77 at the track's length.
std::vector<uint8_t> build_adlx_block(Track track);

}  // namespace zog::musicc
