#pragma once
// The browser host: the shown picture in the page's canvas, the PC clock paced
// to the page's animation frames, the page's keyboard and gamepads as the PC's
// keys and sticks, the FM card's samples handed to the page's audio, and the
// DOS directory's files kept in the browser's local storage.
//
// The program runs on the page's only thread. Every retrace (and every few
// polls) the host takes a turn: it hands over what happened on the page and,
// when the PC is ahead of the wall clock, yields to the browser until the
// next animation frame that is due.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "host/key_map.hpp"
#include "host/key_turns.hpp"
#include "host/pacer.hpp"
#include "host/state_keys.hpp"
#include "host/web/page.hpp"
#include "host/web/web_audio.hpp"
#include "host/web/web_storage.hpp"
#include "pc/host.hpp"
#include "pc/pc.hpp"

namespace zog {

class FmCard;

class WebHost : public Host {
  public:
    // `directory` is DOS's current directory in the page's file system.
    WebHost(Pc& pc, FmCard& card, const std::string& directory);

    // Before the program runs: the stored files back into the directory, and
    // the sticks the page has been told of connected, centred.
    void open();
    // After it: the page learns that the game has ended.
    void close();

    // Called at every turn with the picture up to date; the program's entry
    // uses it to tell the page which screen is up.
    std::function<void()> on_turn;
    // The saved states' keys (and the page's buttons for them), whose notes go to the page.
    void set_state_keys(StateKeys keys) { state_keys_.set(std::move(keys)); }

    void retrace(Pc& pc) override;
    void idle(Pc& pc) override;

  private:
    void turn(Pc& pc);
    void handle_keys(Pc& pc);
    void press(Pc& pc, Key host_key, Key key, bool down);
    // Whether the PC has `key` down, from whichever key of the page's keyboard.
    bool pc_down(Key key) const;
    void type(Pc& pc, char c);
    void release_keys(Pc& pc);
    void read_pads(Pc& pc);
    void present(const Pc& pc);

    Pc& pc_;
    WebAudio audio_;
    WebStorage storage_;
    Pacer pacer_;
    PitTime last_turn_ = 0;
    RgbFrame rgb_{};
    std::array<uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};
    // Per key of the page's keyboard: down as far as the PC knows, and as which PC key.
    std::array<bool, 256> down_{};
    std::array<Key, 256> sent_as_{};
    KeyMap keys_;
    std::array<bool, 2> pad_{};  // a page gamepad stands behind stick A, B
    KeyTurns turns_;
    std::optional<page::KeyEvent> held_;  // taken from the page, for the next turn
    StateKeyInput state_keys_;
    uint64_t frame_shown_ = ~uint64_t(0);  // the PC's frame the page was last told of
};

}  // namespace zog
