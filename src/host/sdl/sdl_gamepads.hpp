#pragma once
// Game controllers as the game port's two analogue sticks: the first two
// controllers found at start-up become sticks A and B (the game looks for
// sticks only once, at start-up). Left stick or d-pad: the axes; any face
// button: the two fire buttons.
#include <SDL2/SDL.h>

#include <array>

namespace zog {

class Pc;
struct Stick;

class SdlGamepads {
  public:
    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    ~SdlGamepads();

    // Opens the controllers present now and connects their sticks.
    void open(Pc& pc);
    // Takes a controller event; false if it was none.
    bool handle(const SDL_Event& event, Pc& pc);

  private:
    // The stick as controller `stick` holds it now.
    Stick state(int stick) const;

    bool started_ = false;
    std::array<SDL_GameController*, 2> pads_{};
};

}  // namespace zog
