#pragma once
// A demo on the PC's input seams: the player replays one as an input source,
// the recorder writes one from the event tap.
#include <cstddef>
#include <optional>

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

}  // namespace zog
