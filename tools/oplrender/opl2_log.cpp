/*
 * Turns a text register log into timed writes and samples from the chip. Parsing reads one event a
 * line and stops at the first malformed one; playing first works out the sample at which each
 * write lands, then alternates between sending the writes that are due and generating up to the
 * next one. The sample total summed while parsing fixes the length of the output, so bus delays
 * shift writes but never lengthen the sound.
 */
#include "oplrender/opl2_log.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <sstream>

namespace zog {

namespace {

template <typename T>
bool parse_number(const std::string& text, int base, size_t max_digits, T& out) {
    // The digit limit also refuses zero-padded values such as "007" for a register.
    if (text.empty() || text.size() > max_digits) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    // Trailing characters fail here, and so does a value too big for T: 4294967296 has ten digits
    // but overflows a 32-bit count.
    return ec == std::errc{} && ptr == end;
}

bool parse_event(const std::string& line, Opl2LogEvent& event, bool& blank) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string op, a, b, extra;
    words >> op >> a >> b >> extra;
    blank = op.empty();
    if (blank) return true;
    if (op == "W" && !b.empty() && extra.empty()) {
        event.kind = Opl2LogEvent::Kind::kWrite;
        return parse_number(a, 16, 2, event.reg) && parse_number(b, 16, 2, event.value);
    }
    // Words are read in order, so an empty b means that extra is empty too.
    if (op == "S" && !a.empty() && b.empty()) {
        event.kind = Opl2LogEvent::Kind::kRender;
        return parse_number(a, 10, 10, event.samples);
    }
    return false;
}

}  // namespace

Opl2LogParse parse_opl2_log(std::istream& in) {
    Opl2LogParse result;
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Opl2LogEvent event;
        bool blank = false;
        if (!parse_event(line, event, blank)) {
            result.error_line = number;
            result.error = "line " + std::to_string(number) +
                           ": expected \"W rr vv\", \"S n\" or a comment, got \"" + line + "\"";
            return result;
        }
        if (blank) continue;
        if (event.kind == Opl2LogEvent::Kind::kRender) result.log.total_samples += event.samples;
        result.log.events.push_back(event);
    }
    return result;
}

void play_opl2_log(const Opl2Log& log, Opl2& chip,
                   const std::function<void(const int16_t*, size_t)>& sink, const Opl2Bus& bus) {
    // When each write reaches the chip: at its place in the log, or later while the bus is
    // still busy with the writes before it. A write that lands within a sample counts from
    // the next one.
    struct Landing {
        uint64_t sample;
        uint8_t reg, value;
    };
    std::vector<Landing> writes;
    double nominal = 0, bus_free = 0;
    for (const Opl2LogEvent& e : log.events) {
        if (e.kind == Opl2LogEvent::Kind::kRender) {
            nominal += e.samples;
            continue;
        }
        // With kCardBus, three writes at place 0 start at 0.5, 2.175 and 3.85, and so land on
        // samples 1, 3 and 4.
        const double land = std::max(nominal + bus.delay_samples, bus_free);
        bus_free = land + bus.write_samples;
        writes.push_back({uint64_t(std::ceil(land)), e.reg, e.value});
    }
    std::array<int16_t, 4096> block;
    // The lead runs the chip's state forward, and its samples never reach the sink.
    for (uint32_t left = bus.lead_samples; left > 0;) {
        const uint32_t n = std::min<uint32_t>(left, uint32_t(block.size()));
        chip.generate(block.data(), n);
        left -= n;
    }
    size_t w = 0;
    for (uint64_t at = 0;;) {
        while (w < writes.size() && writes[w].sample <= at) {
            chip.write(writes[w].reg, writes[w].value);
            ++w;
        }
        // Tested after the writes, so one landing exactly at the end still reaches the chip, while
        // later ones are dropped.
        if (at == log.total_samples) break;
        // Any write still waiting lands after `at`, so each pass generates at least one sample.
        const uint64_t until =
            std::min(log.total_samples, w < writes.size() ? writes[w].sample : log.total_samples);
        const size_t n = size_t(std::min<uint64_t>(until - at, block.size()));
        chip.generate(block.data(), n);
        sink(block.data(), n);
        at += n;
    }
}

}  // namespace zog
