/*
 * Reads ADLX blocks in place, handing out offsets and small values. The header reader steps from
 * chunk to chunk by adding each size to an offset, and yields the bounds of the event stream. The
 * event reader takes an offset within those bounds, and the `next` it returns is the offset for
 * the following call.
 */
#include "formats/adlx_reader.hpp"

#include <algorithm>
#include <string_view>

#include "formats/byte_order.hpp"

namespace zog {

namespace {

bool tag_at(std::span<const uint8_t> block, uint32_t at, std::string_view tag) {
    // Subtracting after the first test avoids a sum that could wrap for a large `at`. Success also
    // means that size_at can read the four bytes after the tag.
    if (at > block.size() || block.size() - at < 8) return false;  // the tag and its size
    for (size_t i = 0; i < tag.size(); ++i)
        if (block[at + i] != uint8_t(tag[i])) return false;
    return true;
}

// A chunk size, big-endian; only its low 16 bits are used.
uint32_t size_at(std::span<const uint8_t> block, uint32_t at) {
    return be16(block, at + 2);
}

}  // namespace

std::optional<AdlxHeader> read_adlx_header(std::span<const uint8_t> block) {
    if (!tag_at(block, 0, "ADLX") || !tag_at(block, 8, "AHDR")) return std::nullopt;
    const uint32_t imap = 16 + size_at(block, 12);
    if (!tag_at(block, imap, "IMAP")) return std::nullopt;
    const uint32_t trck = imap + 8 + size_at(block, imap + 4);
    if (!tag_at(block, trck, "TRCK")) return std::nullopt;
    AdlxHeader h;
    // The IMAP tag lies at 16 or later, so its check has shown that byte 18 exists.
    h.voice_count = block[18];
    h.block_size = be32(block, 4);
    h.stream_start = trck + 8;
    // With a small block size this can lie before stream_start; read_adlx_event then gives
    // nothing.
    h.stream_end = std::min<uint32_t>(uint32_t(block.size()), 8 + (h.block_size & 0xFFFF));
    return h;
}

std::optional<AdlxEvent> read_adlx_event(std::span<const uint8_t> block, uint32_t at, uint32_t end,
                                         uint8_t first_voice) {
    end = std::min<uint32_t>(end, uint32_t(block.size()));
    if (at >= end) return std::nullopt;
    const uint8_t b = block[at];
    AdlxEvent e;
    e.voice = uint8_t((b & 0x0F) + first_voice);
    const bool in_range = e.voice < kVoices;
    // The order matters: masking 0x77 would turn it into 0x70, a skipped event.
    if (b >= uint8_t(AdlxEventKind::short_delay))
        e.kind = AdlxEventKind::short_delay;
    else if (b == uint8_t(AdlxEventKind::end))
        e.kind = AdlxEventKind::end;
    else
        e.kind = AdlxEventKind(b & 0xF0);
    uint32_t length = 1;
    switch (e.kind) {
        case AdlxEventKind::long_delay:
        case AdlxEventKind::volume_factor:
            length = 2;
            break;
        case AdlxEventKind::note:
            length = in_range ? 3 : 1;
            break;
        case AdlxEventKind::instrument:
            length = in_range ? 1 + kInstrumentBytes : 1;
            break;
        case AdlxEventKind::tempo:
            length = 3;
            break;
        case AdlxEventKind::skipped:
            if (b == uint8_t(AdlxEventKind::skipped)) {
                length = 4;
            } else {
                // The count byte must itself lie before `end` to be read; 0x71 0x05 is then 7
                // bytes long.
                if (end - at < 2) return std::nullopt;
                length = 2 + uint32_t(block[at + 1]);
            }
            break;
        default:
            break;
    }
    // Covers the operand reads below; at < end here, so the difference cannot wrap.
    if (end - at < length) return std::nullopt;
    switch (e.kind) {
        case AdlxEventKind::long_delay:
            // 0x01 0x02 gives 258 x 128 = 33024; 0x02 0x00 gives 65536, kept as 0.
            e.value = uint16_t((uint32_t(b & 0x0F) << 8 | block[at + 1]) << 7);
            break;
        case AdlxEventKind::note:
            if (in_range) e.value = le16(block, at + 1);
            break;
        case AdlxEventKind::volume_factor:
            e.value = block[at + 1];
            break;
        case AdlxEventKind::tempo:
            e.value = be16(block, at + 1);
            break;
        case AdlxEventKind::short_delay:
            e.value = uint16_t(b - uint8_t(AdlxEventKind::short_delay));
            break;
        default:
            break;
    }
    e.operands = at + 1;
    e.next = at + length;
    return e;
}

}  // namespace zog
