#include "program/state_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "formats/byte_order.hpp"
#include "formats/state_image.hpp"
#include "program/played_run.hpp"

namespace zog {
namespace {

constexpr const char* kVersion = "9.9.9";

// A snapshot of the first level, 120 frames into play with its music on.
const Snapshot& level_in_play() {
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

std::string refusal(std::span<const uint8_t> bytes) {
    auto out = std::make_unique<Snapshot>();
    return read_state_file(bytes, builtin_content(), kVersion, *out);
}

TEST(StateFile, ReadBackAndWrittenAgainIsTheSameFileAndTheSameState) {
    const Snapshot& s = level_in_play();
    ASSERT_EQ(s.program.screen, Screen::game);
    ASSERT_TRUE(s.program.sound.sequencer.music_on);
    const std::vector<uint8_t> bytes = file_of(s);
    auto read = std::make_unique<Snapshot>();
    ASSERT_EQ(read_state_file(bytes, builtin_content(), kVersion, *read), "");
    EXPECT_EQ(file_of(*read), bytes);
    // The music's view into the built-in data points where it did.
    const ChannelRecord& music = read->program.sound.sequencer.channels[kMusicChannel];
    EXPECT_EQ(music.block.data(), builtin_content().level_music.data());
    EXPECT_EQ(music.block.size(), builtin_content().level_music.size());
    // A fresh machine's state is a state too.
    const auto fresh = std::make_unique<Snapshot>();
    EXPECT_EQ(refusal(file_of(*fresh)), "");
}

TEST(StateFile, AViewOutsideTheContentIsNotWritten) {
    auto s = std::make_unique<Snapshot>(level_in_play());
    static const std::array<uint8_t, 4> elsewhere{1, 2, 3, 4};
    s->program.sound.sequencer.channels[kMusicChannel].block = elsewhere;
    std::string error;
    EXPECT_TRUE(write_state_file(*s, builtin_content(), kVersion, error).empty());
    EXPECT_EQ(error, "channel block lies outside the game's content");
}

// Where a chunk's payload begins in a file.
size_t chunk_at(const std::vector<uint8_t>& bytes, std::string_view tag) {
    for (size_t at = kStateHeaderBytes; at + 8 <= bytes.size(); at += 8 + le32(bytes, at + 4))
        if (std::equal(tag.begin(), tag.end(), bytes.begin() + long(at))) return at + 8;
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

// Where the music channel's view of the level music is written: its block number (the
// level music's among the content's blocks), offset and length.
size_t music_view_at(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> view;
    put_le32(view, 19);
    put_le32(view, 0);
    put_le32(view, uint32_t(builtin_content().level_music.size()));
    const auto from = bytes.begin() + long(chunk_at(bytes, "PROG"));
    const auto at = std::search(from, bytes.end(), view.begin(), view.end());
    EXPECT_NE(at, bytes.end());
    return size_t(at - bytes.begin());
}

void set_le32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = uint8_t(v >> 8 * i);
}

struct Damage {
    const char* what;
    std::function<void(Snapshot&)> in_state;             // changed before writing
    std::function<void(std::vector<uint8_t>&)> in_file;  // changed after (then resealed)
    std::string reason;
};

TEST(StateFile, RefusesEachDamagedFieldWithItsReason) {
    const Content& content = builtin_content();
    const auto none = [](Snapshot&) {};
    const auto as_written = [](std::vector<uint8_t>&) {};
    const Damage cases[] = {
        {"a count past its table",
         [](Snapshot& s) { s.program.front_end.actor_count = kMaxActors + 1; }, as_written,
         "saved state damaged: actor_count"},
        {"an interrupt handler that does not exist",
         [](Snapshot& s) { s.pc.vectors[8] = InterruptHandler(7); }, as_written,
         "saved state damaged: interrupt handler"},
        {"a timer client that does not exist",
         [](Snapshot& s) { s.program.sound.timer.slots[3].client = TimerClient(4); }, as_written,
         "saved state damaged: timer client"},
        {"a timer handle's slot past the table",
         [](Snapshot& s) { s.program.sound.timer.handle_slot[2] = kTimerSlots; }, as_written,
         "saved state damaged: timer handle slot"},
        {"a screen that does not exist", [](Snapshot& s) { s.program.screen = Screen(16); },
         as_written, "saved state damaged: screen"},
        {"a trip to a platform past the table",
         [](Snapshot& s) { s.program.game.passengers.pass_to[0] = int16_t(kPlatformSlots); },
         as_written, "saved state damaged: pass_to"},
        {"a third player", [](Snapshot& s) { s.program.game.player_count = 3; }, as_written,
         "saved state damaged: player_count"},
        {"a difficulty past the tables", [](Snapshot& s) { s.program.game.difficulty = 3; },
         as_written, "saved state damaged: difficulty"},
        {"a bird's animation past its class's",
         [](Snapshot& s) {
             s.program.game.objects.obj_class[0] = uint16_t(ObjectClassId::bird);
             s.program.game.objects.obj_data[0] = 12;
         },
         as_written, "saved state damaged: a bird's obj_data"},
        {"a stream position past the block's end",
         [](Snapshot& s) {
             ChannelRecord& c = s.program.sound.sequencer.channels[kMusicChannel];
             c.position = uint32_t(c.block.size() + 1);
         },
         as_written, "saved state damaged: channel stream past its block"},
        {"voices past the chip's nine",
         [](Snapshot& s) { s.program.sound.sequencer.channels[9].first_voice = 10; }, as_written,
         "saved state damaged: channel voices"},
        {"a flag that is neither 0 nor 1", none,
         [](std::vector<uint8_t>& b) {
             // The last byte of the PC chunk's fixed part before pit_clock: shown_pending.
             b[chunk_at(b, "FM  ") - 8 - 8 - 1] = 2;
         },
         "saved state damaged: shown pending"},
        {"a block offset past its block", none,
         // Offset 1: the view's end lies one past the block's.
         [](std::vector<uint8_t>& b) { set_le32(b, music_view_at(b) + 4, 1); },
         "saved state damaged: channel block"},
        {"a block number past the content's", none,
         [](std::vector<uint8_t>& b) { set_le32(b, music_view_at(b), 27); },
         "saved state damaged: channel block"},
        {"an operator's envelope state that does not exist", none,
         [](std::vector<uint8_t>& b) {
             // Operator 0: five registers, the phase (4), the level (2), then the state.
             b[chunk_at(b, "FM  ") + 5 + 4 + 2] = 4;
         },
         "saved state damaged: envelope state"},
        {"a chunk cut short", none,
         [](std::vector<uint8_t>& b) {
             // Its last byte dropped, and its length and the image's one less.
             const size_t at = chunk_at(b, "FM  ");
             const uint32_t length = le32(b, at - 4);
             b.erase(b.begin() + long(at + length - 1));
             set_le32(b, at - 4, length - 1);
             set_le32(b, 44, le32(b, 44) - 1);
         },
         "saved state damaged: chunk FM cut short"},
        {"a frame other than the PC's", none,
         [](std::vector<uint8_t>& b) { b[36] = uint8_t(b[36] + 1); },
         "saved state damaged: its frame differs from the PC's"},
    };
    for (const Damage& d : cases) {
        auto s = std::make_unique<Snapshot>(level_in_play());
        d.in_state(*s);
        std::string error;
        std::vector<uint8_t> bytes = write_state_file(*s, content, kVersion, error);
        ASSERT_EQ(error, "") << d.what;
        d.in_file(bytes);
        seal_state_image(bytes);
        EXPECT_EQ(refusal(bytes), d.reason) << d.what;
    }
}

TEST(StateFile, RefusesAnotherVersionOtherContentAndDamageToTheImage) {
    const std::vector<uint8_t> bytes = file_of(level_in_play());
    auto out = std::make_unique<Snapshot>();
    EXPECT_EQ(read_state_file(bytes, builtin_content(), "9.9.8", *out),
              "saved by zog 9.9.9, this is zog 9.9.8");
    Content other = builtin_content();
    other.level_music = other.level_music.first(other.level_music.size() - 1);
    EXPECT_NE(content_identity(other), content_identity(builtin_content()));
    EXPECT_EQ(read_state_file(bytes, other, kVersion, *out), "saved state of other game content");
    std::vector<uint8_t> flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x01;
    EXPECT_EQ(refusal(flipped), "saved state damaged (checksum)");
    EXPECT_EQ(refusal(std::span(bytes).first(bytes.size() - 1)),
              "saved state truncated or overlong");
}

}  // namespace
}  // namespace zog
