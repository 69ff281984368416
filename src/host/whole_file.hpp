#pragma once
// A file written whole or not at all: under a new temporary name beside it (created
// exclusively, so never through a link nor over another file), then renamed over it, so
// that the old file or the new one is there whatever happens.
#include <cstdint>
#include <span>
#include <string>

namespace zog {

// False with `error` a one-line message naming the file.
bool write_whole_file(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

}  // namespace zog
