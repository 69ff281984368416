#pragma once
// Text from outside (a file's lines, its name) as it may reach a terminal:
// control bytes written as \xNN, so that no escape sequence in a file can
// move the cursor, retitle the window or answer back.
#include <string>
#include <string_view>

namespace zog {

std::string printable(std::string_view text);

}  // namespace zog
