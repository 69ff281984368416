#pragma once
// The levelc tool's diagnostics are the shared ones.
#include "common/diagnostics.hpp"

namespace zog::levelc {

using tools::Diagnostic;
using tools::Diagnostics;
using tools::SourcePos;

}  // namespace zog::levelc
