/*
 * Saves the shown screen as the next free numbered PNG of a folder. save_screenshot first claims a
 * name by creating an empty file, then stretches the picture if the wanted size differs from the
 * screen's, and has write_png fill the claimed file. If that write fails, it tries to remove the
 * file, so that the number does not stay taken by a broken picture.
 */
#include "host/headless/screenshot.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "capture/png_writer.hpp"
#include "pc/pc.hpp"

namespace zog {

namespace {

// Pads to four digits: 7 gives zog-0007.png.
std::string numbered_name(int n) {
    std::string digits = std::to_string(n);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "zog-" + digits + ".png";
}

}  // namespace

// Even scale 1 stretches the screen, to 320x240; scale 2 gives 640x480.
ShotSize shot_size(int scale) {
    if (scale <= 0) return {kScreenWidth, kScreenHeight};
    return {320 * scale, 240 * scale};
}

std::optional<std::string> save_screenshot(const Pc& pc, const std::string& folder, ShotSize size,
                                           std::string& error) {
    std::string path;
    for (int n = 1; n <= kMaxScreenshots && path.empty(); ++n) {
        std::string candidate = (std::filesystem::path(folder) / numbered_name(n)).string();
        // The name is taken only where nothing, not even a dangling link, is:
        // the shot never writes through one, nor over another shot.
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            path = std::move(candidate);
        } else if (errno != EEXIST) {
            // Only a taken name moves the search on to the next number; another error, such as a
            // missing folder, ends it.
            error = candidate + ": cannot be written (" + std::strerror(errno) + ")";
            return std::nullopt;
        }
    }
    if (path.empty()) {
        error = folder + ": no free name up to " + numbered_name(kMaxScreenshots);
        return std::nullopt;
    }
    RgbFrame rgb;
    pc.shown_rgb(rgb);
    const bool same = size.width == kScreenWidth && size.height == kScreenHeight;
    std::vector<uint8_t> scaled;
    if (!same) {
        // Nearest neighbour, as the window draws it.
        scaled.resize(size_t(size.width) * size_t(size.height) * 3);
        for (int y = 0; y < size.height; ++y) {
            // Multiplied before dividing, since the ratio alone would round to 0: with 200 rows
            // stretched to 240, y = 1 takes row 0, 6 takes row 5 and 239 takes row 199.
            const int sy = y * kScreenHeight / size.height;
            for (int x = 0; x < size.width; ++x) {
                const int sx = x * kScreenWidth / size.width;
                const size_t from = (size_t(sy) * kScreenWidth + size_t(sx)) * 3;
                const size_t to = (size_t(y) * size_t(size.width) + size_t(x)) * 3;
                for (int c = 0; c < 3; ++c) scaled[to + size_t(c)] = rgb[from + size_t(c)];
            }
        }
    }
    if (!write_png(path, same ? rgb.data() : scaled.data(), size.width, size.height)) {
        // The caller hears of the failed write; a failed removal is not reported.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        error = path + ": cannot be written";
        return std::nullopt;
    }
    return path;
}

}  // namespace zog
