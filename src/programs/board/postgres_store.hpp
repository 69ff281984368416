#pragma once
// The board's runs in a PostgreSQL database that several boards may share,
// through a few connections that the server's threads take in turn. The
// password comes from the URL or from the environment (PGPASSWORD, ~/.pgpass),
// as libpq finds it, and is never shown.
#include <memory>
#include <string>

#include "programs/board/store.hpp"

namespace zog {

std::unique_ptr<Store> open_postgres_store(const std::string& url);

// The URL with any password in it blanked out, for messages.
std::string url_without_password(const std::string& url);

}  // namespace zog
