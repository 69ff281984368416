/*
 * Moves whole files between disk and memory, the text functions being built on the byte ones. Both
 * directions open in binary mode, so a CRLF file keeps its CR. Failures to open, read or write
 * come back as an empty optional or false.
 */
#include "common/files.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zog::tools {

std::optional<std::vector<uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    try {  // a folder opens, and fails only when read
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::ios_base::failure&) {
        return std::nullopt;
    }
}

std::optional<std::string> read_text(const std::string& path) {
    const auto bytes = read_file(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool write_file(const std::string& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    // A bare file name has no folder to make. The error code keeps a file system error from
    // throwing; a folder still missing makes the open below fail instead.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in the state tested
    // next.
    out.close();
    return bool(out);
}

bool write_text(const std::string& path, std::string_view text) {
    return write_file(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace zog::tools
