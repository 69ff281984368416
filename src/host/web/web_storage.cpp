/*
 * Carries the kept files between the page's file system and the browser's storage, as hex text.
 * restore() writes the stored files into the directory and remembers their bytes. sync() reads
 * each file again and stores it only when its bytes differ from the remembered ones, so calling it
 * every turn costs a read but seldom a store.
 */
#include "host/web/web_storage.hpp"

#include <cstdio>
#include <filesystem>

#include "host/web/page.hpp"
#include "host/web/stored_bytes.hpp"

namespace zog {

namespace {

std::string key_of(std::string_view name) {
    return "zog/" + std::string(name);
}

}  // namespace

std::string WebStorage::path_of(std::string_view name) const {
    return directory_ + "/" + std::string(name);
}

std::optional<std::string> WebStorage::read(std::string_view name) const {
    std::FILE* f = std::fopen(path_of(name).c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    std::array<char, 512> chunk{};
    size_t n = 0;
    while ((n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0) bytes.append(chunk.data(), n);
    std::fclose(f);
    // An empty file gives an empty string, which sync() tells apart from a missing file.
    return bytes;
}

void WebStorage::restore() {
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    for (size_t i = 0; i < kFiles.size(); ++i) {
        std::string text;
        if (!page::load(key_of(kFiles[i]), text)) continue;
        const std::optional<std::string> bytes = from_stored(text);
        if (!bytes) continue;
        std::FILE* f = std::fopen(path_of(kFiles[i]).c_str(), "wb");
        if (!f) continue;
        std::fwrite(bytes->data(), 1, bytes->size(), f);
        std::fclose(f);
        // Remembered as already stored, so that the next sync() does not send the same bytes back.
        stored_[i] = *bytes;
    }
}

void WebStorage::sync() {
    for (size_t i = 0; i < kFiles.size(); ++i) {
        std::optional<std::string> bytes = read(kFiles[i]);
        // A file the program has removed stays stored: the game never removes its table,
        // only replaces it.
        if (!bytes || bytes == stored_[i]) continue;
        page::store(key_of(kFiles[i]), to_stored(*bytes));
        stored_[i] = std::move(bytes);
    }
}

}  // namespace zog
