#pragma once
// The window host: the shown picture in an SDL2 window at 4:3 with sharp
// pixels, the keyboard as PC keys, and the PC clock paced to the wall clock.
#include <array>

#include "host/sdl/sdl_gamepads.hpp"
#include "host/sdl/sdl_pacer.hpp"
#include "pc/host.hpp"
#include "pc/pc.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace zog {

struct SdlHostOptions {
    bool fullscreen = false;
    int scale = 0;  // initial window as this many times 320x240; 0: fit to the desktop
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

  private:
    void pace(const Pc& pc);
    bool changed(Pc& pc) const;
    void present();
    void handle_events(Pc& pc);
    void handle_key(Pc& pc, const SDL_Event& event);
    void release_keys(Pc& pc);
    void toggle_fullscreen();
    bool fit_sharp_texture(int width, int height);
    // The scale asked for, or one that fits; never larger than the screen.
    int window_scale() const;

    Pc& pc_;
    SdlHostOptions options_;
    SdlGamepads gamepads_;
    bool video_started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;  // the 320x200 picture as uploaded
    // The picture enlarged by whole factors per axis with nearest-neighbour
    // sampling; shrunk from there to the window with linear sampling, so
    // pixel edges stay sharp at any size.
    SDL_Texture* sharp_ = nullptr;
    int sharp_x_ = 0, sharp_y_ = 0;
    int max_texture_width_ = 0, max_texture_height_ = 0;
    SdlPacer pacer_;
    PitTime last_turn_ = 0;  // when events and pacing last ran
    RgbFrame rgb_{};
    // What the window shows, as the indexed picture and the DAC it went through.
    IndexedFrame presented_{};
    std::array<std::array<uint8_t, 3>, 256> presented_dac_{};
    bool redraw_ = true;            // the window needs drawing whatever it shows
    std::array<bool, 256> down_{};  // per Key: down as far as the PC knows
};

}  // namespace zog
