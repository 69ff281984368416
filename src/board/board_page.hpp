#pragma once
// The board's page: every board with its leaders, and the runs sent last,
// each with its demo and, where the browser build is named, a "watch" link.
#include <string>

#include "board/store.hpp"

namespace zog {

// `web`: the URL of the browser build's page, or empty.
std::string board_page(Store& store, const std::string& web);

}  // namespace zog
