#include "host/sdl/window_manager.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <algorithm>
#include <vector>

namespace zog {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZOG_HAVE_X11)

namespace {

int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// The 32-bit items of `property` on `window` if it is of `type`; none when it is not there.
std::vector<unsigned long> property_items(Display* display, Window window, Atom property,
                                          Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        actual == type && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

// The window named by `property` on `window`, or None.
Window window_property(Display* display, Window window, Atom property) {
    const auto items = property_items(display, window, property, XA_WINDOW);
    return items.size() == 1 ? Window(items[0]) : Window(None);
}

// A running manager that follows the desktop conventions names a window of its
// own on the root, which names itself back; a manager that has gone leaves a
// stale name behind. Then its list of supported states must hold full screen.
bool manager_goes_full_screen(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    XSync(display, False);
    auto* const previous = XSetErrorHandler(ignore_x_error);
    const Window manager = window_property(display, root, check);
    const bool alive = manager != None && window_property(display, manager, check) == manager;
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!alive) return false;
    const auto supported =
        property_items(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM);
    const Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(supported.begin(), supported.end(), full_screen) != supported.end();
}

}  // namespace

bool window_system_goes_full_screen(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    return manager_goes_full_screen(info.info.x11.display);
}

#else

bool window_system_goes_full_screen(SDL_Window*) {
    return true;
}

#endif

}  // namespace zog
