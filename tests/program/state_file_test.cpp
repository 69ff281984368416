/*
 * Writes snapshots as state files, reads them back and checks the bytes, the views into the game's
 * content and the exact refusal messages. One snapshot taken in play is the common input, turned
 * into bytes by `file_of`. Writer and reader are both given the content and the version, and the
 * refusal test changes one thing at a time against a good file.
 */
#include "program/state_file.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "program/played_run.hpp"

namespace zog {
namespace {

constexpr const char* kVersion = "9.9.9";

// A snapshot of the first level, 120 frames into play with its music on.
const Snapshot& level_in_play() {
    // The level is played once, at the first call, and the result is shared. It is const, so a
    // test that needs to change it copies it first.
    static const std::unique_ptr<Snapshot> s = [] {
        auto out = std::make_unique<Snapshot>();
        PlayedRun r(1);
        uint64_t base = 0;
        r.at_retrace = [&](Pc& pc) {
            if (base) play_keys(pc, base);
        };
        r.at_frame_top = [&](PlayedRun& run) {
            if (run.tops == 1) base = run.pc.frame();
            if (run.tops < 120) return;
            take_snapshot(run.p, &run.card, *out);
            run.stop();
        };
        r.run();
        return out;
    }();
    return *s;
}

std::vector<uint8_t> file_of(const Snapshot& s) {
    std::string error;
    std::vector<uint8_t> bytes = write_state_file(s, builtin_content(), kVersion, error);
    EXPECT_EQ(error, "");
    return bytes;
}

// Gives the reader's message, which is empty when the file was accepted.
std::string refusal(std::span<const uint8_t> bytes) {
    auto out = std::make_unique<Snapshot>();
    return read_state_file(bytes, builtin_content(), kVersion, *out);
}

TEST(StateFile, ReadBackAndWrittenAgainIsTheSameFileAndTheSameState) {
    const Snapshot& s = level_in_play();
    ASSERT_EQ(s.program.screen, Screen::game);
    // With music on, the music channel holds a view into the content, which the checks below need.
    ASSERT_TRUE(s.program.sound.sequencer.music_on);
    const std::vector<uint8_t> bytes = file_of(s);
    auto read = std::make_unique<Snapshot>();
    ASSERT_EQ(read_state_file(bytes, builtin_content(), kVersion, *read), "");
    // Comparing a second writing covers everything the file holds, without comparing snapshots
    // field by field.
    EXPECT_EQ(file_of(*read), bytes);
    // The music's view into the built-in data points where it did.
    const ChannelRecord& music = read->program.sound.sequencer.channels[kMusicChannel];
    // Compares addresses, not bytes: a copy of the music with equal contents would fail here.
    EXPECT_EQ(music.block.data(), builtin_content().level_music.data());
    EXPECT_EQ(music.block.size(), builtin_content().level_music.size());
    // A fresh machine's state is a state too.
    const auto fresh = std::make_unique<Snapshot>();
    EXPECT_EQ(refusal(file_of(*fresh)), "");
}

TEST(StateFile, AViewOutsideTheContentIsNotWritten) {
    auto s = std::make_unique<Snapshot>(level_in_play());
    static const std::array<uint8_t, 4> elsewhere{1, 2, 3, 4};
    // The block only points at these bytes. They belong to the test and not to the content, so the
    // writer must return nothing and name the view.
    s->program.sound.sequencer.channels[kMusicChannel].block = elsewhere;
    std::string error;
    EXPECT_TRUE(write_state_file(*s, builtin_content(), kVersion, error).empty());
    EXPECT_EQ(error, "channel block lies outside the game's content");
}

TEST(StateFile, RefusesAnotherVersionOtherContentAndDamageToTheImage) {
    const std::vector<uint8_t> bytes = file_of(level_in_play());
    auto out = std::make_unique<Snapshot>();
    EXPECT_EQ(read_state_file(bytes, builtin_content(), "9.9.8", *out),
              "saved by zog 9.9.9, this is zog 9.9.8");
    Content other = builtin_content();
    // Only this copy's view gets one element shorter; the built-in data stays as it is.
    other.level_music = other.level_music.first(other.level_music.size() - 1);
    EXPECT_NE(content_identity(other), content_identity(builtin_content()));
    EXPECT_EQ(read_state_file(bytes, other, kVersion, *out), "saved state of other game content");
    std::vector<uint8_t> flipped = bytes;
    // One bit changes and the length stays the same, so the checksum has to find it.
    flipped[bytes.size() / 2] ^= 0x01;
    EXPECT_EQ(refusal(flipped), "saved state damaged (checksum)");
    // One byte short is refused for its length, with a message other than the checksum's.
    EXPECT_EQ(refusal(std::span(bytes).first(bytes.size() - 1)),
              "saved state truncated or overlong");
}

}  // namespace
}  // namespace zog
