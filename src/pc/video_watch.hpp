#pragma once
// A checker's view of the program's video memory writes, before they land.
#include <cstdint>

namespace zog {

class VideoWatch {
  public:
    virtual ~VideoWatch() = default;
    // The program writes `value` to the A000 window at `offset`.
    virtual void video_written(uint16_t offset, uint8_t value) = 0;
};

}  // namespace zog
