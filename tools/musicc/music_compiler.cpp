/*
 * Compiles the text of a song into an ADLX block in two stages. Parsing goes line by line and
 * fills the tables of instruments and patterns and the list of patterns to play. Building then
 * walks that list, keeps the position as an exact fraction of beats, and adds events at absolute
 * ticks to a track, which build_adlx_block sorts and serializes. The first error is reported with
 * its line and ends the work. Instruments must be defined above the voice lines that use them,
 * while pattern names in a play line are looked up only when building.
 */
#include "music_compiler.hpp"

#include <array>
#include <map>
#include <numeric>
#include <optional>
#include <string_view>

#include "adlx_block.hpp"
#include "common/text_reader.hpp"
#include "fm_pitch.hpp"
#include "formats/adlx_reader.hpp"

namespace zog::musicc {

namespace {

// A time or a length in beats, as a fraction in lowest terms.
struct Beats {
    // The denominator stays positive and the fraction reduced; comparing and printing rely on
    // both.
    int64_t num = 0;
    int64_t den = 1;
};

// 6/4 becomes 3/2, and 0 over anything becomes 0/1, so zero has one form too. `den` must not be 0.
Beats beats(int64_t num, int64_t den) {
    const int64_t g = std::gcd(num, den);
    return {num / g, den / g};
}

// 1/3 + 1/6 is 9/18, reduced to 1/2. No rounding happens here, so long songs do not drift.
Beats operator+(Beats a, Beats b) {
    return beats(a.num * b.den + b.num * a.den, a.den * b.den);
}
// Comparing the parts is enough because both sides are in lowest terms.
bool operator==(Beats a, Beats b) {
    return a.num == b.num && a.den == b.den;
}

// The nearest tick; halves round up, so that positions, not lengths, are what is rounded.
uint32_t ticks(Beats b) {
    // Half a beat is 52.5 ticks: (210 + 2) / 4 = 53. Two half beats in a row thus fall on ticks 0,
    // 53 and 105, lasting 53 and 52 ticks, and the beat stays exact.
    return uint32_t((b.num * kTicksPerBeat * 2 + b.den) / (2 * b.den));
}

bool whole_measures(Beats b) {
    // 8/1 passes, 9/2 leaves 9 % 8 = 1 and fails. Position 0 passes, so a line may open with a
    // bar.
    return b.num % (4 * b.den) == 0;
}

// Mixed numbers for messages: 7/2 reads "3 1/2", 1/2 reads "1/2".
std::string describe(Beats b) {
    const int64_t whole = b.num / b.den;
    const int64_t part = b.num % b.den;
    if (part == 0) return std::to_string(whole);
    return (whole ? std::to_string(whole) + " " : "") + std::to_string(part) + "/" +
           std::to_string(b.den);
}

// The sign is tested before the cast, since a negative number would turn into a huge unsigned one.
std::optional<uint32_t> parse_number(std::string_view s, uint32_t max) {
    const std::optional<int> v = tools::parse_int(s);
    if (!v || *v < 0 || uint32_t(*v) > max) return std::nullopt;
    return uint32_t(*v);
}

// Looks at the first character only, so a malformed length such as "1/x" still counts as one and
// gets the message about lengths.
bool is_length(std::string_view s) {
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

// Without a slash, substr takes the whole text. A zero numerator is refused, so a note, rest or
// tie always takes time; the limit of 10000 keeps the parts small.
std::optional<Beats> parse_length(std::string_view s) {
    const size_t slash = s.find('/');
    const auto num = parse_number(s.substr(0, slash), 10000);
    if (!num || *num == 0) return std::nullopt;
    if (slash == std::string_view::npos) return beats(*num, 1);
    const auto den = parse_number(s.substr(slash + 1), 10000);
    if (!den || *den == 0) return std::nullopt;
    return beats(*num, *den);
}

std::optional<uint8_t> parse_hex_byte(std::string_view s) {
    if (s.size() != 2) return std::nullopt;
    uint8_t v = 0;
    for (char c : s) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (d < 0) return std::nullopt;
        v = uint8_t(v << 4 | d);
    }
    return v;
}

// What a word on a voice line stands for. A tie and a bar add no events when the song is built:
// the tie only moves time on, the bar is only checked while parsing.
enum class StepKind : uint8_t { instrument, volume_factor, note, rest, tie, bar };

struct Step {
    StepKind kind = StepKind::rest;
    int line = 0;
    std::string text;     // as written, for messages
    std::string name;     // the instrument
    uint32_t value = 0;   // the factor, or the note's frequency word
    bool legato = false;  // a note that changes the pitch without striking again
    // Stays 0 for instruments, volume factors and bars, which take no time.
    Beats length;
};

struct VoiceLine {
    int line = 0;
    uint8_t voice = 0;
    std::vector<Step> steps;
    // The running sum of the steps while the line is read, then the total that end_pattern
    // compares.
    Beats length;
};

struct Pattern {
    int line = 0;
    // Takes effect at the start of the pattern, wherever its line stands among the voices. It
    // stays in force afterwards: the song's own tempo is not restored when the pattern ends.
    std::optional<uint16_t> tempo;
    std::vector<VoiceLine> voices;
    // Set by end_pattern, once all voice lines are known to last the same.
    Beats length;
};

// One playing of a pattern; repeats are already written out as separate entries.
struct PlayEntry {
    std::string pattern;
    int line = 0;
};

// Holds the state of one song. Call parse first, and build only if it succeeded.
class Compiler {
  public:
    Compiler(const std::string& name, tools::Diagnostics& out) : name_(name), out_(out) {}

    bool parse(const std::string& text);
    // The block is meant for use only when this returns true; the size limit is tested after it
    // has been filled.
    bool build(std::vector<uint8_t>& block);

  private:
    bool fail(int line, const std::string& message) {
        out_.error({name_, line}, message);
        return false;
    }
    bool parse_line(int line, const std::vector<std::string>& w);
    bool parse_instrument(int line, const std::vector<std::string>& w);
    bool parse_tempo(int line, const std::vector<std::string>& w, uint16_t& tempo);
    bool parse_voice_line(int line, const std::vector<std::string>& w);
    bool end_pattern(int line);
    bool parse_play(int line, const std::vector<std::string>& w);

    std::string name_;
    tools::Diagnostics& out_;
    std::map<std::string, std::array<uint8_t, kInstrumentBytes>> instruments_;
    std::map<std::string, Pattern> patterns_;
    // Doubles as the parser's mode: while it is not empty, lines are read as the inside of that
    // pattern.
    std::string open_pattern_;  // the pattern being read, if any
    std::vector<PlayEntry> play_;
    std::optional<uint16_t> tempo_;
};

// Blank and comment lines yield no words and are skipped, so parse_line can rely on w[0].
bool Compiler::parse(const std::string& text) {
    tools::TextReader in(name_, text, out_);
    while (!in.done()) {
        const auto [line, s] = in.next();
        const std::vector<std::string_view> words = tools::words_before_comment(s);
        const std::vector<std::string> w(words.begin(), words.end());
        if (!w.empty() && !parse_line(line, w)) return false;
    }
    // Reported at the line that opened the pattern, as the end of the text would not show which
    // one is meant.
    if (!open_pattern_.empty())
        return fail(patterns_[open_pattern_].line, "pattern " + open_pattern_ + " has no \"end\"");
    return true;
}

bool Compiler::parse_line(int line, const std::vector<std::string>& w) {
    const std::string& key = w[0];
    if (!open_pattern_.empty()) {
        if (key == "end" && w.size() == 1) return end_pattern(line);
        if (key == "tempo") {
            uint16_t tempo = 0;
            if (!parse_tempo(line, w, tempo)) return false;
            patterns_[open_pattern_].tempo = tempo;
            return true;
        }
        // Only the shape is tested here, a character and a colon; parse_voice_line checks that the
        // character is a voice number.
        if (key.size() == 2 && key[1] == ':') return parse_voice_line(line, w);
        return fail(line, "expected a voice line \"V: ...\", \"tempo\" or \"end\" in pattern " +
                              open_pattern_ + ", not \"" + key + "\"");
    }
    if (key == "tempo") {
        if (tempo_) return fail(line, "the tempo is given twice (a pattern may change it)");
        uint16_t tempo = 0;
        if (!parse_tempo(line, w, tempo)) return false;
        tempo_ = tempo;
        return true;
    }
    if (key == "instrument") return parse_instrument(line, w);
    if (key == "pattern") {
        if (w.size() != 2) return fail(line, "pattern needs one name");
        if (patterns_.count(w[1])) return fail(line, "pattern " + w[1] + " is defined twice");
        // The lookup creates the entry, which the following lines fill in until "end".
        patterns_[w[1]].line = line;
        open_pattern_ = w[1];
        return true;
    }
    if (key == "play") return parse_play(line, w);
    return fail(line,
                "expected \"tempo\", \"instrument\", \"pattern\" or \"play\", not \"" + key + "\"");
}

bool Compiler::parse_tempo(int line, const std::vector<std::string>& w, uint16_t& tempo) {
    const auto t = w.size() == 2 ? parse_number(w[1], 65535) : std::nullopt;
    if (!t || *t == 0) return fail(line, "tempo needs a number of PIT counts per tick, 1..65535");
    tempo = uint16_t(*t);
    return true;
}

// The bytes are gathered in a local array and stored last, so a line with a bad byte defines no
// instrument.
bool Compiler::parse_instrument(int line, const std::vector<std::string>& w) {
    if (w.size() != 2 + kInstrumentBytes)
        return fail(line, "instrument needs a name and 11 register bytes in hex");
    if (instruments_.count(w[1])) return fail(line, "instrument " + w[1] + " is defined twice");
    std::array<uint8_t, kInstrumentBytes> bytes{};
    for (size_t i = 0; i < kInstrumentBytes; ++i) {
        const auto b = parse_hex_byte(w[2 + i]);
        if (!b) return fail(line, "\"" + w[2 + i] + "\" is not a register byte in hex");
        bytes[i] = *b;
    }
    // The indices count from 0 and the message from 1: bytes[4] is the byte it calls 5.
    if (bytes[4] > 3 || bytes[9] > 3) return fail(line, "a waveform (bytes 5 and 10) is 00..03");
    if (bytes[10] > 0x0F) return fail(line, "the last byte (feedback, connection) is 00..0F");
    instruments_[w[1]] = bytes;
    return true;
}

// Reads one voice of the open pattern into steps. Note names are turned into frequency words here,
// so building needs no more pitch work; positions count from the start of the pattern.
bool Compiler::parse_voice_line(int line, const std::vector<std::string>& w) {
    Pattern& pattern = patterns_[open_pattern_];
    const auto voice = parse_number(w[0].substr(0, 1), kVoices - 1);
    if (!voice) return fail(line, "a voice is 0..8, not \"" + w[0] + "\"");
    for (const VoiceLine& other : pattern.voices)
        if (other.voice == *voice)
            return fail(line, "voice " + std::to_string(*voice) + " has two lines in pattern " +
                                  open_pattern_);
    VoiceLine v;
    v.line = line;
    v.voice = uint8_t(*voice);
    for (size_t i = 1; i < w.size(); ++i) {
        const std::string& t = w[i];
        Step s;
        s.line = line;
        s.text = t;
        if (t == "|") {
            s.kind = StepKind::bar;
            // A bar takes no time; it lets the writer find a wrong length near where it happened.
            if (!whole_measures(v.length))
                return fail(line, "bar line at beat " + describe(v.length) +
                                      ", not at the end of a measure (4 beats)");
        } else if (t[0] == '@') {
            s.kind = StepKind::instrument;
            s.name = t.substr(1);
            // Only instruments read so far are known, which is why the definition has to come
            // first.
            if (!instruments_.count(s.name))
                return fail(line, "instrument " + s.name + " is not defined above");
        } else if (t[0] == 'v' && t.size() > 1) {
            const auto f = parse_number(std::string_view(t).substr(1), 255);
            if (!f) return fail(line, "a volume factor is v0..v255, not \"" + t + "\"");
            s.kind = StepKind::volume_factor;
            s.value = *f;
        } else if (is_length(t)) {
            // A length in its proper place is consumed together with its note, rest or tie further
            // down, so one that arrives here has nothing to belong to.
            return fail(line, "the length " + t + " follows no note, rest or ~");
        } else {
            if (t == "r") {
                s.kind = StepKind::rest;
            } else if (t == "~") {
                s.kind = StepKind::tie;
            } else {
                // A leading & marks the legato note and is cut off before the name is parsed.
                s.legato = t[0] == '&';
                const auto note = parse_note(std::string_view(t).substr(s.legato ? 1 : 0));
                if (!note)
                    return fail(line, "\"" + t + "\" is no note, rest, ~, @instrument or vN");
                const auto word = frequency_word(*note);
                if (!word) return fail(line, t + " is above the chip's highest note");
                s.kind = StepKind::note;
                s.value = *word;
            }
            // A note, rest or ~ without a length takes the one before it on the line.
            s.length = beats(1, 1);
            // Searches backwards past instruments, volume factors and bars: in "C4 1/2 | D4" the
            // D4 also lasts 1/2. The first timed step on a line finds nothing and keeps one beat.
            for (auto it = v.steps.rbegin(); it != v.steps.rend(); ++it) {
                if (it->kind == StepKind::note || it->kind == StepKind::rest ||
                    it->kind == StepKind::tie) {
                    s.length = it->length;
                    break;
                }
            }
            if (i + 1 < w.size() && is_length(w[i + 1])) {
                // Advancing i consumes the length, so the loop does not meet it again as a word of
                // its own.
                const auto length = parse_length(w[++i]);
                if (!length) return fail(line, "a length is N or N/M beats, not \"" + w[i] + "\"");
                s.length = *length;
            }
            v.length = v.length + s.length;
        }
        v.steps.push_back(s);
    }
    pattern.voices.push_back(v);
    return true;
}

// Closes the open pattern. The lines are compared as exact fractions, so thirds and quarters that
// add up to the same total match without tolerance.
bool Compiler::end_pattern(int line) {
    Pattern& p = patterns_[open_pattern_];
    if (p.voices.empty()) return fail(line, "pattern " + open_pattern_ + " has no voice line");
    p.length = p.voices[0].length;
    for (const VoiceLine& v : p.voices)
        if (!(v.length == p.length))
            return fail(v.line, "voice " + std::to_string(v.voice) + " lasts " +
                                    describe(v.length) + " beats and voice " +
                                    std::to_string(p.voices[0].voice) + " " + describe(p.length) +
                                    ": a pattern's lines must last the same");
    // Possible when the lines hold nothing but instruments, volume factors and bars.
    if (p.length.num == 0) return fail(line, "pattern " + open_pattern_ + " lasts no time");
    // Cleared last, because the messages above still need the name.
    open_pattern_.clear();
    return true;
}

// "A*3 B" adds A, A, A, B. Several play lines add to the same list in the order they are read.
bool Compiler::parse_play(int line, const std::vector<std::string>& w) {
    if (w.size() < 2) return fail(line, "play needs the patterns to play, in order");
    for (size_t i = 1; i < w.size(); ++i) {
        const size_t star = w[i].find('*');
        uint32_t times = 1;
        if (star != std::string::npos) {
            const auto n = parse_number(std::string_view(w[i]).substr(star + 1), 1000);
            if (!n || *n == 0) return fail(line, "a repeat is NAME*N with N 1..1000");
            times = *n;
        }
        // With no star the position is npos and the whole word is the name.
        const std::string name = w[i].substr(0, star);
        for (uint32_t k = 0; k < times; ++k) play_.push_back({name, line});
    }
    return true;
}

void add_event(Track& track, uint32_t tick, EventOrder order, uint8_t voice,
               std::vector<uint8_t> bytes) {
    track.events.push_back({tick, order, voice, std::move(bytes)});
}

// Works in four steps: check the play list, walk it to add events, close what still sounds, and
// add missing volume factors. Events may be added out of order, as build_adlx_block sorts them.
bool Compiler::build(std::vector<uint8_t>& block) {
    if (!tempo_) return fail(0, "the song needs a tempo line");
    if (play_.empty()) return fail(0, "the song needs a play line");
    // The highest voice number in the played patterns plus one: voices 0 and 4 alone give 5.
    // Patterns that are not played do not count.
    int voices = 0;
    for (const PlayEntry& e : play_) {
        // Checking the names first means that the later lookups with [] cannot create an empty
        // pattern.
        auto it = patterns_.find(e.pattern);
        if (it == patterns_.end()) return fail(e.line, "pattern " + e.pattern + " is not defined");
        for (const VoiceLine& v : it->second.voices) voices = std::max(voices, v.voice + 1);
    }
    Track track;
    track.voice_count = uint8_t(voices);
    track.first_tempo = *tempo_;
    // If the first pattern brings its own tempo, that event shares tick 0 with this one; the
    // stable sort keeps it second, so it wins.
    add_event(track, 0, EventOrder::tempo, 0,
              {adlx_opcode(AdlxEventKind::tempo), uint8_t(*tempo_ >> 8), uint8_t(*tempo_)});
    // Kept across patterns, so a tie or a legato note at the start of one can continue a note from
    // the one before.
    struct VoiceState {
        bool sounding = false;
        bool has_instrument = false;
    };
    std::array<VoiceState, kVoices> state{};
    auto key_off = [&](uint8_t v, Beats at) {
        add_event(track, ticks(at), EventOrder::key_off, v,
                  {adlx_opcode(AdlxEventKind::key_off, v)});
        state[v].sounding = false;
    };
    // Stays a fraction through the whole song; rounding to ticks happens separately at each event.
    Beats start;
    for (const PlayEntry& e : play_) {
        const Pattern& pattern = patterns_[e.pattern];
        if (pattern.tempo)
            add_event(track, ticks(start), EventOrder::tempo, 0,
                      {adlx_opcode(AdlxEventKind::tempo), uint8_t(*pattern.tempo >> 8),
                       uint8_t(*pattern.tempo)});
        for (uint8_t v = 0; v < voices; ++v) {
            VoiceState& s = state[v];
            const VoiceLine* line = nullptr;
            // At most one line matches, as parse_voice_line refuses a second one for the same
            // voice.
            for (const VoiceLine& l : pattern.voices)
                if (l.voice == v) line = &l;
            if (!line) {
                // A voice that the pattern leaves out rests through it.
                if (s.sounding) key_off(v, start);
                continue;
            }
            Beats t = start;
            for (const Step& step : line->steps) {
                switch (step.kind) {
                    case StepKind::instrument: {
                        std::vector<uint8_t> bytes{adlx_opcode(AdlxEventKind::instrument, v)};
                        const auto& regs = instruments_[step.name];
                        bytes.insert(bytes.end(), regs.begin(), regs.end());
                        add_event(track, ticks(t), EventOrder::instrument, v, bytes);
                        s.has_instrument = true;
                        break;
                    }
                    case StepKind::volume_factor:
                        add_event(
                            track, ticks(t), EventOrder::volume_factor, v,
                            {adlx_opcode(AdlxEventKind::volume_factor, v), uint8_t(step.value)});
                        break;
                    case StepKind::note: {
                        // Tested in playing order, not per pattern: an instrument chosen in an
                        // earlier pattern still serves.
                        if (!s.has_instrument)
                            return fail(step.line, "voice " + std::to_string(v) + " plays " +
                                                       step.text + " before any @instrument");
                        if (step.legato && !s.sounding)
                            return fail(step.line, step.text + " glides from no sounding note");
                        const Beats end = t + step.length;
                        // Compares rounded positions: a note of 1/300 beat at position 0 would
                        // start and end on tick 0. Requiring a later tick keeps its key-off from
                        // being sorted ahead of it.
                        if (ticks(end) <= ticks(t))
                            return fail(step.line, step.text + " lasts less than one tick");
                        // The key-off falls on the tick of the new note and is sorted before it,
                        // so the note strikes afresh. A legato note leaves the key down and only
                        // changes the pitch.
                        if (s.sounding && !step.legato) key_off(v, t);
                        add_event(track, ticks(t), EventOrder::note, v,
                                  {adlx_opcode(AdlxEventKind::note, v), uint8_t(step.value),
                                   uint8_t(step.value >> 8)});
                        s.sounding = true;
                        t = end;
                        break;
                    }
                    case StepKind::rest:
                        // A rest after a rest finds the voice already silent and adds no second
                        // key-off.
                        if (s.sounding) key_off(v, t);
                        t = t + step.length;
                        break;
                    case StepKind::tie:
                        // Whatever the voice was doing goes on: a sounding note is held, silence
                        // lasts longer.
                        t = t + step.length;
                        break;
                    case StepKind::bar:
                        break;
                }
            }
        }
        // One length moves all voices on together, because end_pattern made sure that the lines
        // agree.
        start = start + pattern.length;
    }
    // Notes held to the end are released on the last tick, before the end event.
    for (uint8_t v = 0; v < voices; ++v)
        if (state[v].sounding) key_off(v, start);
    // Rounded from the same position as the last key-offs, so no event comes after the track's
    // length.
    track.length_ticks = ticks(start);
    // Every voice gets its volume factor in the first batch: after the tables are cleared
    // the factor is 0, and the voice would stay silent.
    for (uint8_t v = 0; v < voices; ++v) {
        // Only a factor at tick 0 counts as given; with a later one the voice still gets 255 to
        // start with. At tick 0 the factor is sorted before the notes.
        bool given = false;
        for (const TrackEvent& e : track.events)
            given |= e.tick == 0 && e.order == EventOrder::volume_factor && e.voice == v;
        if (!given)
            add_event(track, 0, EventOrder::volume_factor, v,
                      {adlx_opcode(AdlxEventKind::volume_factor, v), 255});
    }
    block = build_adlx_block(std::move(track));
    // Measured on the finished block, since the number of delay bytes is not known earlier.
    if (block.size() > kMaxBlockBytes)
        return fail(0, "the block is " + std::to_string(block.size()) +
                           " bytes, more than the 64 KB the sequencer can address");
    return true;
}

}  // namespace

// A new Compiler for each call keeps songs apart, and && skips building when parsing failed.
bool compile_music(const std::string& text, const std::string& name, std::vector<uint8_t>& block,
                   tools::Diagnostics& out) {
    Compiler c(name, out);
    return c.parse(text) && c.build(block);
}

}  // namespace zog::musicc
