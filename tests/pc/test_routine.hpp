#pragma once
// A test's own interrupt routine: every vector naming a routine other than the BIOS's runs
// it. It lives as long as the PC takes interrupts.
#include <functional>
#include <utility>

#include "pc/pc.hpp"

namespace zog {

class TestRoutine final : public InterruptRoutines {
  public:
    TestRoutine(Pc& pc, std::function<void(Pc&)> routine) : pc_(pc), routine_(std::move(routine)) {
        pc_.attach_routines(this);
    }
    ~TestRoutine() { pc_.attach_routines(nullptr); }
    TestRoutine(const TestRoutine&) = delete;
    TestRoutine& operator=(const TestRoutine&) = delete;

    void run(Pc& pc, InterruptHandler) override { routine_(pc); }

  private:
    Pc& pc_;
    std::function<void(Pc&)> routine_;
};

}  // namespace zog
