#pragma once
// Reading a script or a demo: a regular file or a pipe, of bounded size, whose
// lines are of bounded length, so that no input (a device, a huge file, a pipe
// that never ends) can exhaust memory or hold the run up.
#include <cstddef>
#include <string>

namespace zog {

inline constexpr size_t kMaxInputFileBytes = 16u << 20;
inline constexpr size_t kMaxInputLineBytes = 4096;
// How long a pipe may stay silent before it counts as one nothing writes to.
inline constexpr int kInputPipeWaitMs = 2000;

// The whole file in `text` (a pipe silent for `pipe_wait_ms` is refused); on a fault false with
// `error` a one-line message naming the file (and the line). A file of bytes rather than
// lines (a saved state) sets no `line_limit` (0).
bool read_input_file(const std::string& path, std::string& text, std::string& error,
                     int pipe_wait_ms = kInputPipeWaitMs, size_t line_limit = kMaxInputLineBytes);

}  // namespace zog
