// Saved states through the real program: a state saved mid-level goes on, loaded in the same
// run or started from in a new one, exactly as the run that never stopped; a damaged file or
// one of another version is refused with one line and exit status 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "e2e/run_zog.hpp"
#include "formats/byte_order.hpp"
#include "formats/state_image.hpp"
#include "program/state_file.hpp"
#include "state/content.hpp"

namespace zog::e2e {
namespace {

struct Level {
    const char* options;
    const char* keys;   // pressed before the save, from the level's first frame
    const char* after;  // pressed after it, each time it goes on; ends with a dump and a shot
};

// The keys after the save, then the look of the run and its whole machine (the FM chip and
// the music's sequencer too, which the dump does not show) saved again.
std::string going_on(const std::string& name, const char* after) {
    return std::string(after) + "dump " + name + ".json\nshot " + name + ".png\nsave-state " +
           name + ".state\nwait 1\n";
}

TEST(SavedState, GoesOnAsTheRunThatNeverStoppedInTheSameRunAndInANewOne) {
    const Level levels[] = {
        {"--warp 2", "press UP\nwait 40\nrelease UP\npress RIGHT\nwait 25\n",
         "wait 1\nrelease RIGHT\npress UP\nwait 30\nrelease UP\npress RCTRL\nwait 3\n"
         "release RCTRL\nwait 120\n"},
        {"--warp 6 --difficulty hard", "press UP\nwait 70\n",
         "wait 1\nrelease UP\npress LEFT\nwait 40\nrelease LEFT\nwait 150\n"},
        // Two players, both flying.
        {"--warp 3 --players 2", "press UP\npress W\nwait 50\nrelease W\npress A\nwait 20\n",
         "wait 1\nrelease UP\nrelease A\npress D\nwait 30\nrelease D\npress UP\nwait 60\n"
         "release UP\nwait 90\n"},
    };
    for (const Level& l : levels) {
        SCOPED_TRACE(l.options);
        ScratchDir dir("e2e-saved-state");
        // On, then back to the save and on again with the same keys; saved again at once.
        write_file(dir / "s.txt", std::string(INTO_THE_LEVEL) + "wait 80\n" + l.keys +
                                      "save-state mid.state\n" + going_on("on", l.after) +
                                      "load-state mid.state\nsave-state again.state\n" +
                                      going_on("back", l.after));
        RunResult r =
            run_zog(dir.path(), std::string("--headless ") + l.options + " --script s.txt");
        ASSERT_EQ(r.status, 0) << r.output;
        write_file(dir / "t.txt", going_on("new", l.after));
        r = run_zog(dir.path(), "--headless --state mid.state --script t.txt");
        ASSERT_EQ(r.status, 0) << r.output;

        const std::string on = read_file(dir / "on.json");
        const Json state = Json::parse(on);
        ASSERT_EQ(state["screen"].string().value_or(""), "game");
        EXPECT_EQ(read_file(dir / "back.json"), on);
        EXPECT_EQ(read_file(dir / "new.json"), on);
        EXPECT_EQ(read_file(dir / "back.png"), read_file(dir / "on.png"));
        EXPECT_EQ(read_file(dir / "new.png"), read_file(dir / "on.png"));
        EXPECT_EQ(read_file(dir / "back.state"), read_file(dir / "on.state"));
        EXPECT_EQ(read_file(dir / "new.state"), read_file(dir / "on.state"));
        EXPECT_NE(read_file(dir / "on.state"), read_file(dir / "mid.state"));
        // Saved, loaded and saved again: the same file.
        EXPECT_EQ(read_file(dir / "again.state"), read_file(dir / "mid.state"));
    }
}

void reseal(std::string& bytes) {
    seal_state_image({reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
}

// bad.state refused with the one line `said` and exit status 2: started from, and loaded by
// a script in the middle of a level.
void expect_refused(const ScratchDir& dir, const std::string& said) {
    RunResult r = run_zog(dir.path(), "--headless --state bad.state");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, said);
    write_file(dir / "t.txt", INTO_THE_LEVEL "wait 100\nload-state bad.state\nwait 200\n");
    r = run_zog(dir.path(), "--headless --warp 1 --script t.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, said);
}

struct Refusal {
    const char* what;
    std::string (*damage)(std::string);
    const char* line;  // what zog says, after "zog: bad.state: "
};

TEST(SavedState, ADamagedFileOrOneOfAnotherVersionIsRefusedWithOneLineAndStatus2) {
    ScratchDir dir("e2e-saved-state-refused");
    write_file(dir / "s.txt", INTO_THE_LEVEL "wait 100\nsave-state good.state\nwait 2\n");
    ASSERT_EQ(run_zog(dir.path(), "--headless --warp 1 --script s.txt").status, 0);
    const std::string good = read_file(dir / "good.state");
    ASSERT_GT(good.size(), kStateHeaderBytes);

    const Refusal cases[] = {
        {"a flipped byte",
         [](std::string b) {
             b[b.size() / 2] = char(b[b.size() / 2] ^ 0x20);
             return b;
         },
         "saved state damaged (checksum)"},
        {"cut in half", [](std::string b) { return b.substr(0, b.size() / 2); },
         "saved state truncated or overlong"},
        {"not a saved state", [](std::string) { return std::string("wait 1\n"); },
         "not a zog saved state"},
        {"another format version",
         [](std::string b) {
             b[8] = char(kStateFormatVersion + 1);
             return b;
         },
         "saved state format 2, this zog reads format 1"},
        {"another zog version",
         [](std::string b) {
             std::fill(b.begin() + 12, b.begin() + 28, '\0');
             b.replace(12, 5, "0.0.1");
             return b;
         },
         "saved by zog 0.0.1, this is zog " ZOG_VERSION},
        {"other content",
         [](std::string b) {
             b[28] = char(b[28] ^ 1);
             reseal(b);
             return b;
         },
         "saved state of other game content"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(dir / "bad.state", c.damage(good));
        expect_refused(dir, std::string("zog: bad.state: ") + c.line + "\n");
    }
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

struct Damage {
    const char* what;
    std::function<void(Snapshot&)> in_state;             // changed before writing
    std::function<void(std::vector<uint8_t>&)> in_file;  // changed after (then resealed)
    std::string reason;
};

// Written from a state of a real run with one field out of range (or the file changed
// after, its checksum made right again): refused, started from or loaded mid-level.
TEST(SavedState, AFieldOutOfRangeIsRefusedWithOneLineAndStatus2) {
    ScratchDir dir("e2e-saved-state-field");
    write_file(dir / "s.txt", INTO_THE_LEVEL "wait 100\nsave-state good.state\nwait 2\n");
    ASSERT_EQ(run_zog(dir.path(), "--headless --warp 1 --script s.txt").status, 0);
    const std::string text = read_file(dir / "good.state");
    const std::vector<uint8_t> good(text.begin(), text.end());
    auto in_play = std::make_unique<Snapshot>();
    ASSERT_EQ(read_state_file(good, builtin_content(), ZOG_VERSION, *in_play), "");
    ASSERT_TRUE(in_play->program.sound.sequencer.music_on);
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
             // The PC chunk's last fixed byte before the device's timer time: shown_pending.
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
        SCOPED_TRACE(d.what);
        auto s = std::make_unique<Snapshot>(*in_play);
        d.in_state(*s);
        std::string error;
        std::vector<uint8_t> bytes = write_state_file(*s, content, ZOG_VERSION, error);
        ASSERT_EQ(error, "");
        d.in_file(bytes);
        seal_state_image(bytes);
        write_file(dir / "bad.state", std::string(bytes.begin(), bytes.end()));
        expect_refused(dir, "zog: bad.state: " + d.reason + "\n");
    }
}

TEST(SavedState, OutsideALevelNothingIsSavedOrLoadedAndTheRunSaysWhy) {
    ScratchDir dir("e2e-saved-state-outside");
    write_file(dir / "s.txt", "wait 5\nsave-state x.state\nload-state x.state\nwait 5\n");
    const RunResult r = run_zog(dir.path(), "--headless --script s.txt");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output,
              "zog: save-state x.state: no save outside a level\n"
              "zog: load-state x.state: no load outside a level\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.state"));
    // A demo being recorded has no place for a moment of another run.
    write_file(dir / "t.txt", INTO_THE_LEVEL
               "wait 100\nsave-state y.state\nwait 1\n"
               "load-state y.state\nwait 1\n");
    const RunResult recording =
        run_zog(dir.path(), "--headless --warp 1 --record r.demo --script t.txt");
    EXPECT_EQ(recording.status, 0);
    EXPECT_EQ(recording.output, "zog: load-state y.state: no load while a demo records\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "y.state"));
    // Nor one being replayed, which goes on by its own times.
    write_file(dir / "u.txt", "wait 390\nsave-state z.state\nload-state y.state\nwait 1\n");
    const RunResult playing =
        run_zog(dir.path(), "--headless --warp 1 --play r.demo --script u.txt");
    EXPECT_EQ(playing.status, 0);
    EXPECT_EQ(playing.output,
              "zog: save-state z.state: no saved states while a demo plays\n"
              "zog: load-state y.state: no saved states while a demo plays\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "z.state"));
}

}  // namespace
}  // namespace zog::e2e
