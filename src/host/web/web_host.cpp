#include "host/web/web_host.hpp"

#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/web/page.hpp"
#include "host/web/web_keymap.hpp"
#include "pc/fm_card.hpp"

namespace zog {

namespace {

// The page's storage entry of the players' keys.
constexpr const char* kKeysEntry = "zog/keys";

// How much PC time passes between the host's turns while the program polls.
constexpr PitTime kIdleTurnCounts = kPitHz / 200;

bool is_typed(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

}  // namespace

WebHost::WebHost(Pc& pc, FmCard& card, const std::string& directory)
    : pc_(pc), audio_(card), storage_(directory) {}

void WebHost::open() {
    storage_.restore();
    // The players' keys, in the lines of window.ini's [keys].
    std::string lines;
    std::vector<std::string> warnings;
    if (page::load(kKeysEntry, lines)) keys_ = KeyMap::parse(lines, warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "zog: %s\n", w.c_str());
    const int sticks = page::sticks_at_start();
    for (int s = 0; s < 2; ++s) {
        if ((sticks >> s & 1) == 0) continue;
        pad_[size_t(s)] = true;
        pc_.set_stick(s, Stick{true, {500, 500}, {}});
    }
    pacer_.anchor(pc_.now(), Pacer::Clock::now());
}

void WebHost::close() {
    storage_.sync();
    page::ended();
}

void WebHost::retrace(Pc& pc) {
    turn(pc);
}

void WebHost::idle(Pc& pc) {
    // Polls come every millisecond of PC time; a turn for each would cost more
    // than the polling loop itself.
    if (pc.now() - last_turn_ < kIdleTurnCounts) return;
    turn(pc);
}

void WebHost::turn(Pc& pc) {
    last_turn_ = pc.now();
    handle_keys(pc);
    read_pads(pc);
    // Snapshots put back one after another would only stutter: the sound waits meanwhile.
    audio_.hold(state_keys_.rewinding());
    audio_.turn(pc.now());
    if (pc.frame() != frame_shown_) {
        frame_shown_ = pc.frame();
        page::frame(frame_shown_);
    }
    storage_.sync();
    if (on_turn) on_turn();
    const Pacer::Clock::time_point now = Pacer::Clock::now();
    const Pacer::Clock::time_point due = pacer_.due(pc.now(), now);
    if (due <= now) return;
    // Ahead of the wall clock: show the newest picture and give the browser
    // its turn until the frame is due.
    present(pc);
    page::wait(std::chrono::duration<double, std::milli>(due - now).count());
}

void WebHost::present(const Pc& pc) {
    pc.shown_rgb(rgb_);
    for (size_t i = 0; i < size_t(kScreenWidth * kScreenHeight); ++i) {
        rgba_[i * 4] = rgb_[i * 3];
        rgba_[i * 4 + 1] = rgb_[i * 3 + 1];
        rgba_[i * 4 + 2] = rgb_[i * 3 + 2];
        rgba_[i * 4 + 3] = 255;
    }
    page::present(rgba_.data());
}

void WebHost::handle_keys(Pc& pc) {
    turns_.begin_turn();
    for (;;) {
        page::KeyEvent e;
        if (held_) {
            e = *held_;
            held_.reset();
        } else if (!page::take_key(e)) {
            return;
        }
        if (e.blur) {
            release_keys(pc);
            if (const std::string note = state_keys_.let_go(); !note.empty()) page::note(note);
            continue;
        }
        // While the system's keyboard handler is in (a name or a code being
        // typed), a character key types what the page's layout says it types.
        if (e.down && is_typed(e.typed) && pc.vector(9) == InterruptHandler::system_keyboard) {
            type(pc, e.typed);
            continue;
        }
        const std::optional<Key> host_key = key_for_code(e.code);
        if (!host_key) continue;
        // The saved states' keys are the page's, whatever the game is doing.
        if (std::string note; state_keys_.take(*host_key, e.down, e.repeat, note)) {
            if (!note.empty()) page::note(note);
            continue;
        }
        // Only keys the PC saw go down repeat and come up.
        if (e.down ? (e.repeat && !down_[*host_key]) : !down_[*host_key]) continue;
        // A key comes up as the PC key it went down as, whatever the map says by then.
        const Key key =
            e.down && !down_[*host_key] ? keys_.pc_key(pc, *host_key) : sent_as_[*host_key];
        if (!turns_.may_pass(key, e.down)) {
            held_ = e;
            return;
        }
        press(pc, *host_key, key, e.down);
    }
}

void WebHost::press(Pc& pc, Key host_key, Key key, bool down) {
    down_[host_key] = down;
    sent_as_[host_key] = key;
    pc.key(key, down);
}

void WebHost::type(Pc& pc, char c) {
    bool shifted = false;
    const std::optional<Key> key = key_for_char(c, &shifted);
    if (!key) return;
    const std::optional<Key> shift = key_by_name("LSHIFT");
    const bool add_shift = shifted && shift && !pc_down(*shift);
    if (add_shift) pc.key(*shift, true);
    pc.key(*key, true);
    pc.key(*key, false);
    if (add_shift) pc.key(*shift, false);
}

bool WebHost::pc_down(Key key) const {
    for (size_t k = 0; k < down_.size(); ++k)
        if (down_[k] && sent_as_[k] == key) return true;
    return false;
}

void WebHost::release_keys(Pc& pc) {
    for (int k = 0; k < key_count(); ++k)
        if (down_[size_t(k)]) press(pc, Key(k), sent_as_[size_t(k)], false);
}

void WebHost::read_pads(Pc& pc) {
    for (int s = 0; s < 2; ++s) {
        page::Pad p;
        if (!pad_[size_t(s)] || !page::read_pad(s, p)) continue;
        pc.set_stick(s, Stick{true, {p.x, p.y}, {p.button[0], p.button[1]}});
    }
}

}  // namespace zog
