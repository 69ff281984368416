/*
 * Writes saved state images, reads them back whole or damaged, and checks either the chunks or the
 * exact reason for a refusal. The reader returns a variant of image or reason, which one helper
 * turns into plain text for comparison. The image must match the version and content the caller
 * expects, and its bytes must agree with the header.
 */
#include "formats/state_image.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace zog {
namespace {

constexpr uint64_t kContent = 0x1234'5678'9abc'def0u;

// The chunk sizes differ on purpose: 300 bytes do not fit a one-byte length, and one chunk is
// empty.
std::vector<uint8_t> image_of(const StateImageInfo& info) {
    static const std::vector<uint8_t> pc(300, 0x5a), fm{1, 2, 3}, empty{};
    const StateChunk chunks[] = {
        {{'P', 'C', ' ', ' '}, pc}, {{'F', 'M', ' ', ' '}, fm}, {{'N', 'O', 'N', 'E'}, empty}};
    return write_state_image(info, chunks);
}

// An accepted image gives empty text, so a test for refusal only has to compare with that.
std::string refusal(const std::vector<uint8_t>& bytes, std::string_view version = "1.2.3",
                    uint64_t content = kContent) {
    const auto read = read_state_image(bytes, version, content);
    return std::holds_alternative<std::string>(read) ? std::get<std::string>(read) : "";
}

TEST(StateImage, ReadsBackTheFrameAndEveryChunk) {
    const std::vector<uint8_t> bytes = image_of({"1.2.3", kContent, 4711});
    const auto read = read_state_image(bytes, "1.2.3", kContent);
    // The message is evaluated only if the assertion fails, when the variant does hold the string.
    ASSERT_TRUE(std::holds_alternative<StateImage>(read)) << std::get<std::string>(read);
    const StateImage& image = std::get<StateImage>(read);
    EXPECT_EQ(image.frame, 4711u);
    ASSERT_EQ(image.chunks.size(), 3u);
    EXPECT_EQ(find_chunk(image, {'P', 'C', ' ', ' '}).size(), 300u);
    EXPECT_EQ(find_chunk(image, {'F', 'M', ' ', ' '})[2], 3);
    // A name that is not in the image gives an empty result, not an error.
    EXPECT_TRUE(find_chunk(image, {'G', 'O', 'N', 'E'}).empty());
    // Written again from what was read, it is the same image.
    EXPECT_EQ(write_state_image({"1.2.3", kContent, image.frame}, image.chunks), bytes);
}

TEST(StateImage, RefusesEveryFlippedByteAndEveryTruncation) {
    const std::vector<uint8_t> bytes = image_of({"1.2.3", kContent, 99});
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::vector<uint8_t> damaged = bytes;
        damaged[at] ^= 0x10;
        EXPECT_NE(refusal(damaged), "") << "byte " << at;
    }
    for (size_t n = 0; n < bytes.size(); ++n)
        EXPECT_NE(refusal({bytes.begin(), bytes.begin() + long(n)}), "") << "length " << n;
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(refusal(longer), "");
}

TEST(StateImage, RefusesAnotherFormatVersionOrContentWithItsReason) {
    const std::vector<uint8_t> bytes = image_of({"1.2.3", kContent, 1});
    std::vector<uint8_t> format = bytes;
    // Byte 8 holds the low byte of the format. The image is not sealed again, so the format must
    // be reported ahead of a checksum mismatch.
    format[8] = uint8_t(kStateFormatVersion + 1);
    EXPECT_EQ(refusal(format), "saved state format 2, this zog reads format 1");
    EXPECT_EQ(refusal(bytes, "1.2.4"), "saved by zog 1.2.3, this is zog 1.2.4");
    EXPECT_EQ(refusal(bytes, "1.2.3", kContent + 1), "saved state of other game content");
    EXPECT_EQ(refusal({'G', 'I', 'F', '8', '9', 'a'}), "not a zog saved state");
}

TEST(StateImage, RefusesChunksThatOverrunOrRepeat) {
    const std::vector<uint8_t> one(4, 7);
    // The writer accepts a repeated name; refusing it is the reader's work.
    const StateChunk twice[] = {{{'A', 'B', 'C', 'D'}, one}, {{'A', 'B', 'C', 'D'}, one}};
    EXPECT_EQ(refusal(write_state_image({"1.2.3", kContent, 0}, twice)),
              "saved state with a chunk twice");
    // A chunk length past the end, with the header's length and checksum made to agree.
    const StateChunk single[] = {{{'A', 'B', 'C', 'D'}, one}};
    std::vector<uint8_t> bytes = write_state_image({"1.2.3", kContent, 0}, single);
    // The length follows the four-byte name. It now claims 5 bytes where 4 are left.
    bytes[kStateHeaderBytes + 4] = 5;
    const std::vector<uint8_t> body(bytes.begin() + kStateHeaderBytes, bytes.end());
    const StateChunk raw[] = {{{'A', 'B', 'C', 'D'}, {}}};
    std::vector<uint8_t> forged = write_state_image({"1.2.3", kContent, 0}, raw);
    forged.resize(kStateHeaderBytes);
    forged.insert(forged.end(), body.begin(), body.end());
    forged[44] = uint8_t(body.size());
    // Sealing comes last because the checksum must match the spliced body and the new length;
    // otherwise the refusal could come from the header instead of the chunk.
    seal_state_image(forged);
    EXPECT_EQ(refusal(forged), "saved state chunk cut short");
}

}  // namespace
}  // namespace zog
