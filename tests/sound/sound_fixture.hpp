#pragma once
// A fresh program with the AdLib card on its ports, a log of the register writes the chip
// takes, and ADLX blocks built from raw event bytes.
#include <string_view>
#include <utility>
#include <vector>

#include "pc/fm_card.hpp"
#include "pc/pc.hpp"
#include "pc/port_device.hpp"
#include "sound/sound.hpp"

namespace zog {

struct RegisterWrite {
    uint8_t reg;
    uint8_t value;
    uint32_t tick;  // the sequencer's tick_count when the chip took it
    PitTime time = 0;
    bool operator==(const RegisterWrite& o) const { return reg == o.reg && value == o.value; }
};

// Passes every access on to the card and notes each register write, pairing the data with
// the index its context (main program or handler) wrote last, as the card does.
class RegisterLog : public PortDevice {
  public:
    RegisterLog(const Pc& pc, PortDevice& card, const Sequencer& sequencer)
        : pc_(pc), card_(card), sequencer_(sequencer) {}
    void out8(uint16_t port, uint8_t value, PitTime now) override {
        uint8_t& index = index_[pc_.in_interrupt() ? 1 : 0];
        if (port == 0x388)
            index = value;
        else
            writes.push_back({index, value, sequencer_.tick_count, now});
        card_.out8(port, value, now);
    }
    uint8_t in8(uint16_t port, PitTime now) override { return card_.in8(port, now); }

    // The writes to one register, in order.
    std::vector<RegisterWrite> to(uint8_t reg) const {
        std::vector<RegisterWrite> out;
        for (const RegisterWrite& w : writes)
            if (w.reg == reg) out.push_back(w);
        return out;
    }
    std::vector<RegisterWrite> writes;

  private:
    const Pc& pc_;
    PortDevice& card_;
    const Sequencer& sequencer_;
    uint8_t index_[2] = {0, 0};
};

// A fresh PC and the sound system's records, whose interrupt routines run on them; no card
// on the ports.
struct SoundRecords {
    Pc pc;
    Sound sound;
    SoundRoutines routines{pc, sound};
};

struct SoundMachine : SoundRecords {
    FmCard card{pc};
    RegisterLog log{pc, card, sound.sequencer};

    SoundMachine() { pc.attach_fm(&log); }
    // Lets PC time pass until the sequencer has counted tick n.
    void run_to_tick(uint32_t n) {
        while (sound.sequencer.tick_count < n) pc.advance(16);
    }
    void run_seconds(double s) { pc.advance(uint32_t(s * kPitHz)); }
};

// Byte by byte: GCC 12 sees a false overflow in vector::insert at -O2.
inline void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
    for (uint8_t b : bytes) to.push_back(b);
}

// An ADLX block around an event stream, laid out as the program's blocks are.
inline std::vector<uint8_t> adlx_block(uint8_t voices, const std::vector<uint8_t>& stream,
                                       uint16_t tempo = 1421) {
    std::vector<uint8_t> b;
    auto tag = [&](std::string_view t) {
        for (char c : t) b.push_back(uint8_t(c));
    };
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
    };
    const uint32_t size = uint32_t(34 + stream.size());
    tag("ADLX");
    be32(size);
    tag("AHDR");
    be32(10);
    const uint8_t ahdr[10] = {
        2, 0, voices, 0, 0, 0, 0xA4, 0x01, uint8_t(tempo), uint8_t(tempo >> 8)};
    for (uint8_t x : ahdr) b.push_back(x);
    tag("IMAP");
    be32(0);
    tag("TRCK");
    for (int s = 0; s < 32; s += 8) b.push_back(uint8_t(size >> s));
    append(b, stream);
    return b;
}

// An instrument event: voice nibble v, then the 11 register bytes.
inline std::vector<uint8_t> instrument_event(uint8_t v, const std::vector<uint8_t>& regs) {
    std::vector<uint8_t> e{uint8_t(0x40 | v)};
    append(e, regs);
    return e;
}

inline std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> out;
    for (const auto& p : parts) append(out, p);
    return out;
}

// A sustained two-operator instrument, carrier level 0 (loudest), modulator 0x10.
inline const std::vector<uint8_t> kOrgan = {0x21, 0x10, 0xF2, 0x57, 0x00, 0x21,
                                            0x00, 0xF2, 0x57, 0x00, 0x0A};

}  // namespace zog
