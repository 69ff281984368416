#pragma once
// The page's side of the browser host: what the program asks of the script
// that index.html loads beside it (its `page` object). Each call is one step
// across; the page keeps its events, gamepads, audio and storage until asked.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace zog::page {

// The 320x200 picture, four bytes (RGBA) a pixel, into the canvas.
void present(const uint8_t* rgba);
// Yields to the browser until the first animation frame at least `ms` from now.
void wait(double ms);

struct KeyEvent {
    std::string code;  // KeyboardEvent.code
    bool down = false;
    bool repeat = false;
    char typed = 0;     // the character the key types on the page's layout, 0 for none
    bool blur = false;  // the page lost the keyboard: every key is up
};
// The oldest key event not yet taken; false when there is none.
bool take_key(KeyEvent& event);

struct Pad {
    uint16_t x = 500, y = 500;  // 0..1000, 500 at rest
    std::array<bool, 2> button{};
};
// Gamepad `index` (0, 1) as the page reads it now; false when there is none.
bool read_pad(int index, Pad& pad);
// Bit s: stick s is to be connected at start-up (the page has seen a gamepad for it).
int sticks_at_start();

// Whether the page plays sound now (started by a key or click, not muted).
bool sound_on();
// The page's volume slider, 0..100.
int volume();
// Samples at the chip's rate, to be resampled to the page's audio.
void samples(const int16_t* data, size_t n);

// A local-storage entry of the game's, or false when there is none.
bool load(const std::string& key, std::string& value);
// Storage refused (full, forbidden) is ignored, as a failed write to a disk is.
void store(const std::string& key, const std::string& value);

// The demo that the page's address names to watch (?demo=URL), fetched; false
// when it names none or it cannot be fetched (the page says so).
bool watched_demo(std::string& text);
// Whether the page's address names a board (?board=URL) to send finished levels to.
bool has_board();
// A level finished in a game, as the demo of that level alone: the page offers
// to send it to its board.
void level_kept(const std::string& demo, int level);

// The name of the screen up now, for the page (and its tests) to read.
void screen(const char* name);
// The PC's display frame now (it goes back when a moment is put back), for the same.
void frame(uint64_t n);
// A note for the player in the page's status line, for two seconds.
void note(const std::string& text);
// The program has ended its process.
void ended();

}  // namespace zog::page
