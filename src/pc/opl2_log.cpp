/*
 * Reads a text register log into a list of events and plays such a list into a chip. Parsing goes
 * line by line and stops at the first bad line, keeping the events read before it; playback walks
 * the events in order, so register writes take effect between the sample runs that surround them.
 */
#include "pc/opl2_log.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

namespace zog {

namespace {

// The whole text must be consumed: "1g" in base 16 stops at "g" and fails. Overflow fails too, so
// the ten-digit 4294967296 is refused for a uint32_t although it passes the length check.
template <typename T>
bool parse_number(const std::string& text, int base, size_t max_digits, T& out) {
    if (text.empty() || text.size() > max_digits) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return ec == std::errc{} && ptr == end;
}

bool parse_event(const std::string& line, Opl2LogEvent& event, bool& blank) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string op, a, b, extra;
    // A fourth word is read only to detect it, so that "W 20 01 05" is refused rather than cut
    // short.
    words >> op >> a >> b >> extra;
    blank = op.empty();
    if (blank) return true;
    if (op == "W" && !b.empty() && extra.empty()) {
        event.kind = Opl2LogEvent::Kind::kWrite;
        return parse_number(a, 16, 2, event.reg) && parse_number(b, 16, 2, event.value);
    }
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
        // Must come before the push: a blank line leaves the event at its defaults, which would
        // play as a write of 0 to register 0.
        if (blank) continue;
        if (event.kind == Opl2LogEvent::Kind::kRender) result.log.total_samples += event.samples;
        result.log.events.push_back(event);
    }
    return result;
}

void play_opl2_log(const Opl2Log& log, Opl2& chip,
                   const std::function<void(const int16_t*, size_t)>& sink) {
    std::array<int16_t, 4096> block;
    for (const Opl2LogEvent& e : log.events) {
        if (e.kind == Opl2LogEvent::Kind::kWrite) {
            chip.write(e.reg, e.value);
            continue;
        }
        // S 10000 reaches the sink as 4096, 4096 and 1808 samples. The same buffer serves each
        // block, so the sink must use or copy the data before it returns.
        for (uint32_t left = e.samples; left > 0;) {
            size_t n = std::min<size_t>(left, block.size());
            chip.generate(block.data(), n);
            sink(block.data(), n);
            left -= uint32_t(n);
        }
    }
}

}  // namespace zog
