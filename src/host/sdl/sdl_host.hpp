#pragma once
// The window host: the shown picture in an SDL2 window at 4:3 with sharp
// pixels, the keyboard as PC keys, and the PC clock paced to the wall clock.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/key_map.hpp"
#include "host/key_turns.hpp"
#include "host/pacer.hpp"
#include "host/sdl/sdl_gamepads.hpp"
#include "host/state_keys.hpp"
#include "host/window_ini.hpp"
#include "pc/host.hpp"
#include "pc/pc.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zog {

class SdlAudio;

struct SdlHostOptions {
    bool fullscreen = false;
    int scale = 0;  // initial window as this many times 320x240; 0: fit to the desktop
    // Where the window's place is kept between runs; empty: nowhere. Read at
    // the start; written at the end unless fullscreen or scale chose the window.
    std::string window_ini;
    // The screenshot key: saves a shot, given the size of the window's
    // picture in pixels, and says what became of it for the title.
    std::function<std::string(int width, int height)> screenshot;
    // --volume: the sound's volume for this run, over the one window.ini keeps.
    std::optional<int> volume;
};

class SdlHost : public Host {
  public:
    SdlHost(Pc& pc, SdlHostOptions options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Video subsystem, window, renderer and textures; false with `error` set.
    bool open(std::string& error);

    void retrace(Pc& pc) override;
    void idle(Pc& pc) override;
    // The audio device whose removal the window's events report; it plays at the volume
    // that the options or window.ini chose, and the volume keys change.
    void attach_audio(SdlAudio* audio);
    // The saved states' keys, whose notes go to the title.
    void set_state_keys(StateKeys keys) { state_keys_.set(std::move(keys)); }

  private:
    void pace(const Pc& pc);
    bool changed(Pc& pc) const;
    void upload(const Pc& pc);
    // The picture scaled into `width` x `height` pixels at `out`, rows `pitch` bytes apart.
    void draw_scaled(uint8_t* out, int pitch, int width, int height);
    void present();
    void present_to_surface();
    void handle_events(Pc& pc);
    void handle_event(Pc& pc, const SDL_Event& event);
    void handle_key(Pc& pc, const SDL_Event& event);
    void release_keys(Pc& pc);
    // The players' keys from window.ini's [keys], each entry that cannot be used named.
    void load_keys();
    void toggle_fullscreen();
    bool full_screen() const;
    void enter_full_screen();
    void leave_full_screen();
    void take_screenshot();
    // The volume keys: by steps of the output stage, shown in the title.
    void change_volume(int by);
    // `note` in the window's title for a moment.
    void show_note(const std::string& note);
    // The window's place from window.ini where it fits on a display.
    void place_window(int& x, int& y, int& width, int& height, bool& fullscreen);
    // While the window is neither full screen nor minimised or maximised: its place. Taken
    // before it goes full screen and when it closes, not from the window system's events,
    // which may still tell of the full screen after it has been left.
    void note_windowed_place();
    void save_place();
    // The scale asked for, or one that fits; never larger than the screen.
    int window_scale() const;

    Pc& pc_;
    SdlHostOptions options_;
    SdlAudio* audio_ = nullptr;
    SdlGamepads gamepads_;
    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The 320x200 picture, stretched to the window by the GPU with
    // nearest-neighbour sampling.
    SDL_Texture* screen_ = nullptr;
    // Without a renderer (no graphics hardware), by column of the window's picture: the
    // picture's column.
    std::vector<uint16_t> columns_;
    Pacer pacer_;
    PitTime last_turn_ = 0;  // when events and pacing last ran
    RgbFrame rgb_{};
    std::array<uint32_t, kScreenWidth * kScreenHeight> pixels_{};  // rgb_ in the texture format
    // What the window shows, as the indexed picture and the DAC it went through.
    IndexedFrame presented_{};
    std::array<std::array<uint8_t, 3>, 256> presented_dac_{};
    bool redraw_ = true;  // the window needs drawing whatever it shows
    // Per key of the host's keyboard: down as far as the PC knows, and as which PC key.
    std::array<bool, 256> down_{};
    std::array<Key, 256> sent_as_{};
    KeyMap keys_;
    KeyTurns turns_;
    std::optional<SDL_Event> waiting_;  // taken from SDL, for the next turn
    WindowState windowed_;              // the last place that was not full screen
    // Full screen as a window laid over the whole display, where the window
    // system would not take the window there itself.
    bool own_full_screen_ = false;
    int frame_left_ = 0, frame_top_ = 0;  // the window manager's frame, when last windowed
    uint32_t title_until_ = 0;            // SDL ticks when a note in the title ends; 0: none
    int volume_;
    StateKeyInput state_keys_;
    std::optional<WindowState> last_ini_;  // window.ini as it was read
};

}  // namespace zog
