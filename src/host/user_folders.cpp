/*
 * Picks the user's folders from environment values and makes folders on request. Picking never
 * touches the disk, so a returned path need not exist until make_folder has run on it.
 */
#include "host/user_folders.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace zog {

std::string user_folder(const char* xdg, const char* home, const char* fallback) {
    // An empty value fails here as well as a null one. With xdg "data" and home "/home/u", the
    // data folder is "/home/u/.local/share/zog".
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/zog";
    if (home && home[0] != '\0') return std::string(home) + "/" + fallback + "/zog";
    return "";
}

std::string user_data_folder() {
    return user_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
}

std::string user_config_folder() {
    return user_folder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), ".config");
}

bool make_folder(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories fails on a file in the way too; the status tells which.
    std::error_code unreadable;
    const fs::file_status status = fs::status(path, unreadable);
    // What stands at the path now decides, not ec, which only supplies the reason.
    if (fs::is_directory(status)) return true;
    if (fs::exists(status))
        error = path + ": is not a folder";
    else
        error = path + ": cannot be made (" + (ec ? ec.message() : "no such folder") + ")";
    return false;
}

}  // namespace zog
