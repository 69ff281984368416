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

// How writes reach the chip. By default at once, each at its place in the log. A real
// bus takes time for each write (index, data and the waits the chip asks for), so a run of
// writes spreads over the samples and a lone one lands a little after its place.
struct Opl2Bus {
    double write_samples = 0;   // how long one write holds the bus
    double delay_samples = 0;   // from a write's place in the log to its start on the bus
    uint32_t lead_samples = 0;  // the chip has run this long, unheard, when the log begins
};
// An AdLib card's bus as the gate-level model of the chip is driven: a write (index, data
// and the waits after them) takes 1.675 samples and starts half a sample after its place,
// and the chip came out of reset five samples before the log's first line.
inline constexpr Opl2Bus kCardBus{1.675, 0.5, 5};

// Plays the events into the chip as it stands; `sink` receives the samples in blocks.
void play_opl2_log(const Opl2Log& log, Opl2& chip,
                   const std::function<void(const int16_t*, size_t)>& sink,
                   const Opl2Bus& bus = {});

}  // namespace zog
