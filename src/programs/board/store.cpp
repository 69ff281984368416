/*
 * Chooses the database by the form of its address, and holds two helpers: one blanks a password
 * for messages, the other writes the time of a submission.
 */
#include "programs/board/store.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "programs/board/postgres_store.hpp"
#include "programs/board/sqlite_store.hpp"

namespace zog {

std::unique_ptr<Store> open_store(const std::string& where) {
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
#ifdef ZOG_BOARD_POSTGRES
        return open_postgres_store(where);
#else
        throw StoreError("this zog-board was built without PostgreSQL (libpqxx)");
#endif
    }
    return open_sqlite_store(where);
}

std::string url_without_password(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t at = url.find('@', scheme + 3);
    const size_t colon = url.find(':', scheme + 3);
    // A colon after the '@' belongs to the port, as in user@host:5432, which stays as it is;
    // user:pw@host becomes user:***@host.
    if (at == std::string::npos || colon == std::string::npos || colon > at) return url;
    return url.substr(0, colon + 1) + "***" + url.substr(at);
}

// The fields have fixed widths, so that ORDER BY submitted, which compares text, sorts by time.
std::string utc_now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm t{};
    gmtime_r(&seconds, &t);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, int(ms));
    return text;
}

}  // namespace zog
