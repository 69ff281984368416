/*
 * Reads, checks and rewrites window.ini. load_window_ini() passes the text from read_window_ini()
 * to parse_window_ini(), which yields a complete state or nothing. Both writers read the present
 * file first, build the whole new text in memory and hand it to write_whole_file(): one makes
 * [window] anew and carries the other two sections over, the other changes a single key of [game].
 * No result with an empty error means that there is nothing to complain of, so callers pass error
 * in empty.
 */
#include "host/window_ini.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/whole_file.hpp"

namespace zog {

namespace {

// At most six digits keep the sum well inside an int, so the range can be checked afterwards.
// "-120" is read as 120 and then negated; "+5", "1.5" and "" give nothing.
std::optional<int> number_in(std::string_view s, int low, int high) {
    const bool negative = !s.empty() && s[0] == '-';
    const std::string_view digits = negative ? s.substr(1) : s;
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    if (negative) v = -v;
    if (v < low || v > high) return std::nullopt;
    return v;
}

// Both bounds belong to the range. The order of kFields is also that of the values and seen arrays
// in parse_window_ini().
struct Field {
    std::string_view key;
    int low, high;
};

// x, y, width, height; fullscreen is yes or no.
constexpr std::array<Field, 4> kFields{
    Field{"x", -kWindowIniMaxPosition, kWindowIniMaxPosition},
    Field{"y", -kWindowIniMaxPosition, kWindowIniMaxPosition},
    Field{"width", kWindowIniMinWidth, kWindowIniMaxSide},
    Field{"height", kWindowIniMinHeight, kWindowIniMaxSide},
};

}  // namespace

std::string_view ini_trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    // Both positions are inclusive, hence the + 1: in "  x = 5\r" they are 2 and 6, which gives
    // the five characters "x = 5".
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

std::string ini_section(std::string_view text, std::string_view name) {
    std::string out;
    bool in = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // Without a newline left, end + 1 would wrap round to 0 and the loop would never finish,
        // so the text is emptied instead.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view line = ini_trim(raw);
        // Any line that starts with a bracket ends the section, even a malformed heading. A second
        // section of the same name adds its lines to the first's.
        if (!line.empty() && line[0] == '[') {
            in = line.size() == name.size() + 2 && line.substr(1, name.size()) == name &&
                 line.back() == ']';
            continue;
        }
        // The untrimmed line is kept, so the writer's indents, comments and blank lines survive; a
        // last line without a newline gains one.
        if (in) (out += raw) += '\n';
    }
    return out;
}

std::optional<WindowState> parse_window_ini(std::string_view text, std::string& error) {
    if (text.size() > kWindowIniMaxBytes) {
        error = "longer than " + std::to_string(kWindowIniMaxBytes) + " bytes";
        return std::nullopt;
    }
    // The casts matter where char is signed: a byte such as 0xC3 would otherwise count as
    // negative. The check covers the whole text, so an accented letter in [keys] or in a comment
    // also refuses the file.
    for (char c : text)
        if ((uint8_t(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') || uint8_t(c) >= 0x7F) {
            error = "not text";
            return std::nullopt;
        }
    WindowState state;
    std::array<int*, 4> values{&state.x, &state.y, &state.width, &state.height};
    std::array<bool, 5> seen{};  // the four fields, then fullscreen
    // Set once and not cleared: every other accepted heading sets in_keys, so a line is in
    // [window] when in_section is set and in_keys is not.
    bool in_section = false;
    bool in_keys = false;
    std::array<bool, 2> keys_seen{};  // [keys], [game]
    int line = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        const std::string_view s = ini_trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (s.empty() || s[0] == '#' || s[0] == ';') continue;
        if (s[0] == '[') {
            // The players' keys are the key map's to read, the game's settings the game's.
            in_keys = s == "[keys]" || s == "[game]";
            if (in_keys) {
                // The comparison serves as the index: 0 for [keys], 1 for [game].
                const size_t other = s == "[game]";
                if (keys_seen[other]) return fail(std::string(s) + " twice");
                keys_seen[other] = true;
                continue;
            }
            if (s != "[window]") return fail("unknown section " + std::string(s));
            if (in_section) return fail("[window] twice");
            in_section = true;
            continue;
        }
        if (in_keys) continue;
        if (!in_section) return fail("not in a [window] section");
        const size_t eq = s.find('=');
        if (eq == std::string_view::npos) return fail("no key = value");
        const std::string_view key = ini_trim(s.substr(0, eq));
        const std::string_view value = ini_trim(s.substr(eq + 1));
        if (key == "volume") {
            // The sound's volume: optional, as files written before it have none.
            const std::optional<int> v = number_in(value, 0, kWindowIniMaxVolume);
            if (state.volume) return fail("volume twice");
            if (!v) return fail("volume must be 0.." + std::to_string(kWindowIniMaxVolume));
            state.volume = v;
            continue;
        }
        // A search that finds nothing ends at 4, which is the slot of fullscreen in seen; any
        // other key that ends there is unknown.
        size_t field = 0;
        while (field < kFields.size() && kFields[field].key != key) ++field;
        if (field == kFields.size() && key != "fullscreen")
            return fail("unknown key " + std::string(key));
        if (seen[field]) return fail(std::string(key) + " twice");
        seen[field] = true;
        if (field == kFields.size()) {
            if (value != "yes" && value != "no") return fail("fullscreen must be yes or no");
            state.fullscreen = value == "yes";
            continue;
        }
        const Field& f = kFields[field];
        const std::optional<int> v = number_in(value, f.low, f.high);
        if (!v)
            return fail(std::string(key) + " must be " + std::to_string(f.low) + ".." +
                        std::to_string(f.high));
        *values[field] = *v;
    }
    if (!in_section) {
        // Keys alone, as a player may write them before the first run: no place yet.
        if (!keys_seen[0] && !keys_seen[1]) error = "no [window] section";
        return std::nullopt;
    }
    // Defaults are not used for missing keys: the first one absent, in the order of seen, is named
    // and the state is dropped.
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) {
            error = "no " + std::string(i < kFields.size() ? kFields[i].key : "fullscreen");
            return std::nullopt;
        }
    return state;
}

// Volume is written only when it is set, so a state without one reads back without one.
std::string format_window_ini(const WindowState& state) {
    return "# zog's window, as it was last closed\n"
           "[window]\n"
           "x = " +
           std::to_string(state.x) + "\ny = " + std::to_string(state.y) +
           "\nwidth = " + std::to_string(state.width) +
           "\nheight = " + std::to_string(state.height) +
           "\nfullscreen = " + (state.fullscreen ? "yes" : "no") + "\n" +
           (state.volume ? "volume = " + std::to_string(*state.volume) + "\n" : "");
}

std::optional<std::string> read_window_ini(const std::string& path, std::string& error) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // Refused before it is opened, as opening a pipe could block.
    if (!S_ISREG(st.st_mode)) {
        error = "not a file";
        return std::nullopt;
    }
    if (size_t(st.st_size) > kWindowIniMaxBytes) {
        error = "longer than " + std::to_string(kWindowIniMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // Room for one byte more than the limit, so that a file which grew after stat() still comes
    // out too long for parse_window_ini().
    std::string text(kWindowIniMaxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the usual case; only the
    // bad bit means a read error.
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    text.resize(size_t(in.gcount()));
    return text;
}

std::optional<WindowState> load_window_ini(const std::string& path, std::string& warning) {
    std::string error;
    std::optional<WindowState> state;
    if (const std::optional<std::string> text = read_window_ini(path, error))
        state = parse_window_ini(*text, error);
    // An absent file and one with only [keys] or [game] both leave error empty, and so give no
    // warning.
    if (!state && !error.empty()) warning = path + ": " + error + "; ignored";
    return state;
}

bool save_window_ini(const std::string& path, const WindowState& state, std::string& error) {
    // The players' keys are theirs, kept as they wrote them; the game's settings likewise.
    std::string text = format_window_ini(state);
    // The old text is searched by section and not parsed, so the players' keys are carried over
    // even when the [window] part is unusable.
    std::string unused;
    if (const std::optional<std::string> old = read_window_ini(path, unused))
        for (const char* section : {"keys", "game"})
            if (const std::string lines = ini_section(*old, section); !lines.empty())
                text += std::string("\n[") + section + "]\n" + lines;
    return write_whole_file(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                            error);
}

bool keep_window_ini_game_value(const std::string& path, std::string_view key,
                                std::string_view value, std::string& error) {
    std::string old;
    if (const std::optional<std::string> text = read_window_ini(path, error)) old = *text;
    // A missing file leaves error as it came in and starts from empty text. Any other failure
    // stops here, before a file that could not be read is replaced.
    if (!error.empty()) {
        error = path + ": " + error;
        return false;
    }
    // Every section as it was, [game] last with the key's new value.
    std::string text;
    bool in_game = false;
    // The new line comes first in the rebuilt section, and the loop adds the other lines of [game]
    // after it.
    std::string game = std::string(key) + " = " + std::string(value) + "\n";
    for (std::string_view rest = old; !rest.empty();) {
        const size_t end = rest.find('\n');
        const std::string_view raw = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        const std::string_view line = ini_trim(raw);
        if (!line.empty() && line[0] == '[') in_game = line == "[game]";
        if (in_game) {
            const size_t eq = line.find('=');
            const bool same_key =
                eq != std::string_view::npos && ini_trim(line.substr(0, eq)) == key;
            // Old lines for the same key are dropped, repeated ones too, as are blank lines and
            // the heading, which is written anew below. A comment such as "# language = cs" stays,
            // since its key reads as "# language".
            if (!line.empty() && line[0] != '[' && !same_key) (game += raw) += '\n';
            continue;
        }
        (text += raw) += '\n';
    }
    while (text.ends_with("\n\n") || text == "\n") text.pop_back();
    // The text now ends in a single newline, so this adds just one blank line before [game], and
    // repeated calls do not make the file grow.
    if (!text.empty()) text += '\n';
    text += "[game]\n" + game;
    return write_whole_file(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                            error);
}

}  // namespace zog
