#pragma once
// Whole files in and out, for the content tools.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zog::tools {

// The file's bytes; nothing when it cannot be opened or read (a folder included).
std::optional<std::vector<uint8_t>> read_file(const std::string& path);
// The same as text.
std::optional<std::string> read_text(const std::string& path);

// Replaces the file with `bytes`, making its folder first; false unless the
// whole file is written and closed.
bool write_file(const std::string& path, std::span<const uint8_t> bytes);
bool write_text(const std::string& path, std::string_view text);

}  // namespace zog::tools
