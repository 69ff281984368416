#pragma once
// The triceratops: walks to and fro on its platform, watches a craft that
// stands there, then charges it and throws it off the platform.
#include <cstddef>
#include <cstdint>

namespace zog {

struct Program;

void walk_start(Program& p, size_t slot, int16_t found);
void walking(Program& p, size_t slot, int16_t found);
void notice_start(Program& p, size_t slot, int16_t found);
void watching(Program& p, size_t slot, int16_t found);
void charge_start(Program& p, size_t slot, int16_t found);
void charging(Program& p, size_t slot, int16_t found);
void calm_start(Program& p, size_t slot, int16_t found);
void calming(Program& p, size_t slot, int16_t found);
void butt_start(Program& p, size_t slot, int16_t found);
void after_butt(Program& p, size_t slot, int16_t found);
void stunned_start(Program& p, size_t slot, int16_t found);
void stunned(Program& p, size_t slot, int16_t found);

}  // namespace zog
