// No heap allocation once a game runs: operator new and malloc are counted
// over 10,000 frames of two players on a level with every kind of object,
// wind and rising water, while a demo is recorded and the sound captured to a
// WAV. Its own program, since it replaces the allocator for everything in it.
#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

#include "capture/wav_writer.hpp"
#include "formats/level_set.hpp"
#include "game/frame_loop.hpp"
#include "game/game_fixture.hpp"
#include "host/demo_journal.hpp"
#include "pc/fm_card.hpp"
#include "pc/opl2.hpp"
#include "pc/pc_exceptions.hpp"
#include "scratch_dir.hpp"
#include "shell/start_up.hpp"

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

namespace {

std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_allocations{0};

void counted() {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

extern "C" void* malloc(size_t n) {
    counted();
    return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
    counted();
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
    counted();
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) {
    __libc_free(p);
}
void* operator new(size_t n) {
    counted();
    if (void* p = __libc_malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    __libc_free(p);
}
void operator delete[](void* p) noexcept {
    __libc_free(p);
}
void operator delete(void* p, size_t) noexcept {
    __libc_free(p);
}
void operator delete[](void* p, size_t) noexcept {
    __libc_free(p);
}

namespace {

using namespace zog;

constexpr uint64_t kFrames = 10'000;

// Two platforms wide enough for the triceratops and the dinosaur, a tree, a
// stone, a bird across the cave, two passengers, wind and a tide.
test::FixtureLevel busy_level() {
    test::FixtureLevel l;
    l.platforms = {{8, 150, 160, 20, 40, 60, 1}, {170, 310, 160, 290, 260, 240, 2}};
    l.passengers = {{uint16_t(ObjectClassId::man), 0},
                    {uint16_t(ObjectClassId::lady), 0},
                    {uint16_t(ObjectClassId::stone), 1}};
    l.routes = {{{0, 10}, {1, 10}, {0, 0}}, {{1, 200}, {0, 0}}};
    l.objects = {{uint16_t(ObjectClassId::bird), 0, 50, 40},
                 {uint16_t(ObjectClassId::triceratops), 0, 0, 42},
                 {uint16_t(ObjectClassId::dinosaur), 250, 160, 1, 0},
                 {uint16_t(ObjectClassId::tree), 1, 0}};
    l.tree_items = {uint16_t(ItemClassId::food_1), uint16_t(ItemClassId::extra_life),
                    uint16_t(ItemClassId::multiplier_token)};
    l.deliveries = 3;
    l.wind = 1;
    l.water = 8000;
    l.water_speed = 2;
    return l;
}

// The fixture's level on the game's own pictures, music and effects.
struct BusyContent {
    test::FixtureContent fixture{{busy_level()}};
    Content content = builtin_content();
    BusyContent() {
        content.level_set = fixture.level_set;
        content.map_block = fixture.map_block;
    }
};

// Flies both crafts at random, restarting the level whenever it ends, and
// counts allocations over kFrames frames of play.
class BusyHost : public Host {
  public:
    explicit BusyHost(Program& p) : p_(p) {}
    void retrace(Pc& pc) override {
        if (p_.screen != Screen::game) return;
        g_counting = true;
        if (++frames_ >= kFrames) {
            g_counting = false;
            pc.request_power_off();
            return;
        }
        // Keys up and down at random: both players' steering, pedals and fire.
        for (size_t k = 0; k < 10; ++k) {
            state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
            if ((state_ >> 59) == 0) {
                down_[k] = !down_[k];
                pc.key(keys_[k], down_[k]);
            }
        }
    }
    void idle(Pc&) override {}

    uint64_t frames_ = 0;

  private:
    Program& p_;
    uint64_t state_ = 7;
    bool down_[10]{};
    Key keys_[10]{*key_by_name("UP"),    *key_by_name("DOWN"),  *key_by_name("LEFT"),
                  *key_by_name("RIGHT"), *key_by_name("RCTRL"), *key_by_name("W"),
                  *key_by_name("Z"),     *key_by_name("A"),     *key_by_name("S"),
                  *key_by_name("LCTRL")};
};

}  // namespace

int main() {
    const ScratchDir dir("no-allocation");
    const BusyContent busy;
    Pc pc(PcConfig{dir.path().string(), 0});
    Program program(pc, busy.content);
    FmCard fm(pc);
    pc.attach_fm(&fm);
    WavWriter wav;
    if (!wav.open((dir / "game.wav").string(), Opl2::kSampleRate)) return 1;
    fm.record_to(&wav);
    std::ofstream demo(dir / "game.demo");
    DemoWriter recorder(demo);
    pc.attach_event_tap(&recorder);
    BusyHost host(program);
    pc.attach_host(&host);
    pc.scan_out_on_demand(true);
    try {
        start_up(program);
        enter_game_start(program, GameStart{1, 2, 1});
        set_game_display(pc, program.display);
        NoGameScreens screens;
        for (;;) play_game(program, screens);
    } catch (const PowerOff&) {
    } catch (const ShutdownRequested&) {
    }
    g_counting = false;
    const uint64_t allocations = g_allocations.load();
    const bool ok = host.frames_ >= kFrames && allocations == 0 && wav.samples_written() > 0;
    std::printf("%llu frames of play with a demo recorded and a WAV captured: %llu allocations\n",
                (unsigned long long)host.frames_, (unsigned long long)allocations);
    std::printf("%d passed, %d failed\n", ok ? 1 : 0, ok ? 0 : 1);
    return ok ? 0 : 1;
}
