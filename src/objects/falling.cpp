/*
 * Advances one faller by a frame: sideways first, then gravity, then a sweep of the foot from its
 * old row to its new one, so a fast fall still meets a platform row it crosses between two frames.
 */
#include "objects/falling.hpp"

#include "objects/fine.hpp"

namespace zog {

namespace {

constexpr int16_t kLeftLimit = -512, kRightLimit = 10240;  // pixel -16 and 320
constexpr int16_t kBottom = 6144;                          // row 192

}  // namespace

Fall fall_step(const PlatformTable& plat, int16_t& x, int16_t& y, int16_t vx, int16_t& vy,
               int16_t gravity, int16_t half_width, int16_t height, LandingRule rule) {
    const int16_t nx = int16_t(x + vx);
    if (nx <= kLeftLimit || nx >= kRightLimit) return Fall::gone;
    x = nx;
    vy = int16_t(vy + gravity);
    if (vy < 0) {  // no landing while rising
        y = int16_t(y + vy);
        return Fall::falling;
    }
    const int16_t ny = int16_t(y + vy);
    if (ny >= kBottom) return Fall::gone;
    // Must be taken before y is overwritten: with height 16, a move from row 83 to 86 puts the
    // foot at 99 and then 102, which crosses a platform at row 100.
    const int16_t b0 = int16_t(pixel(y) + height);
    const int16_t b1 = int16_t(pixel(ny) + height);
    const int16_t f = int16_t(pixel(x) + half_width);
    y = ny;
    // A negative plat_left ends the list, so used slots must be packed at the front; the first
    // match wins.
    for (size_t k = 0; k < kPlatformSlots && plat.plat_left[k] >= 0; ++k) {
        const bool above = rule.from_on_row ? b0 <= plat.plat_y[k] : b0 < plat.plat_y[k];
        if (above && b1 >= plat.plat_y[k] && plat.plat_left[k] <= f &&
            f <= plat.plat_right[k] + rule.right_slack) {
            y = fine(plat.plat_y[k] - height);
            return Fall::landed;
        }
    }
    return Fall::falling;
}

}  // namespace zog
