#pragma once
// A board on a free loopback port over a fresh SQLite file in a scratch
// folder, with a client; and demos to send it.
#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/demo.hpp"
#include "host/demo_journal.hpp"
#include "host/headless/headless_host.hpp"
#include "host/headless/script.hpp"
#include "programs/board/board_server.hpp"
#include "programs/board/game_replay.hpp"
#include "programs/board/sqlite_store.hpp"
#include "scratch_dir.hpp"

namespace zog {

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string shipped_demo(const std::string& name) {
    return read_text(std::string(ZOG_DEMO_DIR) + "/" + name);
}

struct Claim {
    uint64_t frames = 0;
    int energy = 0;
    uint32_t score = 0;
};

// The "# result" line that the solver wrote at the end of a shipped demo.
inline Claim claim_of(const std::string& demo) {
    Claim c;
    const size_t at = demo.find("# result ");
    unsigned long long frames = 0;
    unsigned score = 0;
    if (at == std::string::npos ||
        std::sscanf(demo.c_str() + at, "# result frames %llu energy %d score %u", &frames,
                    &c.energy, &score) != 3)
        throw std::runtime_error("no result line");
    c.frames = frames;
    c.score = score;
    return c;
}

// The whole program from start-up as `zog --headless --record` runs it,
// driven by a script: the demo it records.
inline Demo record_whole_game(const std::string& script_text) {
    Script script;
    std::string error;
    if (!script.parse(script_text, "script", error)) throw std::runtime_error(error);
    Demo demo;
    demo.version = ZOG_VERSION;
    HeadlessProgram run(0);
    HeadlessHost host(&script, 0, {});
    run.pc.attach_host(&host);
    DemoRecorder recorder(demo);
    run.pc.attach_event_tap(&recorder);
    host.start(run.pc);
    run.run(nullptr);
    demo.end = run.pc.now();
    return demo;
}

class TestBoard {
  public:
    using Opener = std::function<std::unique_ptr<Store>(const std::filesystem::path& folder)>;
    // A fresh SQLite file in the scratch folder, unless `open` says otherwise.
    explicit TestBoard(BoardOptions options = {}, Opener open = {})
        : dir_(std::make_unique<ScratchDir>("board")), options_(options), open_(std::move(open)) {
        if (!open_)
            open_ = [](const std::filesystem::path& folder) {
                return open_sqlite_store((folder / "board.sqlite").string());
            };
        start();
    }
    ~TestBoard() { stop(); }

    // The server and its store closed, and opened again on the same file.
    void restart() {
        stop();
        start();
    }

    httplib::Client client() const {
        httplib::Client c("127.0.0.1", port_);
        c.set_read_timeout(std::chrono::seconds(120));
        return c;
    }
    httplib::Result post(const std::string& name, const std::string& body) const {
        return client().Post(
            ("/api/runs?name=" + httplib::detail::encode_query_param(name)).c_str(), body,
            "text/plain");
    }
    httplib::Result get(const std::string& path) const { return client().Get(path.c_str()); }

    Store& store() { return *store_; }
    BoardServer& server() { return *server_; }
    int port() const { return port_; }

  private:
    void start() {
        store_ = open_(dir_->path());
        server_ = std::make_unique<BoardServer>(*store_, options_);
        port_ = server_->bind("127.0.0.1", 0);
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_->run(); });
    }
    void stop() {
        if (!server_) return;
        // A request answered: the server is past its start, and stop() ends it.
        client().Get("/api/stats");
        server_->stop();
        thread_.join();
        server_.reset();
        store_.reset();
    }

    std::unique_ptr<ScratchDir> dir_;
    BoardOptions options_;
    Opener open_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<BoardServer> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace zog
