#pragma once
// The program's state as JSON, for state dumps.
#include <string>

#include "program/program.hpp"

namespace zog {

std::string state_json(const Program& p);

}  // namespace zog
