/*
 * Serializes a track into one block. The events are put in order, their absolute ticks become the
 * delays between them, and the size fields, written as 0 at first, are filled in when the length
 * is known.
 */
#include "adlx_block.hpp"

#include <algorithm>
#include <string_view>

#include "formats/adlx_reader.hpp"
#include "formats/byte_order.hpp"

namespace zog::musicc {

namespace {

constexpr uint32_t kLongDelayMax = 511;  // x 128 ticks: the product has to fit 16 bits

void append_tag(std::vector<uint8_t>& out, std::string_view tag) {
    for (char c : tag) out.push_back(uint8_t(c));
}

}  // namespace

// For 1000 ticks, q is 7, which covers 896, and a short delay of 104 follows. For 0 ticks nothing
// is written, so events of one instant stand directly behind each other.
void append_delay(std::vector<uint8_t>& stream, uint32_t ticks) {
    while (ticks >= 128) {
        const uint32_t q = std::min(ticks / 128, kLongDelayMax);
        // q has up to 9 bits: the top one travels in the opcode, the other eight in the next byte.
        stream.push_back(adlx_opcode(AdlxEventKind::long_delay, uint8_t(q >> 8)));
        stream.push_back(uint8_t(q));
        ticks -= q * 128;
    }
    if (ticks > 0) stream.push_back(adlx_opcode(AdlxEventKind::short_delay, uint8_t(ticks)));
}

std::vector<uint8_t> build_adlx_block(Track track) {
    // The sort is stable, so events equal in tick, order and voice keep the order in which they
    // were added.
    std::stable_sort(track.events.begin(), track.events.end(),
                     [](const TrackEvent& a, const TrackEvent& b) {
                         if (a.tick != b.tick) return a.tick < b.tick;
                         if (a.order != b.order) return a.order < b.order;
                         return a.voice < b.voice;
                     });
    std::vector<uint8_t> out;
    append_tag(out, "ADLX");
    put_be32(out, 0);  // the block size, once known
    append_tag(out, "AHDR");
    put_be32(out, 10);
    put_le16(out, 2);
    out.push_back(track.voice_count);
    out.push_back(0);
    // Rounds up to whole measures: 421 ticks count as 2.
    put_le16(out, uint16_t((track.length_ticks + kTicksPerMeasure - 1) / kTicksPerMeasure));
    put_le16(out, kTicksPerMeasure);
    put_le16(out, track.first_tempo);
    append_tag(out, "IMAP");
    put_be32(out, 0);
    append_tag(out, "TRCK");
    const size_t trck_size = out.size();
    put_be32(out, 0);
    uint32_t now = 0;
    for (const TrackEvent& e : track.events) {
        append_delay(out, e.tick - now);
        now = e.tick;
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    // No event may lie after length_ticks, as this unsigned difference would wrap round.
    append_delay(out, track.length_ticks - now);
    // An instrument event for voice 13, out of range and so one byte of nothing, then the end.
    out.push_back(adlx_opcode(AdlxEventKind::instrument, 13));
    out.push_back(adlx_opcode(AdlxEventKind::end));
    // The size leaves out the first 8 bytes, the tag and the size field itself.
    const uint32_t block_size = uint32_t(out.size() - 8);
    set_be32(out, 4, block_size);
    set_le32(out, trck_size, block_size);
    return out;
}

}  // namespace zog::musicc
