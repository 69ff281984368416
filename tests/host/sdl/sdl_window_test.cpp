// The window under a bare X server (Xvfb, no window manager): full screen and
// back, where a window manager's full screen never comes, and the keys it sends.
#ifdef ZOG_HAVE_X11
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/output_stage.hpp"
#include "host/sdl/sdl_host.hpp"
#include "host/window_ini.hpp"
#include "pc/bios.hpp"
#include "pc/input_source.hpp"
#include "pc/pc.hpp"
#include "scratch_dir.hpp"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Under LeakSanitizer: SDL's video on X11 opens the session bus, whose library
// keeps what it allocated until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace zog {
namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

// Xvfb on a display of its choosing, black behind the windows.
class VirtualX {
  public:
    VirtualX() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen =
                std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number once it takes clients.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualX() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The four quarters of the picture in four colours.
void draw_quarters(Pc& pc) {
    pc.scan_out_on_demand(true);
    pc.bios().set_video_mode(0x13);
    const uint8_t dac[4][3] = {{63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 63}};
    pc.out8(0x3C8, 1);
    for (const auto& rgb : dac)
        for (uint8_t v : rgb) pc.out8(0x3C9, v);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            pc.video_write(uint16_t(y * kScreenWidth + x),
                           uint8_t(1 + (x >= kScreenWidth / 2) + 2 * (y >= kScreenHeight / 2)));
    // Through a retrace, with no host yet to pace it, so that the picture is the one shown.
    pc.advance(kPitHz / 35);
}

constexpr unsigned long kQuarter[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

class WindowUnderX : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!x_.display().empty()) {
            setenv("DISPLAY", x_.display().c_str(), 1);
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            shown_ = XOpenDisplay(x_.display().c_str());
        }
        if (!shown_) GTEST_SKIP() << "no virtual X server (Xvfb)";
        draw_quarters(pc_);
    }
    void TearDown() override {
        if (shown_) XCloseDisplay(shown_);
    }

    // The whole screen, pixel by pixel.
    std::vector<unsigned long> screen() {
        XSync(shown_, False);
        XImage* image = XGetImage(shown_, DefaultRootWindow(shown_), 0, 0, kScreenW, kScreenH,
                                  AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (!image) return pixels;
        pixels.reserve(size_t(kScreenW * kScreenH));
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

    // Whether the screen shows the picture in `r`, its four quarters reaching
    // its edges, and black around it.
    static bool shows_picture_in(const std::vector<unsigned long>& s, SDL_Rect r) {
        if (s.size() != size_t(kScreenW * kScreenH)) return false;
        auto at = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return 0ul;
            return s[size_t(y * kScreenW + x)];
        };
        const int l = r.x, t = r.y, rt = r.x + r.w - 1, b = r.y + r.h - 1;
        return at(l, t) == kQuarter[0] && at(rt, t) == kQuarter[1] && at(l, b) == kQuarter[2] &&
               at(rt, b) == kQuarter[3] && at(l + r.w / 2 - 1, t) == kQuarter[0] &&
               at(l + r.w / 2, t) == kQuarter[1] && at(l, t + r.h / 2) == kQuarter[2] &&
               at(l - 1, t) == 0 && at(rt + 1, b) == 0 && at(l, t - 1) == 0 && at(rt, b + 1) == 0;
    }

    // Turns of the window until it shows the picture in `r`: the X server
    // answers in its own time, and a bare one sends no word when it is done.
    bool turns_until_shown(SdlHost& window, SDL_Rect r) {
        for (int turn = 0; turn < 200; ++turn) {
            window.retrace(pc_);
            if (shows_picture_in(screen(), r)) return true;
        }
        return false;
    }

    static void push_key(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    static void alt_enter() {
        push_key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
        push_key(SDL_SCANCODE_RETURN, false, KMOD_LALT);
    }

    WindowState kept() {
        std::ifstream in(dir_ / "window.ini");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        return parse_window_ini(text.str(), error).value_or(WindowState{});
    }

    VirtualX x_;
    Display* shown_ = nullptr;
    ScratchDir dir_{"full-screen"};
    Pc pc_{PcConfig{dir_.path().string(), 0}};
};

TEST_F(WindowUnderX, AltEnterFillsTheScreenAndComesBackToTheSameWindow) {
    // Twice the picture's size, centred, on a screen of 1024 x 768.
    const SDL_Rect windowed{192, 144, 640, 480}, whole{0, 0, kScreenW, kScreenH};
    const std::string ini = (dir_ / "window.ini").string();
    std::vector<unsigned long> before;
    {
        SdlHost window(pc_, SdlHostOptions{false, 0, ini, {}, {}});
        std::string error;
        ASSERT_TRUE(window.open(error)) << error;
        ASSERT_TRUE(turns_until_shown(window, windowed));
        before = screen();
        for (int round = 0; round < 2; ++round) {
            alt_enter();
            ASSERT_TRUE(turns_until_shown(window, whole)) << round;
            alt_enter();
            ASSERT_TRUE(turns_until_shown(window, windowed)) << round;
            EXPECT_EQ(screen(), before) << round;
        }
        // Closed in full screen: kept as chosen, with the window's own size.
        alt_enter();
        ASSERT_TRUE(turns_until_shown(window, whole));
    }
    EXPECT_EQ(kept(), (WindowState{192, 144, 640, 480, true, OutputStage::kDefaultVolume}));

    {
        SdlHost window(pc_, SdlHostOptions{false, 0, ini, {}, {}});
        std::string error;
        ASSERT_TRUE(window.open(error)) << error;
        ASSERT_TRUE(turns_until_shown(window, whole));
        alt_enter();
        ASSERT_TRUE(turns_until_shown(window, windowed));
        EXPECT_EQ(screen(), before);
    }
    EXPECT_EQ(kept(), (WindowState{192, 144, 640, 480, false, OutputStage::kDefaultVolume}));
}

struct KeysSeen : EventTap {
    std::vector<std::pair<std::string_view, bool>> keys;
    void input_event(const InputEvent& e) override {
        keys.emplace_back(key_info(e.key).name, e.down);
    }
};

TEST_F(WindowUnderX, TheWindowSendsTheKeysOfItsKeyMap) {
    std::ofstream(dir_ / "window.ini") << "[keys]\nfire = SPACE\nup2 = I\n";
    SdlHost window(pc_, SdlHostOptions{false, 0, (dir_ / "window.ini").string(), {}, {}});
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    KeysSeen seen;
    pc_.attach_event_tap(&seen);
    pc_.set_vector(9, InterruptHandler::game_keyboard);  // the game's handler in, as in play
    push_key(SDL_SCANCODE_SPACE, true);
    push_key(SDL_SCANCODE_I, true);
    push_key(SDL_SCANCODE_RCTRL, true);
    window.retrace(pc_);
    // Typing a name now: the key that went down as fire comes up as fire.
    pc_.set_vector(9, InterruptHandler::system_keyboard);
    push_key(SDL_SCANCODE_SPACE, false);
    push_key(SDL_SCANCODE_I, false);
    push_key(SDL_SCANCODE_I, true);
    for (int turn = 0; turn < 3; ++turn) window.retrace(pc_);
    using Seen = std::vector<std::pair<std::string_view, bool>>;
    EXPECT_EQ(seen.keys, (Seen{{"RCTRL", true},
                               {"W", true},
                               {"RCTRL", true},
                               {"RCTRL", false},
                               {"W", false},
                               {"I", true}}));
    pc_.attach_event_tap(nullptr);
}

// The quick save, load and rewind keys are the window's: each asks once per press or
// release, and the game sees none of them.
TEST_F(WindowUnderX, TheSavedStateKeysAskTheHostAndNeverReachTheGame) {
    std::vector<std::string> asked;
    SdlHost window(pc_, SdlHostOptions{false, 0, "", {}, {}});
    window.set_state_keys({[&] { return asked.emplace_back("save"); },
                           [&] { return asked.emplace_back("load"); },
                           [&](bool held) { return asked.emplace_back(held ? "back" : "on"); },
                           {}});
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    KeysSeen seen;
    pc_.attach_event_tap(&seen);
    push_key(SDL_SCANCODE_F6, true);
    push_key(SDL_SCANCODE_F6, false);
    push_key(SDL_SCANCODE_F9, true);
    push_key(SDL_SCANCODE_F9, false);
    push_key(SDL_SCANCODE_F9, true);
    push_key(SDL_SCANCODE_F8, true);
    push_key(SDL_SCANCODE_F8, true);  // held: the rewind goes on
    push_key(SDL_SCANCODE_F8, false);
    push_key(SDL_SCANCODE_F8, true);
    window.retrace(pc_);
    EXPECT_EQ(asked, (std::vector<std::string>{"save", "load", "load", "back", "on", "back"}));
    EXPECT_TRUE(seen.keys.empty());
    pc_.attach_event_tap(nullptr);
}

}  // namespace
}  // namespace zog

#endif  // ZOG_HAVE_X11
