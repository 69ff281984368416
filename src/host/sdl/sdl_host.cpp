#include "host/sdl/sdl_host.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "host/output_stage.hpp"
#include "host/printable.hpp"
#include "host/sdl/sdl_audio.hpp"
#include "host/sdl/sdl_keymap.hpp"
#include "host/sdl/window_manager.hpp"
#include "host/user_folders.hpp"

namespace zog {

namespace {

// The screen's 320x200 pixels are shown 1 wide and 1.2 high.
constexpr int kShownWidth = 320;
constexpr int kShownHeight = 240;

constexpr const char* kTitle = "ZOG!";
// How long a note stays in the window's title.
constexpr uint32_t kTitleNoteMs = 2000;

// How much a volume key changes the volume: 2.5 dB.
constexpr int kVolumeKeyStep = 5;

// How much PC time passes between the host's turns while the program polls.
constexpr PitTime kIdleTurnCounts = kPitHz / 200;

// The largest 4:3 rectangle in an output of width x height, centred.
SDL_Rect fit_4_3(int width, int height) {
    int w = width;
    int h = width * 3 / 4;
    if (h > height) {
        h = height;
        w = height * 4 / 3;
    }
    return SDL_Rect{(width - w) / 2, (height - h) / 2, w, h};
}

// Whether the renderer is OpenGL drawn by the processor (Mesa's llvmpipe or
// softpipe, as on a machine without graphics hardware or under Xvfb). Those
// take several times longer than SDL's own software renderer for the same
// scaling passes, and more than one core at 70 frames a second.
bool gl_on_processor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const GLubyte*(GLAPIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    const auto* name = reinterpret_cast<const char*>(get_string(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer"));
}

// Whether the machine has graphics hardware for GL to use. Only Linux tells
// cheaply (its render nodes); elsewhere assume it has.
bool has_graphics_device() {
#ifdef __linux__
    std::error_code ignored;
    return std::filesystem::exists("/dev/dri", ignored);
#else
    return true;
#endif
}

// The default renderer, unless that is GL on the processor: then SDL's own
// software renderer, drawing straight into the window system's image rather
// than through GL again. Back to GL where the window system has no image of
// its own to offer.
SDL_Renderer* create_renderer(SDL_Window* window) {
    if (!has_graphics_device()) {
        // Nothing for GL to run on but the processor: spare loading its driver (tens of MB).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Renderer* software = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE))
            return software;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer || !gl_on_processor(renderer)) return renderer;
    SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer) return renderer;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SdlHost::SdlHost(Pc& pc, SdlHostOptions options)
    : pc_(pc), options_(options), volume_(options_.volume.value_or(OutputStage::kDefaultVolume)) {}

void SdlHost::attach_audio(SdlAudio* audio) {
    audio_ = audio;
    if (audio_) audio_->set_volume(volume_);
}

SdlHost::~SdlHost() {
    if (window_) save_place();
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlHost::open(std::string& error) {
    // Signals belong to the program's entry; the pacing belongs to us, so a
    // present must never wait for the display's own refresh.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    video_started_ = true;
    // With no display SDL may fall back to drawing nowhere; a window nobody
    // sees is no use. Asked for by name, those drivers are the user's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (invisible && !SDL_getenv("SDL_VIDEODRIVER")) {
        error = "no display found (set DISPLAY or WAYLAND_DISPLAY, or run --headless)";
        return false;
    }

    const int scale = window_scale();
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = kShownWidth * scale, height = kShownHeight * scale;
    bool fullscreen = options_.fullscreen;
    place_window(x, y, width, height, fullscreen);
    // Opened as a window and then taken to full screen, by the same steps as Alt+Enter.
    window_ = SDL_CreateWindow(kTitle, x, y, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kShownWidth, kShownHeight);
    // Full screen from the start: the window it leaves for is the one asked for, centred.
    windowed_ = WindowState{x, y, width, height, false, {}};
    SDL_Rect bounds;
    if (x == int(SDL_WINDOWPOS_CENTERED) && SDL_GetDisplayBounds(0, &bounds) == 0)
        windowed_ = WindowState{bounds.x + (bounds.w - width) / 2,
                                bounds.y + (bounds.h - height) / 2,
                                width,
                                height,
                                false,
                                {}};
    note_windowed_place();
    if (fullscreen) enter_full_screen();

    renderer_ = create_renderer(window_);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    const Uint32 format = SDL_GetWindowPixelFormat(window_);
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
        (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888)) {
        // Without graphics hardware: drawn straight into the window's own image, which saves
        // the software renderer's pixel-by-pixel stretch and its copy.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (!SDL_GetWindowSurface(window_)) {
            error = SDL_GetError();
            return false;
        }
    } else {
        // The window systems' own pixel format, so that no copy converts.
        screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
        if (!screen_) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    }

    load_keys();
    // Typed text would only open input methods; the PC reads key positions.
    SDL_StopTextInput();
    gamepads_.open(pc_);
    pacer_.anchor(pc_.now(), Pacer::Clock::now());
    return true;
}

void SdlHost::place_window(int& x, int& y, int& width, int& height, bool& fullscreen) {
    if (options_.window_ini.empty()) return;
    std::string warning;
    const std::optional<WindowState> last = load_window_ini(options_.window_ini, warning);
    if (!warning.empty()) std::fprintf(stderr, "zog: %s\n", printable(warning).c_str());
    if (!last) return;
    last_ini_ = last;
    if (last->volume && !options_.volume) volume_ = *last->volume;
    // The options win for this run.
    if (!options_.fullscreen && options_.scale == 0) fullscreen = last->fullscreen;
    const int size_w = options_.scale == 0 ? last->width : width;
    const int size_h = options_.scale == 0 ? last->height : height;
    // Only where the window's middle is on a display that holds it (a screen
    // unplugged since, a smaller desktop): otherwise centred at the size asked for.
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect b;
        if (SDL_GetDisplayBounds(d, &b) != 0) continue;
        const SDL_Point middle{last->x + size_w / 2, last->y + size_h / 2};
        if (SDL_PointInRect(&middle, &b) && size_w <= b.w && size_h <= b.h) {
            x = last->x;
            y = last->y;
            width = size_w;
            height = size_h;
            return;
        }
    }
}

void SdlHost::note_windowed_place() {
    if (own_full_screen_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED |
                 SDL_WINDOW_MAXIMIZED))
        return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    int bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &frame_top_, &frame_left_, &bottom, &right) != 0)
        frame_top_ = frame_left_ = 0;
}

void SdlHost::save_place() {
    if (options_.window_ini.empty()) return;
    const bool keep_place = !options_.fullscreen && options_.scale == 0;
    // The volume is kept unless this run's --volume chose it and the keys left it so.
    const bool keep_volume = !options_.volume || volume_ != *options_.volume;
    if (!keep_place && !keep_volume) return;
    note_windowed_place();
    WindowState state = windowed_;
    // A new window is placed by its frame, which a window manager puts where asked; the
    // place read back is that of its inside.
    state.x -= frame_left_;
    state.y -= frame_top_;
    state.fullscreen = full_screen();
    if (!keep_place && last_ini_) state = *last_ini_;
    state.volume = keep_volume ? std::optional<int>(volume_)
                   : last_ini_ ? last_ini_->volume
                               : std::nullopt;
    state.width = std::clamp(state.width, kWindowIniMinWidth, kWindowIniMaxSide);
    state.height = std::clamp(state.height, kWindowIniMinHeight, kWindowIniMaxSide);
    state.x = std::clamp(state.x, -kWindowIniMaxPosition, kWindowIniMaxPosition);
    state.y = std::clamp(state.y, -kWindowIniMaxPosition, kWindowIniMaxPosition);
    std::string error;
    const std::string folder = std::filesystem::path(options_.window_ini).parent_path().string();
    if ((!folder.empty() && !make_folder(folder, error)) ||
        !save_window_ini(options_.window_ini, state, error))
        std::fprintf(stderr, "zog: the window's place is not kept: %s\n", error.c_str());
}

int SdlHost::window_scale() const {
    // The window opens centred on the first display.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return options_.scale > 0 ? options_.scale : 2;
    const int largest = std::max(std::min(usable.w / kShownWidth, usable.h / kShownHeight), 1);
    if (options_.scale > largest) {
        std::fprintf(stderr, "zog: --scale %d does not fit the screen, using %d\n", options_.scale,
                     largest);
        return largest;
    }
    if (options_.scale > 0) return options_.scale;
    // Leave room for the window's frame and the desktop's panels.
    const int fit = std::min(usable.w * 9 / 10 / kShownWidth, usable.h * 9 / 10 / kShownHeight);
    return std::max(fit, 1);
}

void SdlHost::retrace(Pc& pc) {
    pace(pc);
    // A picture that has not changed is on the window already: converting
    // and presenting it again would only cost the processor, which matters
    // most where there is no graphics hardware and the rasteriser runs on it.
    if (redraw_ || changed(pc)) {
        upload(pc);
        present();
        presented_ = pc.shown_frame();
        for (int c = 0; c < 256; ++c) presented_dac_[c] = pc.vga().dac(c);
        redraw_ = false;
    }
    handle_events(pc);
}

bool SdlHost::changed(Pc& pc) const {
    if (pc.shown_frame() != presented_) return true;
    for (int c = 0; c < 256; ++c)
        if (pc.vga().dac(c) != presented_dac_[c]) return true;
    return false;
}

void SdlHost::idle(Pc& pc) {
    // Polls come every millisecond of PC time; a turn of events and sleep for
    // each would cost more than the polling loop itself.
    if (pc.now() - last_turn_ < kIdleTurnCounts) return;
    handle_events(pc);
    pace(pc);
}

void SdlHost::pace(const Pc& pc) {
    last_turn_ = pc.now();
    const Pacer::Clock::time_point now = Pacer::Clock::now();
    const Pacer::Clock::time_point due = pacer_.due(pc.now(), now);
    // With interrupts disabled the program holds the interrupt lock, which
    // the audio thread needs: sleep at the next wait instead.
    if (due > now && pc.interrupts_enabled()) std::this_thread::sleep_until(due);
}

void SdlHost::upload(const Pc& pc) {
    // The RGB picture is the indexed one through the DAC.
    pc.shown_rgb(rgb_);
    for (size_t i = 0; i < pixels_.size(); ++i)
        pixels_[i] = uint32_t(rgb_[i * 3]) << 16 | uint32_t(rgb_[i * 3 + 1]) << 8 | rgb_[i * 3 + 2];
}

void SdlHost::draw_scaled(uint8_t* out, int pitch, int width, int height) {
    if (int(columns_.size()) != width) {
        columns_.resize(size_t(width));
        for (int x = 0; x < width; ++x) columns_[size_t(x)] = uint16_t(x * kScreenWidth / width);
    }
    const size_t row_bytes = size_t(width) * sizeof(uint32_t);
    int last_source_row = -1;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out + y * pitch);
        // Nearest neighbour: most rows repeat the one above, and a copy is cheap.
        const int source_row = y * kScreenHeight / height;
        if (source_row == last_source_row) {
            std::memcpy(row, out + (y - 1) * pitch, row_bytes);
            continue;
        }
        last_source_row = source_row;
        const uint32_t* in = &pixels_[size_t(source_row) * kScreenWidth];
        for (int x = 0; x < width; ++x) row[x] = in[columns_[size_t(x)]];
    }
}

void SdlHost::present() {
    if (!renderer_) {
        present_to_surface();
        return;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const SDL_Rect picture = fit_4_3(width, height);
    // Black bars where the window is not 4:3; a picture that covers it all needs no clearing.
    if (picture.w != width || picture.h != height) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_UpdateTexture(screen_, nullptr, pixels_.data(), kScreenWidth * sizeof(uint32_t));
    SDL_RenderCopy(renderer_, screen_, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

void SdlHost::present_to_surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const SDL_Rect picture = fit_4_3(surface->w, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (picture.w != surface->w || picture.h != surface->h) SDL_FillRect(surface, nullptr, 0);
    draw_scaled(static_cast<uint8_t*>(surface->pixels) + picture.y * surface->pitch +
                    picture.x * int(sizeof(uint32_t)),
                surface->pitch, picture.w, picture.h);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}

void SdlHost::handle_events(Pc& pc) {
    if (title_until_ != 0 && SDL_TICKS_PASSED(SDL_GetTicks(), title_until_)) {
        SDL_SetWindowTitle(window_, kTitle);
        title_until_ = 0;
    }
    turns_.begin_turn();
    if (waiting_) {
        const SDL_Event event = *waiting_;
        waiting_.reset();
        handle_event(pc, event);
    }
    SDL_Event event;
    while (!waiting_ && SDL_PollEvent(&event)) handle_event(pc, event);
    // Snapshots put back one after another would only stutter: the sound waits meanwhile.
    if (audio_) audio_->hold(state_keys_.rewinding());
}

void SdlHost::handle_event(Pc& pc, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            pc.request_shutdown();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handle_key(pc, event);
            break;
        case SDL_WINDOWEVENT:
            // Exposed, resized, restored: whatever happened to the window,
            // draw it again.
            redraw_ = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_keys(pc);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redraw_ = true;
            break;
        case SDL_AUDIODEVICEREMOVED:
            if (audio_ && !event.adevice.iscapture) audio_->device_removed(event.adevice.which);
            break;
        default:
            gamepads_.handle(event, pc);
            break;
    }
}

void SdlHost::handle_key(Pc& pc, const SDL_Event& event) {
    const SDL_KeyboardEvent& e = event.key;
    const bool down = e.type == SDL_KEYDOWN;
    if (down && !e.repeat && e.keysym.scancode == SDL_SCANCODE_RETURN &&
        (e.keysym.mod & KMOD_ALT) != 0) {
        toggle_fullscreen();
        return;
    }
    // The screenshot key is the host's: the PC has no F12 to see.
    if (e.keysym.scancode == SDL_SCANCODE_F12) {
        if (down && !e.repeat) take_screenshot();
        return;
    }
    // So are the volume keys, which the PC has no keys for either: - and =, or the keypad's.
    const SDL_Scancode code = e.keysym.scancode;
    if (code == SDL_SCANCODE_MINUS || code == SDL_SCANCODE_KP_MINUS ||
        code == SDL_SCANCODE_EQUALS || code == SDL_SCANCODE_KP_PLUS) {
        const bool up = code == SDL_SCANCODE_EQUALS || code == SDL_SCANCODE_KP_PLUS;
        if (down) change_volume(up ? kVolumeKeyStep : -kVolumeKeyStep);
        return;
    }
    const std::optional<Key> host_key = key_for_scancode(e.keysym.scancode);
    if (!host_key) return;
    // So are the quick save, load and rewind keys, which the game never reads.
    if (std::string note; state_keys_.take(*host_key, down, e.repeat != 0, note)) {
        if (!note.empty()) show_note(note);
        return;
    }
    // Only keys the PC saw go down repeat and come up: a swallowed Alt+Enter
    // and keys released while the window was away send nothing.
    if (down) {
        if (e.repeat && !down_[*host_key]) return;
    } else if (!down_[*host_key]) {
        return;
    }
    // A key comes up as the PC key it went down as, whatever the map says by then.
    const Key key = down && !down_[*host_key] ? keys_.pc_key(pc, *host_key) : sent_as_[*host_key];
    if (!turns_.may_pass(key, down)) {
        waiting_ = event;
        return;
    }
    down_[*host_key] = down;
    sent_as_[*host_key] = key;
    pc.key(key, down);
}

void SdlHost::release_keys(Pc& pc) {
    if (const std::string note = state_keys_.let_go(); !note.empty()) show_note(note);
    for (int k = 0; k < key_count(); ++k) {
        if (!down_[k]) continue;
        down_[k] = false;
        pc.key(sent_as_[k], false);
    }
}

void SdlHost::load_keys() {
    if (options_.window_ini.empty()) return;
    std::string error;
    std::vector<std::string> warnings;
    if (const std::optional<std::string> text = read_window_ini(options_.window_ini, error))
        keys_ = KeyMap::parse(ini_section(*text, "keys"), warnings);
    for (const std::string& w : warnings)
        std::fprintf(stderr, "zog: %s: %s\n", options_.window_ini.c_str(), w.c_str());
}

void SdlHost::take_screenshot() {
    if (!options_.screenshot) return;
    int width = 0, height = 0;
    if (renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        width = surface->w;
        height = surface->h;
    }
    const SDL_Rect picture = fit_4_3(width, height);
    show_note(options_.screenshot(picture.w, picture.h));
}

void SdlHost::change_volume(int by) {
    volume_ = std::clamp(volume_ + by, 0, OutputStage::kMaxVolume);
    if (audio_) audio_->set_volume(volume_);
    show_note("volume " + std::to_string(volume_));
}

void SdlHost::show_note(const std::string& note) {
    SDL_SetWindowTitle(window_, (std::string(kTitle) + " - " + note).c_str());
    title_until_ = SDL_GetTicks() + kTitleNoteMs;
    if (title_until_ == 0) title_until_ = 1;
}

void SdlHost::toggle_fullscreen() {
    if (full_screen())
        leave_full_screen();
    else
        enter_full_screen();
    redraw_ = true;
}

bool SdlHost::full_screen() const {
    return own_full_screen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlHost::enter_full_screen() {
    note_windowed_place();
    if (window_system_goes_full_screen(window_)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    own_full_screen_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    SDL_RaiseWindow(window_);
}

void SdlHost::leave_full_screen() {
    if (own_full_screen_) {
        own_full_screen_ = false;
        SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
        SDL_SetWindowFullscreen(window_, 0);
    }
    // The window as it was, whatever the window system kept of it.
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

}  // namespace zog
