#include "host/input_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zog {

namespace {

// Closes the file however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool read_input_file(const std::string& path, std::string& text, std::string& error,
                     int pipe_wait_ms, size_t line_limit) {
    // Opened without waiting, so that a FIFO nothing writes to does not hold
    // the run up before it starts.
    const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0) {
        error = path + ": cannot be read";
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = path + ": is a directory";
        return false;
    }
    // A pipe (a FIFO, or a shell's process substitution) is read to its end
    // as long as something keeps writing to it.
    const bool pipe = S_ISFIFO(st.st_mode);
    if (!pipe && !S_ISREG(st.st_mode)) {
        error = path + ": not a file";
        return false;
    }
    if (!pipe && ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = path + ": cannot be read";
        return false;
    }
    text.clear();
    char buffer[4096];
    size_t line = 1, line_bytes = 0;
    for (;;) {
        if (pipe) {
            pollfd waiting{file.fd, POLLIN, 0};
            const int ready = ::poll(&waiting, 1, pipe_wait_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready == 0) {
                error = path + ": a pipe that nothing writes to";
                return false;
            }
        }
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) {
            error = path + ": cannot be read";
            return false;
        }
        if (got == 0) return true;
        const size_t n = size_t(got);
        if (text.size() + n > kMaxInputFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxInputFileBytes >> 20) + " MB";
            return false;
        }
        for (size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                ++line;
                line_bytes = 0;
            } else if (++line_bytes > line_limit && line_limit != 0) {
                error = path + ":" + std::to_string(line) + ": longer than " +
                        std::to_string(line_limit) + " characters";
                return false;
            }
        }
        text.append(buffer, n);
    }
}

}  // namespace zog
