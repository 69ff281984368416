#pragma once
// The headless host: the PC on a virtual clock that advances only as the
// program waits. Input comes from a script or a demo; the run ends with the
// script, else with the demo or the frame count. Screens go to PNG, the
// program's state to JSON.
#include <cstdint>
#include <functional>
#include <string>

#include "host/headless/script.hpp"
#include "pc/host.hpp"

namespace zog {

class HeadlessHost : public Host {
  public:
    using StateDump = std::function<std::string()>;
    // A script's save-state (true) or load-state of a file, for the program to do.
    using StateFileAsk = std::function<void(bool save, const std::string& path)>;

    // `script` nullptr: none. `frame_limit` 0: no limit. `state` gives the program's state as JSON.
    HeadlessHost(const Script* script, uint64_t frame_limit, StateDump state);

    // The screenshot key's folder and shot scale (see shot_size); by default
    // the current folder, 320x200.
    void set_screenshots(std::string folder, int scale);

    void set_state_files(StateFileAsk ask) { state_file_ask_ = std::move(ask); }

    // Runs the script's commands that come before its first wait (frame 0); or, with
    // `hold_script`, none until release_script (a run that goes on from a saved state
    // plays its script from there).
    void start(Pc& pc, bool hold_script = false);
    void release_script(Pc& pc);
    void retrace(Pc& pc) override;
    void idle(Pc&) override {}
    // A demo's end ends the run, unless the script goes on.
    void input_ended(Pc& pc) override;

    // A shot or dump that could not be written: the message, else empty.
    const std::string& failure() const { return failure_; }

  private:
    void run_commands(Pc& pc);
    // One half of a typed character; false once the text is typed.
    bool type_step(Pc& pc, const std::string& text);
    void fail(const std::string& path);

    const Script* script_;
    uint64_t frame_limit_;
    StateDump state_;
    StateFileAsk state_file_ask_ = [](bool, const std::string&) {};
    size_t next_ = 0;
    uint64_t wait_left_ = 0;
    bool script_done_ = false;
    bool script_held_ = false;
    size_t typed_ = 0;       // characters of the current type command done
    bool key_down_ = false;  // its current character is down
    std::string failure_;
    std::string screenshot_folder_ = ".";
    int screenshot_scale_ = 0;
};

}  // namespace zog
