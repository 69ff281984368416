// zog-board: a leaderboard that replays every demo sent to it with the game's
// own code and ranks what the replay reaches.
//   zog-board --db FILE|postgresql://... --listen HOST:PORT [--workers N]
//             [--rate-limit N] [--web URL | --web-dir BUILD_WEB]
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/arguments.hpp"
#include "programs/board/board_server.hpp"
#include "programs/board/postgres_store.hpp"
#include "programs/board/store.hpp"

namespace {

using namespace zog;

int usage() {
    std::fputs(
        "usage: zog-board --db FILE|postgresql://USER@HOST/DB --listen HOST:PORT [--workers N]\n"
        "                 [--rate-limit N] [--web URL | --web-dir BUILD_WEB]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string db, listen;
    BoardOptions options;
    // hardware_concurrency() may return 0 when it cannot tell, and one worker is then used.
    options.workers = int(std::max(1u, std::thread::hardware_concurrency()));
    if (const std::string fault =
            read_arguments(argc, argv,
                           {.texts = {{"--db", &db},
                                      {"--listen", &listen},
                                      {"--web", &options.web},
                                      {"--web-dir", &options.web_dir}},
                            .numbers = {{"--workers", &options.workers, 1, 256},
                                        {"--rate-limit", &options.rate_limit, 0, 1000000}}});
        !fault.empty()) {
        std::fprintf(stderr, "zog-board: %s\n", fault.c_str());
        return usage();
    }
    // The last colon divides host from port, since an IPv6 host has colons of its own:
    // "[::1]:8080" splits into "[::1]" and "8080". The brackets are taken off further down,
    // leaving "::1" to bind.
    const size_t colon = listen.rfind(':');
    uint64_t port = 0;
    if (db.empty() || colon == std::string::npos ||
        !read_number(listen.substr(colon + 1), 0, 65535, port))
        return usage();
    if (!options.web_dir.empty() && !std::filesystem::is_directory(options.web_dir)) {
        std::fprintf(stderr, "zog-board: --web-dir %s is not a folder\n", options.web_dir.c_str());
        return 2;
    }
    std::string host = listen.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    // SIGINT and SIGTERM are taken by a thread of their own, which stops the
    // server; every other thread has them blocked.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Has to come before the store and the server are made: a new thread inherits this mask, and
    // one started earlier could still take the signal and end the process at once.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    // Declared before the server, which keeps a reference to the store, so that it is destroyed
    // after it.
    std::unique_ptr<Store> store;
    try {
        store = open_store(db);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "zog-board: %s: %s\n", url_without_password(db).c_str(), e.what());
        return 1;
    }
    BoardServer server(*store, options);
    const int bound = server.bind(host, int(port));
    if (bound < 0) {
        std::fprintf(stderr, "zog-board: cannot listen on %s\n", listen.c_str());
        return 1;
    }
    // Prints the port really bound, which matters when port 0 was asked for, and puts back the
    // brackets of an IPv6 host.
    std::printf("zog-board: http://%s:%d/ on %s (schema %d), %d workers\n",
                host.find(':') != std::string::npos ? ("[" + host + "]").c_str() : host.c_str(),
                bound, url_without_password(db).c_str(), store->schema_version(), options.workers);
    // Output to a pipe is buffered, so without the flush a program waiting for this line would not
    // see it while the server runs.
    std::fflush(stdout);
    int caught = 0;
    std::thread watcher([&] {
        sigwait(&stop_signals, &caught);
        server.stop();
    });
    server.run();
    // `caught` is still 0 when run() returned without a signal, as after a failure to listen. The
    // watcher is then still in sigwait(), and join() would wait forever unless a signal is sent to
    // it.
    if (caught == 0) pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    return 0;
}
