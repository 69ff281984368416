#pragma once
// The spritec tool's diagnostics are the shared ones.
#include "common/diagnostics.hpp"

namespace zog::spritec {

using tools::Diagnostic;
using tools::Diagnostics;
using tools::SourcePos;

}  // namespace zog::spritec
