#pragma once
// The board's runs in one SQLite file, through one connection that the
// server's threads take in turn (write-ahead log, every commit on the disk).
#include <memory>
#include <string>

#include "programs/board/store.hpp"

namespace zog {

std::unique_ptr<Store> open_sqlite_store(const std::string& path);

}  // namespace zog
