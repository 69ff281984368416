// Arbitrary bytes as a saved state, and arbitrary changes to a sound one. The bytes are read
// as a file (the image's checks: magic, versions, length, checksum, chunks). Then they are
// taken as changes to the fields of a written state, five bytes each (the chunk, a 24-bit
// offset into it, the new byte), which are applied with the checksum made right again, so
// that the field checks are reached. Whatever is read must never read outside the file, and
// a state that is accepted writes back as the same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "formats/byte_order.hpp"
#include "formats/state_image.hpp"
#include "state/content.hpp"
#include "program/state_file.hpp"

namespace {

constexpr const char* kVersion = "fuzz";

const std::vector<uint8_t>& sound_state() {
    static const std::vector<uint8_t> bytes = [] {
        const auto fresh = std::make_unique<zog::Snapshot>();
        std::string error;
        return zog::write_state_file(*fresh, zog::builtin_content(), kVersion, error);
    }();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const zog::Content& content = zog::builtin_content();
    static const std::unique_ptr<zog::Snapshot> out = std::make_unique<zog::Snapshot>();
    (void)zog::read_state_file({data, size}, content, kVersion, *out);

    std::vector<uint8_t> bytes = sound_state();
    // The chunks' payloads: where each begins and how long it is.
    std::vector<std::span<uint8_t>> chunks;
    for (size_t at = zog::kStateHeaderBytes; at + 8 <= bytes.size();) {
        const uint32_t length = zog::le32(bytes, at + 4);
        chunks.push_back(std::span(bytes).subspan(at + 8, length));
        at += 8 + length;
    }
    for (size_t i = 0; i + 5 <= size; i += 5) {
        const std::span<uint8_t> chunk = chunks[data[i] % chunks.size()];
        const size_t offset =
            (size_t(data[i + 1]) | size_t(data[i + 2]) << 8 | size_t(data[i + 3]) << 16) %
            chunk.size();
        chunk[offset] = data[i + 4];
    }
    zog::seal_state_image(bytes);
    if (zog::read_state_file(bytes, content, kVersion, *out).empty()) {
        std::string error;
        if (zog::write_state_file(*out, content, kVersion, error) != bytes) std::abort();
    }
    return 0;
}
