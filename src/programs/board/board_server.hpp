#pragma once
// The board's HTTP service:
//   POST /api/runs?name=NAME      a demo in the body; replayed, then stored
//   GET  /api/boards?level=N&players=P&difficulty=D[&limit=K]   one level's board
//   GET  /api/boards?game=1&players=P&difficulty=D[&limit=K]    whole games
//   GET  /api/runs/ID/demo        a stored run's demo
//   GET  /api/stats               what the server has done since it started
//   GET  /                        the page of the boards and the recent runs
//   GET  /play/...                the browser build, where one is named
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "programs/board/rate_limit.hpp"
#include "programs/board/replay_pool.hpp"
#include "programs/board/store.hpp"
#include "programs/board/verify.hpp"

namespace httplib {
class Server;
}

namespace zog {

struct BoardOptions {
    int workers = 2;               // replays at once
    int rate_limit = 0;            // submissions a minute from one address; 0: no limit
    size_t max_body = 512 * 1024;  // the largest demo taken
    size_t queue_limit = 1024;     // demos waiting for a worker, beyond which 503
    VerifyLimits limits;
    std::string web;      // where the browser build is, for the page's "watch" links; empty: none
    std::string web_dir;  // a browser build served at /play/ (and `web` then), or empty
};

struct BoardStats {
    uint64_t verified = 0, refused = 0;
    double replay_seconds = 0, database_seconds = 0;
};

class BoardServer {
  public:
    BoardServer(Store& store, const BoardOptions& options);
    ~BoardServer();
    BoardServer(const BoardServer&) = delete;
    BoardServer& operator=(const BoardServer&) = delete;

    // Binds `host`:`port` (0: a free port); the port bound, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(), from another thread or a signal's watcher.
    void run();
    void stop();
    BoardStats stats() const;

  private:
    void routes();

    Store& store_;
    BoardOptions options_;
    ReplayPool pool_;
    RateLimiter rate_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<uint64_t> verified_{0}, refused_{0}, replay_ns_{0}, database_ns_{0};
};

}  // namespace zog
