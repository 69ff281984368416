#pragma once
// The soak's player: random keys from a seed, weighted by the screen that runs
// so that it plays levels, types codes and names, opens the settings, loses
// its lives, reaches the table and now and then quits.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/keys.hpp"
#include "program/program.hpp"

namespace zog {

// splitmix64: small, fast and the same on every machine.
class SoakRandom {
  public:
    explicit SoakRandom(uint64_t seed) : state_(seed) {}
    uint64_t next();
    // 0 .. n-1.
    uint32_t below(uint32_t n) { return uint32_t(next() % n); }
    bool one_in(uint32_t n) { return below(n) == 0; }

  private:
    uint64_t state_;
};

class SoakPlayer {
  public:
    explicit SoakPlayer(uint64_t seed) : random_(seed) {}

    // Once a frame: releases the keys whose time is up, perhaps presses others.
    void play(Pc& pc, const Program& p);
    // A new session on a new PC: nothing is held.
    void reset() { held_.clear(); }
    SoakRandom& random() { return random_; }

  private:
    struct Held {
        Key key;
        uint64_t until;  // the frame it goes up
    };
    void press(Pc& pc, Key k, uint32_t frames);
    void type_code(Pc& pc, const Program& p);
    void fly(Pc& pc);

    SoakRandom random_;
    std::vector<Held> held_;
    uint64_t frame_ = 0;
    uint64_t quiet_until_ = 0;       // leaves the menu alone until then
    std::span<const uint8_t> code_;  // a level code being typed
    size_t code_at_ = 0;
};

}  // namespace zog
