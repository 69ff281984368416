#pragma once
// The board's page: every board with its leaders, and the runs sent last,
// each with its demo and, where the browser build is named, a "watch" link.
#include <string>

#include "programs/board/store.hpp"

namespace zog {

// `web`: the URL of the browser build's page, or empty; `origin`: the board's
// own (http://HOST:PORT), for a page elsewhere to fetch the demos from.
std::string board_page(Store& store, const std::string& web, const std::string& origin);

}  // namespace zog
