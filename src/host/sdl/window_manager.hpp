#pragma once
// What the window system does with a window asked to go full screen.
struct SDL_Window;

namespace zog {

// Whether the window system takes `window` to full screen when SDL asks it to.
// On X11 that is the window manager's work, and only one that says it can do
// it does: under a bare X server, or a manager without it, SDL would take the
// window for full screen while it stays as it was, and draw a picture the size
// of the screen into it. Elsewhere SDL does it itself.
bool window_system_goes_full_screen(SDL_Window* window);

}  // namespace zog
