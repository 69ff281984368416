#pragma once
// What a host hears from the PC: a frame has been scanned out, the program is
// polling, an input source has ended. The host answers with input, presentation and pacing.
namespace zog {

class Pc;

class Host {
  public:
    virtual ~Host() = default;
    // Called at the start of each vertical retrace, after the frame has been
    // scanned out (Pc::shown_frame).
    virtual void retrace(Pc& pc) = 0;
    // Called when the program polls the keyboard without waiting for a retrace.
    virtual void idle(Pc& pc) = 0;
    // The attached input source has ended; keys are the host's again, and
    // unless the host says otherwise its own input simply goes on.
    virtual void input_ended(Pc&) {}
};

}  // namespace zog
