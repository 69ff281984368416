#pragma once
// The sound system's records: the timer service, the FM driver's voice tables
// and the sequencer's channels, which the operations and the timer callbacks
// share.
#include "sound/fm_driver.hpp"
#include "sound/sequencer.hpp"
#include "sound/timer_service.hpp"

namespace zog {

struct Sound {
    TimerService timer;
    FmDriver fm;
    Sequencer sequencer;
};

}  // namespace zog
