#pragma once
// The folders where a desktop keeps a user's own files for zog: the data
// folder (the table and the shots when started from the menu) and the
// configuration folder (the window's place).
#include <string>

namespace zog {

// `xdg` when it is an absolute path (the desktop's own rule: a relative one is
// ignored), else `home`/`fallback`; with "/zog" after it. Empty when neither is set.
std::string user_folder(const char* xdg, const char* home, const char* fallback);
// From XDG_DATA_HOME and HOME: ~/.local/share/zog by default.
std::string user_data_folder();
// From XDG_CONFIG_HOME and HOME: ~/.config/zog by default.
std::string user_config_folder();

// Makes `path` and its parents where they are missing; false with `error` a
// one-line reason when it cannot be made or is there but not a folder.
bool make_folder(const std::string& path, std::string& error);

}  // namespace zog
