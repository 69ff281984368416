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

    // `script` nullptr: none. `frame_limit` 0: no limit. `state` gives the program's state as JSON.
    HeadlessHost(const Script* script, uint64_t frame_limit, StateDump state);

    // The screenshot key's folder and shot scale (see shot_size); by default
    // the current folder, 320x200.
    void set_screenshots(std::string folder, int scale);

    // Runs the script's commands that come before its first wait (frame 0).
    void start(Pc& pc);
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
    size_t next_ = 0;
    uint64_t wait_left_ = 0;
    bool script_done_ = false;
    size_t typed_ = 0;       // characters of the current type command done
    bool key_down_ = false;  // its current character is down
    std::string failure_;
    std::string screenshot_folder_ = ".";
    int screenshot_scale_ = 0;
};

}  // namespace zog
