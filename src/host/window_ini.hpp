#pragma once
// The window's place between runs, kept in window.ini:
//   # zog's window, as it was last closed
//   [window]
//   x = 120
//   y = 80
//   width = 1280
//   height = 960
//   fullscreen = no
//   volume = 80
// Size and position are those of the window when it was last not full screen,
// so that leaving full screen finds it again. The volume is the sound's, as the
// window's keys left it; a file without one is read as before. Any other content (another
// section, an unknown or repeated key, a value out of range, a missing key)
// makes the file not ours: it is ignored whole. A section [keys] beside it
// holds the players' keys (host/key_map.hpp), a section [game] the game's
// settings (language = cs|en): both read by others, kept as they are when the
// window's place is written.
#include <optional>
#include <string>
#include <string_view>

namespace zog {

struct WindowState {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool fullscreen = false;
    std::optional<int> volume;  // 0..100
    bool operator==(const WindowState&) const = default;
};

inline constexpr int kWindowIniMinWidth = 320;
inline constexpr int kWindowIniMinHeight = 240;
inline constexpr int kWindowIniMaxSide = 16384;
inline constexpr int kWindowIniMaxPosition = 100000;
inline constexpr size_t kWindowIniMaxBytes = 4096;
inline constexpr int kWindowIniMaxVolume = 100;

// `s` without the blanks (space, tab, CR) at its ends.
std::string_view ini_trim(std::string_view s);
// The section `[name]` of an ini text: its lines, without the heading, up to
// the next section; empty when there is none.
std::string ini_section(std::string_view text, std::string_view name);

// Nothing, with `error` a short reason ("line 3: unknown key zoom"), unless
// `text` is a whole window.ini of ours.
std::optional<WindowState> parse_window_ini(std::string_view text, std::string& error);
std::string format_window_ini(const WindowState& state);

// The file's text; nothing, with `error` empty, when there is none, or with
// `error` a short reason when it cannot be read or is too long to be ours.
std::optional<std::string> read_window_ini(const std::string& path, std::string& error);
// Nothing, and no warning, when there is no file; nothing with `warning` a
// one-line message naming the file when it is there but cannot be used.
std::optional<WindowState> load_window_ini(const std::string& path, std::string& warning);
// Writes a temporary file beside `path` and renames it over `path`, so that
// the old file or the new one is there whatever happens; false with `error`.
// The file's other sections ([keys], [game]) stay as they were.
bool save_window_ini(const std::string& path, const WindowState& state, std::string& error);
// Sets `key = value` in the section [game] (the game's own settings: the
// language), the rest of the file as it was; written the same way.
bool keep_window_ini_game_value(const std::string& path, std::string_view key,
                                std::string_view value, std::string& error);

}  // namespace zog
