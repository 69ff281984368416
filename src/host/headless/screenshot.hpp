#pragma once
// The screenshot key: the screen as shown, into the next free numbered PNG
// (zog-0001.png, zog-0002.png, ...) of a folder.
#include <optional>
#include <string>

namespace zog {

class Pc;

inline constexpr int kMaxScreenshots = 9999;

// The picture size for a shot scale: 0 the screen as it is, 320x200; N the
// screen at 4:3 as the window shows it at that scale, N x 320x240.
struct ShotSize {
    int width, height;
};
ShotSize shot_size(int scale);

// The shown screen stretched to `size` with sharp pixels, written to the
// first zog-NNNN.png that is not in `folder`: its path, or nothing with
// `error` set (no number left, or the file could not be written).
std::optional<std::string> save_screenshot(const Pc& pc, const std::string& folder, ShotSize size,
                                           std::string& error);

}  // namespace zog
