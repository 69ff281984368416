/*
 * Seeding replaces one byte of the four-word state; a draw then runs one carry chain through the
 * words and scales the new first word to the caller's range.
 */
#include "game/random.hpp"

#include "program/program.hpp"

namespace zog {

namespace {

// a + b + carry_in as a 16-bit word; carry_in becomes the carry out.
uint16_t add_with_carry(uint16_t a, uint16_t b, uint32_t& carry) {
    const uint32_t sum = uint32_t(a) + b + carry;
    carry = sum >> 16;
    return uint16_t(sum);
}

}  // namespace

void seed_random(Program& p, uint8_t s) {
    uint16_t& w0 = p.game.random_state[0];
    w0 = uint16_t((w0 & 0x00FF) | uint16_t(s) << 8);
}

uint16_t random_below(Program& p, uint16_t n) {
    auto& w = p.game.random_state;
    uint32_t carry = 0;
    const uint16_t t = add_with_carry(n, w[0], carry);
    w[1] = add_with_carry(w[1], t, carry);
    w[2] = add_with_carry(w[2], w[1], carry);
    w[3] = add_with_carry(w[3], w[2], carry);
    w[0] = add_with_carry(t, w[3], carry);
    // Keeps the high word of the product, which stays below n: 0x8000 with n = 320 gives 160.
    return uint16_t((uint32_t(w[0]) * n) >> 16);
}

}  // namespace zog
