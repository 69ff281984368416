#pragma once
// Which device answers each I/O port: one table of port ranges, which the PC's reads and
// writes look up, from the main program and from a handler on the audio thread alike.
#include <array>
#include <cstddef>
#include <cstdint>

#include "pc/ports.hpp"

namespace zog {

enum class BusDevice : uint8_t { none, pic, pit, keyboard, game_port, fm, vga };

struct PortRange {
    uint16_t first = 0, last = 0;
    BusDevice device = BusDevice::none;
    // A timer interrupt run on the audio device's thread reaches the timer, the interrupt
    // controller and the FM card; the rest of the PC belongs to the main thread.
    bool audio_thread = false;
};

inline constexpr std::array kPortMap{
    PortRange{io::kPicCommand, io::kPicMask, BusDevice::pic, true},
    PortRange{io::kPitChannel0, io::kPitControl, BusDevice::pit, true},
    PortRange{io::kKeyboardData, io::kKeyboardData, BusDevice::keyboard, false},
    PortRange{io::kKeyboardStatus, io::kKeyboardStatus, BusDevice::keyboard, false},
    PortRange{io::kGamePort, io::kGamePort, BusDevice::game_port, false},
    PortRange{io::kFmIndex, io::kFmData, BusDevice::fm, true},
    PortRange{io::kVgaFirst, io::kVgaLast, BusDevice::vga, false},
};

// Every range lies below this port; the lookup holds one entry a port up to it.
inline constexpr uint16_t kMappedPorts = 0x400;

struct PortEntry {
    BusDevice device = BusDevice::none;
    bool audio_thread = false;
};

namespace detail {

constexpr std::array<PortEntry, kMappedPorts> decode_port_map() {
    std::array<PortEntry, kMappedPorts> entries{};
    for (const PortRange& r : kPortMap) {
        // Not a constant expression, and so no build, when a range is out of order, out of
        // the lookup or over another one.
        if (r.first > r.last || r.last >= kMappedPorts) throw "a port range out of place";
        for (size_t p = r.first; p <= r.last; ++p) {
            if (entries[p].device != BusDevice::none) throw "two devices on one port";
            entries[p] = {r.device, r.audio_thread};
        }
    }
    return entries;
}

inline constexpr std::array<PortEntry, kMappedPorts> kPortEntries = decode_port_map();

}  // namespace detail

constexpr PortEntry port_entry(uint16_t port) {
    return port < kMappedPorts ? detail::kPortEntries[port] : PortEntry{};
}

}  // namespace zog
