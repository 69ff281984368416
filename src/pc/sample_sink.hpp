#pragma once
// Where the FM card's samples go while it follows the PC's clock.
#include <cstddef>
#include <cstdint>

namespace zog {

class SampleSink {
  public:
    virtual ~SampleSink() = default;
    virtual void samples(const int16_t* data, size_t n) = 0;
};

}  // namespace zog
