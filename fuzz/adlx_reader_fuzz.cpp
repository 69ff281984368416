// Arbitrary blocks through the ADLX reader: every event read must lie inside
// the block, and the walk over the stream must end.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "formats/adlx_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> block(data, size);
    const auto header = zog::read_adlx_header(block);
    if (!header) return 0;
    if (header->stream_end > size) std::abort();  // a stream starting past its end is empty
    uint32_t at = header->stream_start;
    for (int steps = 0; steps < 1 << 20; ++steps) {
        const auto event = zog::read_adlx_event(block, at, header->stream_end, 0);
        if (!event || event->kind == zog::AdlxEventKind::end) break;
        if (event->next <= at || event->next > header->stream_end) std::abort();
        // An instrument for a voice of 9 or more is one byte: it has no operands.
        if (event->kind == zog::AdlxEventKind::instrument && event->voice < zog::kVoices &&
            event->operands + zog::kInstrumentBytes > size)
            std::abort();
        at = event->next;
    }
    return 0;
}
