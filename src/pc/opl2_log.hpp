#pragma once
// A register log for driving the OPL2 alone, one event a line:
//   W rr vv   write register rr with value vv (both hexadecimal, one or two digits)
//   S n       render n samples (decimal)
// "#" starts a comment; blank lines are allowed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "pc/opl2.hpp"

namespace zog {

struct Opl2LogEvent {
    enum class Kind : uint8_t { kWrite, kRender };
    Kind kind = Kind::kWrite;
    uint8_t reg = 0;
    uint8_t value = 0;
    uint32_t samples = 0;
};

struct Opl2Log {
    std::vector<Opl2LogEvent> events;
    uint64_t total_samples = 0;
};

struct Opl2LogParse {
    Opl2Log log;
    size_t error_line = 0;  // 1-based; 0 when the whole log was read
    std::string error;      // one line, naming the line
    bool ok() const { return error_line == 0; }
};

Opl2LogParse parse_opl2_log(std::istream& in);

// Plays the events into the chip as it stands; `sink` receives the samples in blocks.
void play_opl2_log(const Opl2Log& log, Opl2& chip,
                   const std::function<void(const int16_t*, size_t)>& sink);

}  // namespace zog
