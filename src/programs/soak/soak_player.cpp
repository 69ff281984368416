/*
 * Turns a seeded random stream into key presses, one call of play() a frame. Each call first lets
 * go of the keys whose time is up, then either goes on typing a level code or picks a key by the
 * screen shown. Every key goes down through press(), which notes the frame for its release, so
 * nothing else has to remember to let it go. The draws come from one generator in the order the
 * code reaches them, so an added or moved draw changes the rest of the run for a given seed.
 */
#include "programs/soak/soak_player.hpp"

#include <algorithm>
#include <string_view>

#include "formats/level_set.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

// The result is used unchecked, so `name` must be one that key_by_name knows.
Key named(std::string_view name) {
    return *key_by_name(name);
}

// The keys of both players' crafts: up, down, left, right, fire.
const std::array<std::array<Key, 5>, 2>& craft_keys() {
    // fly() relies on this order: index 0 is up and index 4 is fire.
    static const std::array<std::array<Key, 5>, 2> keys{
        {{named("UP"), named("DOWN"), named("LEFT"), named("RIGHT"), named("RCTRL")},
         {named("W"), named("Z"), named("A"), named("S"), named("LCTRL")}}};
    return keys;
}

// Single characters are cut from this and passed to named(), so each must be a key's name by
// itself.
constexpr std::string_view kTyped = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

// The state steps by an odd constant and wraps at 64 bits, so it takes every value once before
// repeating; the shifts and multiplications then scatter its bits. The overflow is intended and
// well defined for unsigned numbers.
uint64_t SoakRandom::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// A key already down is left alone and keeps its first release frame, so `held_` has at most one
// entry for a key. With `frames` 1, a key pressed on frame 10 goes up at the start of frame 11.
void SoakPlayer::press(Pc& pc, Key k, uint32_t frames) {
    for (const Held& h : held_)
        if (h.key == k) return;
    pc.key(k, true);
    held_.push_back({k, frame_ + frames});
}

void SoakPlayer::type_code(Pc& pc, const Program& p) {
    // Mostly a real code of the mode, so that games start at later levels too.
    const LevelSet set(p.content.level_set);
    const int mode = p.game.mode();
    const uint16_t levels = set.order_length(mode);
    // Testing for 0 levels first also keeps the draw below from dividing by 0. One time in four a
    // single random character is pressed instead of a code.
    if (levels == 0 || random_.one_in(4)) {
        press(pc, named(kTyped.substr(random_.below(uint32_t(kTyped.size())), 1)), 1);
        return;
    }
    const uint16_t level = uint16_t(random_.below(levels));
    // One character a frame would need the keys to queue; the code goes in
    // over the next frames instead, one key at a time.
    code_ = set.code(mode, level);
    code_at_ = 0;
}

// Each of the ten keys has its own draw each frame, so several can go down together. Up has a
// chance of 1 in 6 and stays down 1 to 40 frames; fire has 1 in 20 and the other three 1 in 10,
// for 1 to 20 frames.
void SoakPlayer::fly(Pc& pc) {
    const int players = 2;
    for (int c = 0; c < players; ++c) {
        for (size_t k = 0; k < 5; ++k) {
            // Fire and the pedals (up) often, steering in bursts.
            const uint32_t chance = k == 0 ? 6 : k == 4 ? 20 : 10;
            if (random_.one_in(chance))
                press(pc, craft_keys()[size_t(c)][k], 1 + random_.below(k == 0 ? 40 : 20));
        }
    }
}

void SoakPlayer::play(Pc& pc, const Program& p) {
    ++frame_;
    // Releases come before any return below, so keys go up on time even while a code is typed or
    // the menu is left alone.
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->until <= frame_) {
            pc.key(it->key, false);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    if (!code_.empty()) {
        // Typing goes on whatever the screen. Each character is held one frame and the next comes
        // four frames later, so the key is up again in between and a doubled character gives two
        // presses: with "AA", down on 8, up on 9, down on 12.
        if (frame_ % 4 != 0) return;
        if (code_at_ == code_.size()) {
            // Mostly entered; now and then a typing slip first.
            press(pc, named(random_.one_in(8) ? "BACKSPACE" : "ENTER"), 1);
            code_ = {};
            return;
        }
        const char c = char(code_[code_at_++]);
        bool shifted = false;
        // A character without a key is skipped, and the typing moves on to the next.
        if (auto k = key_for_char(c, &shifted)) press(pc, *k, 1);
        return;
    }
    switch (p.screen) {
        case Screen::menu:
            if (frame_ < quiet_until_) return;
            // Chosen on frame 5000, the pause lasts until frame 7200; keys already held still go
            // up during it.
            if (random_.one_in(2000)) {
                // Long enough for the menu to play the attract screens.
                quiet_until_ = frame_ + 2200;
                return;
            }
            if (!random_.one_in(40)) return;
            // Out of 40 draws, one is Q, two C, three each F3, F4 and F5, ten F2, and the
            // remaining eighteen F1.
            switch (random_.below(40)) {
                case 0:
                    press(pc, named("Q"), 2);
                    break;
                case 1:
                case 2:
                    press(pc, named("C"), 2);
                    break;
                case 3:
                case 4:
                case 5:
                    press(pc, named("F3"), 2);
                    break;
                case 6:
                case 7:
                case 8:
                    press(pc, named("F4"), 2);
                    break;
                case 9:
                case 10:
                case 11:
                    press(pc, named("F5"), 2);
                    break;
                case 12:
                case 13:
                case 14:
                case 15:
                case 16:
                case 17:
                case 18:
                case 19:
                case 20:
                case 21:
                    press(pc, named("F2"), 2);
                    break;
                default:
                    press(pc, named("F1"), 2);
                    break;
            }
            return;
        case Screen::code_entry:
            if (!random_.one_in(6)) return;
            // Eight of the twelve values reach type_code(), two press ENTER, and one each
            // BACKSPACE and ESC.
            switch (random_.below(12)) {
                case 0:
                    press(pc, named("BACKSPACE"), 1);
                    break;
                case 1:
                    press(pc, named("ESC"), 1);
                    break;
                case 2:
                case 3:
                    press(pc, named("ENTER"), 1);
                    break;
                default:
                    type_code(pc, p);
                    break;
            }
            return;
        case Screen::settings:
            if (!random_.one_in(20)) return;
            switch (random_.below(5)) {
                case 0:
                    press(pc, named("ESC"), 2);
                    break;
                case 1:
                case 2:
                    press(pc, named("F1"), 2);
                    break;
                default:
                    press(pc, named("F2"), 2);
                    break;
            }
            return;
        case Screen::high_score_entry:
            if (!random_.one_in(5)) return;
            // ENTER comes on average after 13 other keys, so names of many lengths are entered,
            // empty ones among them.
            if (random_.one_in(14)) {
                press(pc, named("ENTER"), 1);
            } else if (random_.one_in(8)) {
                press(pc, named("BACKSPACE"), 1);
            } else {
                press(pc, named(kTyped.substr(random_.below(uint32_t(kTyped.size())), 1)), 1);
            }
            return;
        case Screen::game:
            // Giving up and the pause now and then; else flying.
            if (random_.one_in(30000)) {
                press(pc, named("ESC"), 2);
            } else if (random_.one_in(6000)) {
                press(pc, named("P"), 3);
            } else {
                // Flying draws nothing on a frame that gives up or pauses; craft keys pressed
                // earlier stay down until their own time.
                fly(pc);
            }
            return;
        case Screen::level_intro:
        case Screen::game_intro:
            if (random_.one_in(30)) press(pc, named("SPACE"), 2);
            return;
        default:
            // Pictures, scenes, the table, game over and the finale: mostly
            // left to run, sometimes skipped, rarely quit.
            if (random_.one_in(50000)) {
                press(pc, named("Q"), 2);
            } else if (random_.one_in(900)) {
                press(pc, named(random_.one_in(3) ? "ESC" : "SPACE"), 2);
            }
            return;
    }
}

}  // namespace zog
