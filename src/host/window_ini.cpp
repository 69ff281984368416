#include "host/window_ini.hpp"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "host/key_map.hpp"

namespace zog {

namespace {

std::string_view trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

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

std::optional<WindowState> parse_window_ini(std::string_view text, std::string& error) {
    if (text.size() > kWindowIniMaxBytes) {
        error = "longer than " + std::to_string(kWindowIniMaxBytes) + " bytes";
        return std::nullopt;
    }
    for (char c : text)
        if ((uint8_t(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') || uint8_t(c) >= 0x7F) {
            error = "not text";
            return std::nullopt;
        }
    WindowState state;
    std::array<int*, 4> values{&state.x, &state.y, &state.width, &state.height};
    std::array<bool, 5> seen{};  // the four fields, then fullscreen
    bool in_section = false;
    bool in_keys = false, keys_seen = false;
    int line = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    while (!text.empty()) {
        ++line;
        const size_t end = text.find('\n');
        const std::string_view s = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (s.empty() || s[0] == '#' || s[0] == ';') continue;
        if (s[0] == '[') {
            // The players' keys are the key map's to read.
            in_keys = s == "[keys]";
            if (in_keys) {
                if (keys_seen) return fail("[keys] twice");
                keys_seen = true;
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
        const std::string_view key = trim(s.substr(0, eq));
        const std::string_view value = trim(s.substr(eq + 1));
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
        if (!keys_seen) error = "no [window] section";
        return std::nullopt;
    }
    for (size_t i = 0; i < seen.size(); ++i)
        if (!seen[i]) {
            error = "no " + std::string(i < kFields.size() ? kFields[i].key : "fullscreen");
            return std::nullopt;
        }
    return state;
}

std::string format_window_ini(const WindowState& state) {
    return "# zog's window, as it was last closed\n"
           "[window]\n"
           "x = " +
           std::to_string(state.x) + "\ny = " + std::to_string(state.y) +
           "\nwidth = " + std::to_string(state.width) +
           "\nheight = " + std::to_string(state.height) +
           "\nfullscreen = " + (state.fullscreen ? "yes" : "no") + "\n";
}

std::optional<std::string> read_window_ini(const std::string& path, std::string& error) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a file";
        return std::nullopt;
    }
    if (size_t(st.st_size) > kWindowIniMaxBytes) {
        error = "longer than " + std::to_string(kWindowIniMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(kWindowIniMaxBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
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
    if (!state && !error.empty()) warning = path + ": " + error + "; ignored";
    return state;
}

bool save_window_ini(const std::string& path, const WindowState& state, std::string& error) {
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    // The players' keys are theirs: kept as they wrote them.
    std::string text = format_window_ini(state);
    std::string unused;
    if (const std::optional<std::string> old = read_window_ini(path, unused))
        if (const std::string keys = ini_section(*old, "keys"); !keys.empty())
            text += "\n[keys]\n" + keys;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace zog
