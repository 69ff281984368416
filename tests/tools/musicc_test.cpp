/*
 * Song texts go through compile_music, and the resulting blocks are compared byte for byte, played
 * on an emulated sound machine, or expected to fail with an exact message. The good songs pass
 * through one helper that reports the first diagnostic when compiling fails. Delay encoding, note
 * parsing and pitch words are also tested directly, so a wrong byte in a block can be traced to
 * its step. The playing test checks timing from the chip's register writes rather than from the
 * bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "adlx_block.hpp"
#include "fm_pitch.hpp"
#include "music_compiler.hpp"
#include "sound/sequencer.hpp"
#include "sound/sound_fixture.hpp"

namespace zog::musicc {
namespace {

using Bytes = std::vector<uint8_t>;

// The eleven bytes enter the stream in this same order. The text is exactly one source line with
// its own newline, which the line numbers expected of the fault cases rely on.
const std::string kInstrument = "instrument i  21 10 F2 57 00  21 00 F2 57 00  0A\n";

// A failed compile is recorded with EXPECT, not ASSERT, so the caller still gets a block and goes
// on. The message is built only on failure, because front() needs at least one diagnostic.
Bytes compile(const std::string& text) {
    Bytes block;
    tools::Diagnostics out("zog-musicc");
    const bool ok = compile_music(text, "m", block, out);
    EXPECT_TRUE(ok) << (ok ? "" : out.all().front().text());
    return block;
}

TEST(MusicCompiler, BlockHasTheLayoutTheSequencerReads) {
    const Bytes b = compile("tempo 1421\n" + kInstrument +
                            "pattern p\n"
                            "  0: @i v200 A4 1 r 1   # a beat of A, a beat of rest\n"
                            "end\n"
                            "play p\n");
    // The low four bits of the voice commands hold the voice, here 0. Tempo 1421 is 0x058D, high
    // byte first. In the note, 0x44 is the low byte of F-number 580 (0x244), and 0x32 is key-on
    // 0x20, block 4 shifted left by two (0x10) and the F-number's top bits, 2. A delay below 128
    // is one byte with bit 7 set: 105 is 0x69, so 0xE9.
    const Bytes stream = {0x60, 0x05, 0x8D,                                      // tempo
                          0x40, 0x21, 0x10, 0xF2, 0x57, 0x00, 0x21, 0x00, 0xF2,  // instrument
                          0x57, 0x00, 0x0A, 0x30, 0xC8,                          // factor 200
                          0x10, 0x44, 0x32,  // A4: block 4, F 580
                          0xE9,              // 105 ticks
                          0x20,              // key off
                          0xE9, 0x4D, 0x77};
    // The header before the stream takes 42 bytes, and the size leaves out the first 8, the ADLX
    // tag and the size itself. With 25 stream bytes that gives 59. Only the lowest size byte is
    // filled in below, so this song must stay small enough for a size under 256. TRCK carries the
    // same 59, low byte first, where the ADLX size has its high byte first.
    const uint32_t size = uint32_t(42 + stream.size() - 8);
    Bytes expected = {'A',
                      'D',
                      'L',
                      'X',
                      0,
                      0,
                      0,
                      uint8_t(size),
                      'A',
                      'H',
                      'D',
                      'R',
                      0,
                      0,
                      0,
                      10,
                      2,
                      0,
                      1,
                      0,
                      1,
                      0,
                      0xA4,
                      0x01,
                      0x8D,
                      0x05,
                      'I',
                      'M',
                      'A',
                      'P',
                      0,
                      0,
                      0,
                      0,
                      'T',
                      'R',
                      'C',
                      'K',
                      uint8_t(size),
                      0,
                      0,
                      0};
    append(expected, stream);
    EXPECT_EQ(b, expected);
}

TEST(MusicCompiler, DelaysAreLongThenShortAndEveryVoiceStartsWithAFactor) {
    // A long delay is two bytes without bit 7 that count units of 128 ticks, high byte first, and
    // a short one adds the rest. 420 is 3 * 128 + 36, so 00 03 A4. 128 leaves no rest and needs no
    // short byte. 70000 is more than one long delay holds: 511 * 128, then 35 * 128, then 112.
    for (const auto& [ticks, bytes] :
         {std::pair{420u, Bytes{0x00, 0x03, 0xA4}}, std::pair{128u, Bytes{0x00, 0x01}},
          std::pair{127u, Bytes{0xFF}}, std::pair{70000u, Bytes{0x01, 0xFF, 0x00, 0x23, 0xF0}}}) {
        Bytes out;
        append_delay(out, ticks);
        EXPECT_EQ(out, bytes) << ticks;
    }
    // Voice 1 gives no factor, voice 2 is not in the first pattern: both get 255 at once.
    const Bytes b = compile("tempo 1421\n" + kInstrument +
                            "pattern a\n  0: @i v10 C4 4\n  1: @i C3 4\nend\n"
                            "pattern b\n  2: @i E3 4\nend\nplay a b\n");
    // Byte 18 is the third byte of the AHDR data, after 8 bytes of ADLX header and 8 of AHDR tag
    // and length. Voice 2 counts although only the second pattern uses it.
    EXPECT_EQ(b[18], 3);  // voices
    // Searched as one unbroken run, so no delay or other command may come between the three
    // factors.
    const Bytes first = {0x30, 10, 0x31, 255, 0x32, 255};
    EXPECT_NE(std::search(b.begin(), b.end(), first.begin(), first.end()), b.end());
}

// The word joins the chip's two frequency registers: F-number in bits 0 to 9, block in bits 10 to
// 12, key-on in bit 13. The pitch is F * 49716 / 2^(20 - block) Hz, so A4 with F 580 in block 4
// gives 440.0.
TEST(MusicCompiler, NotesGetTheirPitchesFromBlockAndFNumber) {
    for (const auto& [name, hz] :
         {std::pair{"A4", 440.0}, std::pair{"C4", 261.626}, std::pair{"C0", 16.352},
          std::pair{"F#8", 5919.91}, std::pair{"Bb2", 116.541}, std::pair{"E5", 659.255}}) {
        const auto note = parse_note(name);
        ASSERT_TRUE(note) << name;
        const auto word = frequency_word(*note);
        ASSERT_TRUE(word) << name;
        EXPECT_TRUE(*word & 0x2000) << name;
        // Rounding F to a whole number costs least when F is large, which is why the next check
        // wants the finest block. C0 is the exception: it needs F 345 in block 0, below 512, and
        // there is no lower block to move to.
        EXPECT_NEAR(sounding_frequency(*word) / hz, 1.0, 0.001) << name;
        // The finest block: the F-number uses its top bit unless the note is below block 0's.
        EXPECT_TRUE((*word & 0x0200) || (*word & 0x1C00) == 0) << name;
    }
    // G8 parses as a note, so the dereference is valid; it is the pitch step that refuses it. Its
    // 6272 Hz lies above the 6208 Hz that F 1023 in block 7 reaches, while F#8 still fits.
    EXPECT_FALSE(frequency_word(*parse_note("G8")));
    for (const char* bad : {"H4", "C9", "C", "c4", "C#", "C44"}) EXPECT_FALSE(parse_note(bad));
}

TEST(MusicCompiler, SharpsOnASourceLineAreNotesAndAWordFromHashOnIsAComment) {
    // The voice line must bring its own newline, or \"end\" would run into it.
    const auto song = [](const std::string& voice_line) {
        return "tempo 1421\n" + kInstrument + "pattern p\n" + voice_line + "end\nplay p\n";
    };
    // The flats name the same semitones without a hash, so equal blocks show that each sharp was
    // read. The comparison with the plain notes rules out that accidentals are dropped from both
    // spellings.
    const Bytes sharps =
        compile(song("  0: @i v255 F#4 1 C#5 1/2 G#3 1/2 # sharps, then a comment\n"));
    EXPECT_EQ(sharps, compile(song("  0: @i v255 Gb4 1 Db5 1/2 Ab3 1/2\n")));
    EXPECT_NE(sharps, compile(song("  0: @i v255 F4 1 C5 1/2 G3 1/2\n")));
    // A comment glued to its hash still ends the line.
    EXPECT_EQ(compile(song("  0: @i v255 C4 1 #D4 1\n")), compile(song("  0: @i v255 C4 1\n")));
}

TEST(MusicCompiler, RepeatsAreUnrolledAndTheSongPlaysOnTheSequencer) {
    // One pass lasts 4 beats, or 420 ticks. The ~ prolongs D4 without a new key-on, so each pass
    // gives two note starts.
    const std::string song = "tempo 1421\n" + kInstrument +
                             "pattern p\n  0: @i v255 C4 1/2 D4 1/2 ~ 1 r 2\nend\nplay p*3\n";
    const Bytes b = compile(song);
    SoundMachine m;
    ASSERT_EQ(sound_init(m.pc, m.sound, kFmSynthesiser), kFmSynthesiser);
    // Ticks are measured from here because the counter need not be at zero after sound_init. The
    // first key-on is expected 3 ticks later, and the same 3 is taken off every note below.
    const uint32_t start = m.sound.sequencer.tick_count;
    ASSERT_EQ(play_music(m.pc, m.sound, b, 0, 165), 1);
    // Three passes end at 1260, so running to 1300 also catches the song starting over, seen as
    // the seventh note at 1261.
    m.run_to_tick(start + 3 + 1300);
    std::vector<uint32_t> notes;
    // Register B0 holds key-on for the first channel in bit 5. Writes without it, such as
    // key-offs, are no note starts.
    for (const RegisterWrite& w : m.log.to(0xB0))
        if (w.value & 0x20) notes.push_back(w.tick - start - 3);
    // Half a beat is 52.5 ticks: positions, not lengths, are rounded.
    EXPECT_EQ(notes, (std::vector<uint32_t>{0, 53, 420, 473, 840, 893, 1261}));
}

// Each text must yield exactly one error. Many of the faulty patterns also lack a play line, so a
// fault in a line must keep the whole-song checks from adding theirs. A fault of the whole song,
// such as a missing tempo, names the file without a line.
TEST(MusicCompiler, FaultsNameTheFileAndLine) {
    const std::string head = "tempo 1421\n" + kInstrument;  // lines 1 and 2
    struct Case {
        std::string text;
        std::string message;
    };
    for (const Case& c : {
             Case{"tempo 0\n", "m:1: error: tempo needs a number of PIT counts per tick, 1..65535"},
             Case{head + "tempo 1500\n",
                  "m:3: error: the tempo is given twice (a pattern may change it)"},
             Case{"instrument i 21 10 F2 57 00 21 00 F2 57 00\n",
                  "m:1: error: instrument needs a name and 11 register bytes in hex"},
             Case{"instrument i 21 10 F2 57 04 21 00 F2 57 00 0A\n",
                  "m:1: error: a waveform (bytes 5 and 10) is 00..03"},
             Case{"instrument i 21 10 F2 57 00 21 00 F2 57 00 1A\n",
                  "m:1: error: the last byte (feedback, connection) is 00..0F"},
             Case{"instrument i 2G 10 F2 57 00 21 00 F2 57 00 0A\n",
                  "m:1: error: \"2G\" is not a register byte in hex"},
             Case{head + "pattern p\n 9: @i C4\nend\n", "m:4: error: a voice is 0..8, not \"9:\""},
             Case{head + "pattern p\n 0: @j C4\nend\n",
                  "m:4: error: instrument j is not defined above"},
             Case{head + "pattern p\n 0: C4\nend\nplay p\n",
                  "m:4: error: voice 0 plays C4 before any @instrument"},
             Case{head + "pattern p\n 0: @i C4 4\n 1: @i C4 3\nend\n",
                  "m:5: error: voice 1 lasts 3 beats and voice 0 4: a pattern's lines must last "
                  "the same"},
             Case{head + "pattern p\n 0: @i C4 3 | r 1\nend\n",
                  "m:4: error: bar line at beat 3, not at the end of a measure (4 beats)"},
             Case{head + "pattern p\n 0: @i G8\nend\n",
                  "m:4: error: G8 is above the chip's highest note"},
             Case{head + "pattern p\n 0: @i X4\nend\n",
                  "m:4: error: \"X4\" is no note, rest, ~, @instrument or vN"},
             Case{head + "pattern p\n 0: @i C4 0\nend\n",
                  "m:4: error: a length is N or N/M beats, not \"0\""},
             Case{head + "pattern p\n 0: @i v300\nend\n",
                  "m:4: error: a volume factor is v0..v255, not \"v300\""},
             Case{head + "pattern p\n 0: @i v20 4\nend\n",
                  "m:4: error: the length 4 follows no note, rest or ~"},
             Case{head + "pattern p\n 0: @i C4 1/500\nend\nplay p\n",
                  "m:4: error: C4 lasts less than one tick"},
             Case{head + "pattern p\n 0: @i r 1 &C4 1\nend\nplay p\n",
                  "m:4: error: &C4 glides from no sounding note"},
             Case{head + "pattern p\n 0: @i C4\n 0: @i D4\nend\n",
                  "m:5: error: voice 0 has two lines in pattern p"},
             Case{head + "pattern p\n 0: @i C4\n", "m:3: error: pattern p has no \"end\""},
             Case{head + "pattern p\nend\n", "m:4: error: pattern p has no voice line"},
             Case{head + "pattern p\n 0: @i C4\nend\npattern p\n",
                  "m:6: error: pattern p is defined twice"},
             Case{head + "pattern p\n 0: @i C4\nend\nplay p q\n",
                  "m:6: error: pattern q is not defined"},
             Case{head + "pattern p\n 0: @i C4\nend\nplay p*0\n",
                  "m:6: error: a repeat is NAME*N with N 1..1000"},
             Case{head + "song p\n",
                  "m:3: error: expected \"tempo\", \"instrument\", \"pattern\" or \"play\", not "
                  "\"song\""},
             Case{head + "pattern p\n 0: @i C4\nend\n", "m: error: the song needs a play line"},
             Case{kInstrument + "pattern p\n 0: @i C4\nend\nplay p\n",
                  "m: error: the song needs a tempo line"},
             Case{head + "pattern p\n 0: @i C4 1/16 D4 E4 F4 G4 A4 B4 C5 C4 D4 E4 F4 G4 A4 B4 "
                         "C5\nend\nplay p*1000\n",
                  "m: error: the block is "},
         }) {
        Bytes block;
        tools::Diagnostics out("zog-musicc");
        EXPECT_FALSE(compile_music(c.text, "m", block, out)) << c.message;
        ASSERT_EQ(out.error_count(), 1) << c.message;
        // Only the beginning is compared, so the last case can leave out the block's size, which
        // would change with the encoding.
        EXPECT_EQ(out.all().front().text().substr(0, c.message.size()), c.message);
    }
}

}  // namespace
}  // namespace zog::musicc
