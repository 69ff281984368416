#pragma once
// `zog --submit DEMO --board URL [--name NAME]`: sends a demo to a board, which
// replays it, and prints what the replay reached.
#include <string>

namespace zog {

// The name a run goes under when none is given: the table's own for a name
// left empty.
inline constexpr const char* kUnnamed = "INCOGNITUS";

// Prints the board's verdict; the exit status: 0 stored, 1 refused or the
// board not reached, 2 the demo cannot be read or the URL is not a board's.
int submit_demo(const std::string& demo_path, const std::string& url, const std::string& name);

}  // namespace zog
