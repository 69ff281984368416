/*
 * Answers HTTP requests for the board and ranks nothing on trust: a sent demo reaches the store
 * only after a worker has replayed it. A submission passes the rate limiter, the name check and
 * the replay pool in that order, and its request thread then waits for the verdict before it
 * writes to the store. Reads go straight to the store. The counters are atomics because handlers
 * run on many threads at once. The constructor sets the routes up, and bind() has to succeed
 * before run(), which blocks until stop().
 */
#include "programs/board/board_server.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

#include "capture/json_writer.hpp"
#include "programs/board/board_name.hpp"
#include "programs/board/board_page.hpp"

namespace zog {

namespace {

using Nanoseconds = std::chrono::nanoseconds;

// A small whole number from a query: digits only, within [low, high].
std::optional<int> number(const httplib::Request& req, const char* name, int low, int high) {
    // A missing, repeated or malformed parameter gives the same empty result, so a caller with a
    // default has to test has_param() itself, as "limit" does below.
    if (!req.has_param(name) || req.get_param_value_count(name) != 1) return {};
    const std::string v = req.get_param_value(name);
    // Six digits at most keep the value to 999999, so std::stoi cannot overflow. Signs and spaces
    // fail the digit test, while leading zeros pass: "007" is 7.
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const int n = std::stoi(v);
    if (n < low || n > high) return {};
    return n;
}

void json(httplib::Response& res, int status, const std::string& body) {
    res.status = status;
    res.set_content(body + "\n", "application/json");
}

void error(httplib::Response& res, int status, const std::string& why) {
    json(res, status, JsonWriter().begin_object().field("error", why).end_object().str());
}

// Writes into an object that the caller has opened and will close, so that more fields can follow,
// as "verified" does after a submission. A whole game carries "finale" and a single level
// "energy", never both.
void run_fields(JsonWriter& w, const StoredRun& r) {
    w.field("id", r.id).field("name", r.name).field("level", r.run.level);
    w.field("players", r.run.players).field("difficulty", r.run.difficulty);
    w.field("frames", r.run.frames).field("score", r.run.score);
    if (r.run.whole_game)
        w.field("finale", r.run.finale);
    else
        w.field("energy", r.run.energy);
    w.field("submitted", r.submitted);
}

// Adds the time `work` took to `total`, from a destructor so that work which throws is counted
// too. Requests that overlap each add their own time: two that wait 3 seconds side by side add 6,
// so a total can outgrow the clock on the wall.
template <class Work>
auto timed(std::atomic<uint64_t>& total, Work work) {
    const auto start = std::chrono::steady_clock::now();
    struct Add {
        std::atomic<uint64_t>& total;
        std::chrono::steady_clock::time_point start;
        ~Add() {
            total += uint64_t(
                std::chrono::duration_cast<Nanoseconds>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    } add{total, start};
    return work();
}

}  // namespace

// The members are built in the order the class declares them and destroyed in reverse, so the HTTP
// server goes before the pool, the options and the limiter that its handlers use. Two workers get
// 16 threads here, and eight get 32.
BoardServer::BoardServer(Store& store, const BoardOptions& options)
    : store_(store),
      options_(options),
      pool_(options.workers, options.queue_limit, options.limits),
      rate_(options.rate_limit),
      http_(std::make_unique<httplib::Server>()) {
    // The threads that answer wait for the replays: more of them than workers,
    // so that reading the boards goes on while every worker replays.
    const size_t threads = size_t(std::max(16, 4 * options.workers));
    // httplib owns and deletes the queue made here. `threads` is captured by value because the
    // call comes after this constructor has returned.
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http_->set_payload_max_length(options.max_body);
    http_->set_read_timeout(std::chrono::seconds(10));
    http_->set_write_timeout(std::chrono::seconds(10));
    http_->set_keep_alive_max_count(100);
    http_->set_tcp_nodelay(true);
    // The runs are public: the browser build's page may send and fetch them from
    // wherever it is served (no cookies or credentials are ever taken).
    http_->set_default_headers({{"X-Content-Type-Options", "nosniff"},
                                {"Cache-Control", "no-store"},
                                {"Access-Control-Allow-Origin", "*"}});
    // Changes the server's own copy of the options. A URL given for the browser build wins over
    // the folder served here, which fills in `web` only when that is empty.
    if (!options_.web_dir.empty()) {
        http_->set_mount_point("/play", options_.web_dir);
        if (options_.web.empty()) options_.web = "/play/";
    }
    routes();
}

BoardServer::~BoardServer() {
    stop();
}

int BoardServer::bind(const std::string& host, int port) {
    // httplib listens with a backlog of 5, which drops the connections of a
    // crowd of clients arriving at once: the socket is kept to listen again
    // with the system's backlog.
    int listening = -1;
    // httplib calls this for the socket it creates, before binding it. If it tries several
    // addresses, the last socket seen is the one that was bound.
    http_->set_socket_options([&listening](int socket) {
        httplib::default_socket_options(socket);
        listening = socket;
    });
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    // The callback above refers to a local variable, so it must not stay installed once this
    // method returns.
    http_->set_socket_options(httplib::default_socket_options);
    if (bound >= 0 && listening >= 0) ::listen(listening, SOMAXCONN);
    return bound;
}

void BoardServer::run() {
    http_->listen_after_bind();
}

// Called from another thread while run() blocks, and once more by the destructor, so a second call
// must do no harm.
void BoardServer::stop() {
    http_->stop();
}

// The four counters are loaded one after another, so a request finishing in between may show in
// one and not in another. Nanoseconds become seconds: 2500000000 gives 2.5.
BoardStats BoardServer::stats() const {
    return {verified_.load(), refused_.load(), double(replay_ns_.load()) * 1e-9,
            double(database_ns_.load()) * 1e-9};
}

void BoardServer::routes() {
    // Errors that httplib answers itself (413, 404, 400) get a body of their own.
    http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib also calls this for error statuses that a handler has set. A body already there
        // holds the handler's own reason, which the general text would otherwise replace.
        if (!res.body.empty()) return;
        const char* why = res.status == 413   ? "the demo is larger than this board takes"
                          : res.status == 404 ? "no such page"
                                              : "the request cannot be read";
        error(res, res.status, why);
    });
    http_->set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
            // The database's message goes to stderr alone, and the client gets a general one. An
            // exception from any route, reads included, counts as refused.
            try {
                std::rethrow_exception(e);
            } catch (const StoreError& fault) {
                std::fprintf(stderr, "zog-board: the database: %s\n", fault.what());
                error(res, 503, "the database is not available; try again later");
            } catch (...) {
                error(res, 500, "the board failed");
            }
            ++refused_;
        });

    // A query part with two '=' is read by httplib as if the rest were not
    // there: such a query is refused whole rather than half read.
    http_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        const size_t q = req.target.find('?');
        if (q == std::string::npos) return httplib::Server::HandlerResponse::Unhandled;
        size_t equals = 0;
        // Runs one step past the end so that the last part, which has no '&' after it, is checked
        // as well. In "?name=a=b&x=1" the count is 2 at the '&', and the request gets a 400. An
        // '=' inside a value has to be sent as %3D.
        for (size_t i = q + 1; i <= req.target.size(); ++i) {
            if (i == req.target.size() || req.target[i] == '&') {
                if (equals > 1) {
                    error(res, 400, "the query cannot be read");
                    return httplib::Server::HandlerResponse::Handled;
                }
                equals = 0;
            } else if (req.target[i] == '=') {
                ++equals;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    http_->Post("/api/runs", [this](const httplib::Request& req, httplib::Response& res) {
        // The cheap checks come first, so that a request turned down for its rate or its name
        // never takes a place in the replay queue.
        if (!rate_.allow(req.remote_addr, RateLimiter::Clock::now())) {
            ++refused_;
            res.set_header("Retry-After", "60");
            return error(res, 429,
                         "too many runs from this address: " + std::to_string(options_.rate_limit) +
                             " a minute");
        }
        std::string why;
        const std::string typed = req.has_param("name") ? req.get_param_value("name") : "";
        const std::optional<std::string> name = board_name(typed, why);
        // With a repeated name, board_name() has seen just one of the values and may have found it
        // good. `why` is then empty and the other text is used.
        if (!name || req.get_param_value_count("name") > 1) {
            ++refused_;
            return error(res, 422, why.empty() ? "one name only" : why);
        }
        std::optional<std::future<Verdict>> pending = pool_.verify(req.body);
        if (!pending) {
            ++refused_;
            res.set_header("Retry-After", "5");
            return error(res, 503, "the board is busy; try again shortly");
        }
        // Blocks this request's thread until a worker is done, so the time counted includes the
        // wait in the queue. An exception kept in the future is thrown again here and ends in the
        // exception handler.
        const Verdict verdict = timed(replay_ns_, [&] { return pending->get(); });
        if (!verdict.run) {
            ++refused_;
            return error(res, 422, verdict.error);
        }
        const StoredRun stored =
            timed(database_ns_, [&] { return store_.add(*name, *verdict.run, req.body); });
        // Counted after the store has taken the run: if add() throws, the exception handler counts
        // the request as refused instead.
        ++verified_;
        JsonWriter w;
        w.begin_object();
        run_fields(w, stored);
        w.field("verified", true).end_object();
        res.set_header("Location", "/api/runs/" + std::to_string(stored.id) + "/demo");
        json(res, 201, w.str());
    });

    http_->Get("/api/boards", [this](const httplib::Request& req, httplib::Response& res) {
        BoardKey key;
        const bool game = req.has_param("game");
        const auto players = number(req, "players", 1, 2);
        const auto difficulty = number(req, "difficulty", 0, 2);
        const auto level = number(req, "level", 1, 999);
        // An absent limit means 100, but one that is present and bad stays empty and is refused
        // below rather than replaced by the default.
        const auto limit = req.has_param("limit") ? number(req, "limit", 1, 1000) : 100;
        // "game" and "level" exclude each other: with "game" the level must be absent, and without
        // it the level must be a valid number. Past this test `level` may be dereferenced whenever
        // `game` is false.
        if (!players || !difficulty || !limit || (game ? req.has_param("level") : !level) ||
            (game && req.get_param_value("game") != "1"))
            return error(res, 400,
                         "expected level=N (or game=1), players=1|2, difficulty=0|1|2 and "
                         "at most limit=1000");
        key.whole_game = game;
        key.level = game ? 0 : uint16_t(*level);
        key.players = uint16_t(*players);
        key.difficulty = uint16_t(*difficulty);
        const std::vector<StoredRun> runs =
            timed(database_ns_, [&] { return store_.board(key, *limit); });
        JsonWriter w;
        w.begin_object().key("runs").begin_array();
        for (const StoredRun& r : runs) {
            w.begin_object();
            run_fields(w, r);
            w.end_object();
        }
        w.end_array().end_object();
        json(res, 200, w.str());
    });

    http_->Get(R"(/api/runs/(\d{1,18})/demo)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   // The route's pattern takes 18 digits at most, which fit in 64 bits, so
                   // std::stoll cannot overflow. A longer id matches no route and gets the 404 for
                   // pages.
                   const int64_t id = std::stoll(req.matches[1].str());
                   const std::optional<std::string> demo =
                       timed(database_ns_, [&] { return store_.demo(id); });
                   if (!demo) return error(res, 404, "no run " + std::to_string(id));
                   res.set_header("Content-Disposition",
                                  "inline; filename=\"zog-run-" + std::to_string(id) + ".demo\"");
                   res.set_content(*demo, "text/plain; charset=us-ascii");
               });

    http_->Get("/api/stats", [this](const httplib::Request&, httplib::Response& res) {
        const BoardStats s = stats();
        JsonWriter w;
        w.begin_object().field("verified", s.verified).field("refused", s.refused);
        w.field("replay_microseconds", int64_t(s.replay_seconds * 1e6));
        w.field("database_microseconds", int64_t(s.database_seconds * 1e6));
        // The schema version is asked of the store on each request, so these figures too fail with
        // a 503 when the store throws.
        w.field("workers", options_.workers).field("schema", store_.schema_version());
        w.end_object();
        json(res, 200, w.str());
    });

    http_->Get("/", [this](const httplib::Request& req, httplib::Response& res) {
        // The address the client reached the board at, if it is a plain one.
        const std::string host = req.get_header_value("Host");
        const bool plain = !host.empty() && host.size() < 256 &&
                           host.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyz"
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:[]") == std::string::npos;
        // Nothing but inline styles and images from this server may load. A page that gains a
        // script needs this policy widened, or browsers will block it.
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; img-src 'self'");
        res.set_content(board_page(store_, options_.web, plain ? "http://" + host : ""),
                        "text/html; charset=utf-8");
    });
}

}  // namespace zog
