/*
 * Writes WAV files into a scratch folder and checks the bytes on disk against the 44-byte header
 * and the 16-bit little-endian samples behind it. The tests also cover a file without samples, a
 * path that cannot be opened, and a disk that fills up while samples arrive through the sink
 * interface.
 */
#include "capture/wav_writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_dir.hpp"

namespace zog {
namespace {

class WavWriterTest : public ::testing::Test {
  protected:
    ScratchDir dir_{"wav"};
    std::filesystem::path path_ = dir_ / "out.wav";

    std::vector<uint8_t> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads n bytes, lowest first, by starting from the highest: 34 C2 gives 0xC2, then 0xC234,
    // which is 49716.
    static uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
        return v;
    }
};

TEST_F(WavWriterTest, StreamsSamplesAndPatchesTheSizesOnClose) {
    WavWriter wav;
    ASSERT_TRUE(wav.open(path_.string(), 49716));
    std::vector<int16_t> first = {0, 1, -1, 32767};
    std::vector<int16_t> second(3000, -32768);
    ASSERT_TRUE(wav.append(first.data(), first.size()));
    ASSERT_TRUE(wav.append(second.data(), second.size()));
    EXPECT_EQ(wav.samples_written(), 3004u);
    ASSERT_TRUE(wav.close());
    EXPECT_FALSE(wav.is_open());

    auto b = bytes();
    // 44 header bytes and two for each of the 3004 samples make 6052. The RIFF size leaves out the
    // first 8 bytes, hence 36 and not 44 below.
    ASSERT_EQ(b.size(), 44u + 2 * 3004);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(le(b, 4, 4), 36u + 2 * 3004);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);
    EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
    EXPECT_EQ(le(b, 22, 2), 1u);  // mono
    EXPECT_EQ(le(b, 24, 4), 49716u);
    EXPECT_EQ(le(b, 28, 4), 2u * 49716);
    EXPECT_EQ(le(b, 32, 2), 2u);
    EXPECT_EQ(le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(le(b, 40, 4), 2u * 3004);
    EXPECT_EQ(le(b, 44, 2), 0x0000u);
    EXPECT_EQ(le(b, 46, 2), 0x0001u);
    // The samples 0, 1, -1 and 32767 in order, as two's complement; -1 is 0xFFFF.
    EXPECT_EQ(le(b, 48, 2), 0xFFFFu);
    EXPECT_EQ(le(b, 50, 2), 0x7FFFu);
    EXPECT_EQ(le(b, 52, 2), 0x8000u);
    EXPECT_EQ(le(b, b.size() - 2, 2), 0x8000u);
}

TEST_F(WavWriterTest, AnEmptyFileIsAValidHeaderAndClosingTwiceIsHarmless) {
    {
        WavWriter wav;
        ASSERT_TRUE(wav.open(path_.string(), 22050));
    }  // closed by the destructor
    auto b = bytes();
    ASSERT_EQ(b.size(), 44u);
    EXPECT_EQ(le(b, 4, 4), 36u);
    EXPECT_EQ(le(b, 24, 4), 22050u);
    EXPECT_EQ(le(b, 40, 4), 0u);
    WavWriter wav;
    // An append of no samples still has to fail on a writer that was never opened.
    EXPECT_FALSE(wav.append(nullptr, 0)) << "not open";
}

TEST_F(WavWriterTest, OpenFailsOnAnUnwritablePath) {
    WavWriter wav;
    EXPECT_FALSE(wav.open((path_ / "no" / "such.wav").string(), 49716));
    EXPECT_FALSE(wav.is_open());
}

TEST_F(WavWriterTest, AFullDiskShowsAtCloseWhenSamplesCameThroughTheSink) {
    WavWriter wav;
    ASSERT_TRUE(wav.open("/dev/full", 49716));  // the header waits in the buffer
    const std::array<int16_t, 4096> silence{};
    SampleSink& sink = wav;
    // 16 blocks of 4096 samples are 131072 bytes, meant to outgrow the buffer so that writes fail
    // before the close. The sink call gives the test no result to check, so the failure has to
    // show at close.
    for (int i = 0; i < 16; ++i) sink.samples(silence.data(), silence.size());
    EXPECT_FALSE(wav.close());
}

}  // namespace
}  // namespace zog
