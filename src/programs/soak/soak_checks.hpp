#pragma once
// What must hold on every frame of any run, checked from outside the game:
// the tables' end marks, the game's figures within their bounds, no sprite
// number outside the set, and every video memory write within the pages and
// their margins.
#include <array>
#include <cstdint>
#include <string>

#include "pc/video_watch.hpp"
#include "program/program.hpp"

namespace zog {

class SoakChecks : public VideoWatch {
  public:
    explicit SoakChecks(const Program& p) : p_(p) {}

    void video_written(uint16_t offset, uint8_t value) override;
    // Once a frame; the first fault found, else empty.
    void check_frame();
    const std::string& fault() const { return fault_; }

  private:
    void fail(const std::string& what);
    void check_end_marks();

    const Program& p_;
    std::string fault_;
    // Where the tables' end marks were found when this level's play began.
    bool in_play_ = false;
    uint16_t play_level_ = 0;
    std::array<int, 3> end_marks_{};
};

}  // namespace zog
