#include "host/sdl/window_manager.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace zog {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(ZOG_HAVE_X11)

namespace {

int ignore_x_error(Display*, XErrorEvent*) {
    return 0;
}

// The window named by `property` on `window`, or None.
Window window_property(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1)
        found = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return found;
}

bool lists_atom(Display* display, Window window, Atom property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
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
    return alive && lists_atom(display, root, XInternAtom(display, "_NET_SUPPORTED", False),
                               XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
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
