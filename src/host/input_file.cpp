/*
 * Reads a file in 4096-byte blocks and checks the limits on total size and line length before each
 * block is added to the text, so an endless input is given up early.
 */
#include "host/input_file.hpp"

#include <filesystem>
#include <fstream>

namespace zog {

bool read_input_file(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    text.clear();
    char buffer[4096];
    size_t line = 1, line_bytes = 0;
    // The last, short block makes read() fail but still has bytes to take.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const size_t n = size_t(in.gcount());
        if (text.size() + n > kMaxInputFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MB";
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                ++line;
                // The count runs on across blocks; a line of 4096 bytes passes and the next byte
                // fails it.
                line_bytes = 0;
            } else if (++line_bytes > kMaxInputLineBytes) {
                error = path + ":" + std::to_string(line) + ": longer than " +
                        std::to_string(kMaxInputLineBytes) + " characters";
                return false;
            }
        }
        text.append(buffer, n);
    }
    // The loop also ends at a plain end of file; only bad() means a read error.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace zog
