#pragma once
// A demo on the PC's input seams: the player replays one as an input source,
// the recorder writes one from the event tap.
#include <cstddef>
#include <fstream>
#include <optional>
#include <string>

#include "host/demo.hpp"
#include "pc/input_source.hpp"

namespace zog {

// The demo's events at their times, then its end mark; after that the demo
// has ended and input is the host's again.
class DemoPlayer : public InputSource {
  public:
    explicit DemoPlayer(const Demo& demo) : demo_(demo) {}

    std::optional<PitTime> next_time() const override;
    std::optional<InputEvent> take() override;
    bool ended() const { return ended_; }

  private:
    const Demo& demo_;
    size_t next_ = 0;
    bool ended_ = false;
};

class DemoRecorder : public EventTap {
  public:
    explicit DemoRecorder(Demo& demo) : demo_(demo) {}
    void input_event(const InputEvent& event) override { demo_.events.push_back(event); }

  private:
    Demo& demo_;
};

// Writes each event to the demo's file as it happens: nothing is kept in
// memory, so a run of any length records without allocating.
class DemoWriter : public EventTap {
  public:
    explicit DemoWriter(std::ostream& out) : out_(out) {}
    void input_event(const InputEvent& event) override { write_demo_event(out_, event); }

  private:
    std::ostream& out_;
};

// A recording written as it goes, cut back to `at` (where tellp stood when the moment went
// by): the events after it are dropped from the file at `path`, and the recording goes on
// from there. False when the file could not be cut.
bool cut_recording(std::ofstream& out, const std::string& path, std::streampos at);

}  // namespace zog
