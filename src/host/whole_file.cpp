/*
 * Writes the bytes to a fresh file in the target's own directory, since a rename cannot cross file
 * systems, and renames it over the target last.
 */
#include "host/whole_file.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zog {

bool write_whole_file(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // Sync and close run even after a failed write, so the descriptor is not leaked; the rename
    // needs all three to succeed.
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace zog
