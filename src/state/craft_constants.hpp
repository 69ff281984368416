#pragma once
// The craft's physics in figures, shared by the crafts and the objects that
// ride on them or fall from them.
#include <cstdint>

namespace zog {

// Every constant of the craft's physics. Speeds are in 1/64 fine unit per
// frame, positions in fine units (1/32 pixel).
namespace craft {
inline constexpr int16_t kSidePush = 63;
inline constexpr int16_t kGravity = 27;
inline constexpr int16_t kLift = 70;
inline constexpr int16_t kDive = 70;
inline constexpr int16_t kWaterBrake = 193;
inline constexpr int16_t kWaterLift = 21;
inline constexpr int16_t kWindPush = 32;
inline constexpr int16_t kWindSink = 16;
inline constexpr int16_t kSpeedLimit = 6144;
inline constexpr int16_t kMinX = -512, kMaxX = 9728;  // -16..304 pixels
inline constexpr int16_t kMinY = -608, kMaxY = 6112;  // -19..191 pixels
inline constexpr int16_t kWaterLineOffset = 18;       // rows from the sprite's top
inline constexpr int16_t kSideEffort = 63;
inline constexpr int16_t kUpEffort = 90;
inline constexpr int16_t kDownEffort = 90;
inline constexpr int16_t kAnimationPeriod = 200;
inline constexpr int16_t kMaxEffortSpent = 90;
inline constexpr int16_t kLandingRow = 20;  // rows from the sprite's top to its platform
// The craft's centre: this many columns right of its sprite's left edge and
// rows below its top.
inline constexpr int16_t kCentre = 16;
inline constexpr int16_t kMiddle = 10;
inline constexpr int16_t kEnergyAlways = 1;
inline constexpr int16_t kEnergyFlying = 2;
inline constexpr int16_t kEnergyInWater = 2;
inline constexpr int16_t kEnergyUp = 3;
inline constexpr int16_t kFirstFrame[2] = {218, 224};
inline constexpr int16_t kFramesPerPlayer = 6;
// The craft is drawn and erased only while its sprite's top-left pixel lies
// strictly within these bounds, which keep the sprite inside the page's margins.
inline constexpr int16_t kFieldLeft = -32, kFieldRight = 320;
inline constexpr int16_t kFieldTop = -20, kFieldBottom = 192;
}  // namespace craft

}  // namespace zog
