/*
 * Carries calls between C++ and the page's script object. The EM_JS functions run as JavaScript
 * and turn addresses into strings or array views over the program's memory; the zog::page
 * functions wrap them in C++ types. Results come back through buffers that the C++ side owns, with
 * the return value telling whether they were filled.
 */
#include "host/web/page.hpp"

#include <emscripten.h>

#include <array>

namespace {

// clang-format off
EM_JS(void, js_present, (const uint8_t* rgba), {
    Module.page.present(HEAPU8.subarray(rgba, rgba + 320 * 200 * 4));
});

// The C++ caller stays suspended until the promise settles, while the browser goes on running.
EM_ASYNC_JS(void, js_wait, (double ms), {
    await Module.page.wait(ms);
});

// The flags share one integer: bits 0 to 2 for down, repeat and blur, the typed character from bit
// 8. A repeating "a" (97) gives 1 + 2 + 97 * 256 = 24835, which take_key splits again.
EM_JS(int, js_take_key, (char* code, int size, int* flags), {
    const e = Module.page.takeKey();
    if (!e) return 0;
    stringToUTF8(e.code, code, size);
    HEAP32[flags >> 2] = (e.down ? 1 : 0) | (e.repeat ? 2 : 0) | (e.blur ? 4 : 0) | (e.typed << 8);
    return 1;
});

// HEAP32 counts in four-byte items, hence the shift of the byte address; `out` must have room for
// three ints.
EM_JS(int, js_read_pad, (int index, int* out), {
    const p = Module.page.readPad(index);
    if (!p) return 0;
    HEAP32[out >> 2] = p.x;
    HEAP32[(out >> 2) + 1] = p.y;
    HEAP32[(out >> 2) + 2] = p.buttons;
    return 1;
});

EM_JS(int, js_sticks_at_start, (), { return Module.page.sticksAtStart(); });

EM_JS(int, js_sound_on, (), { return Module.page.soundOn() ? 1 : 0; });

EM_JS(int, js_volume, (), { return Module.page.volume(); });

// `n` counts samples, not bytes. The page gets a view of the program's memory, not a copy, so it
// holds these samples only until that memory is written again.
EM_JS(void, js_samples, (const int16_t* data, size_t n), {
    Module.page.samples(HEAP16.subarray(data >> 1, (data >> 1) + n));
});

// The length excludes the terminator but the size check includes it: a 4096-byte buffer takes at
// most 4095 bytes of UTF-8. An empty entry gives 0, which is still a success.
EM_JS(int, js_load, (const char* key, char* out, int size), {
    const v = Module.page.load(UTF8ToString(key));
    if (v === null || lengthBytesUTF8(v) + 1 > size) return -1;
    stringToUTF8(v, out, size);
    return lengthBytesUTF8(v);
});

EM_JS(void, js_store, (const char* key, const char* value), {
    Module.page.store(UTF8ToString(key), UTF8ToString(value));
});

EM_JS(void, js_screen, (const char* name), { Module.page.screen(UTF8ToString(name)); });

EM_JS(void, js_frame, (double n), { Module.page.frame(n); });

EM_JS(void, js_note, (const char* text), { Module.page.note(UTF8ToString(text)); });

EM_JS(void, js_ended, (), { Module.page.ended(); });

EM_ASYNC_JS(int, js_fetch_watched, (), {
    const text = await Module.page.watchedDemo();
    return text === null ? -1 : lengthBytesUTF8(text);
});

EM_JS(void, js_copy_watched, (char* out, int size), {
    stringToUTF8(Module.page.watched, out, size);
});

EM_JS(int, js_has_board, (), { return Module.page.hasBoard() ? 1 : 0; });

EM_JS(void, js_level_kept, (const char* demo, int level), {
    Module.page.levelKept(UTF8ToString(demo), level);
});

// clang-format on

}  // namespace

namespace zog::page {

void present(const uint8_t* rgba) {
    js_present(rgba);
}

void wait(double ms) {
    js_wait(ms);
}

bool take_key(KeyEvent& event) {
    std::array<char, 32> code{};
    int flags = 0;
    if (!js_take_key(code.data(), int(code.size()), &flags)) return false;
    event.code = code.data();
    event.down = (flags & 1) != 0;
    event.repeat = (flags & 2) != 0;
    event.blur = (flags & 4) != 0;
    event.typed = char(flags >> 8 & 0xFF);
    return true;
}

bool read_pad(int index, Pad& pad) {
    std::array<int, 3> v{};
    // On failure `pad` keeps what the caller had in it.
    if (!js_read_pad(index, v.data())) return false;
    pad.x = uint16_t(v[0]);
    pad.y = uint16_t(v[1]);
    pad.button[0] = (v[2] & 1) != 0;
    pad.button[1] = (v[2] & 2) != 0;
    return true;
}

int sticks_at_start() {
    return js_sticks_at_start();
}

bool sound_on() {
    return js_sound_on() != 0;
}

int volume() {
    return js_volume();
}

void samples(const int16_t* data, size_t n) {
    js_samples(data, n);
}

bool load(const std::string& key, std::string& value) {
    // The game's entries are a few hundred characters; anything longer is no entry of ours.
    std::array<char, 4096> text{};
    const int n = js_load(key.c_str(), text.data(), int(text.size()));
    if (n < 0) return false;
    value.assign(text.data(), size_t(n));
    return true;
}

void store(const std::string& key, const std::string& value) {
    js_store(key.c_str(), value.c_str());
}

void screen(const char* name) {
    js_screen(name);
}

void frame(uint64_t n) {
    // A double holds whole numbers exactly up to 2^53.
    js_frame(double(n));
}

void note(const std::string& text) {
    js_note(text.c_str());
}

void ended() {
    js_ended();
}

// Fetches first to learn the length, then copies into a buffer of that size; the copy reads the
// text the page holds in `watched`.
bool watched_demo(std::string& text) {
    const int n = js_fetch_watched();
    if (n < 0) return false;
    // The extra byte takes the terminator that stringToUTF8 writes; the assign below leaves it
    // out.
    std::string buffer(size_t(n) + 1, '\0');
    js_copy_watched(buffer.data(), n + 1);
    text.assign(buffer.data(), size_t(n));
    return true;
}

bool has_board() {
    return js_has_board() != 0;
}

void level_kept(const std::string& demo, int level) {
    js_level_kept(demo.c_str(), level);
}

}  // namespace zog::page
