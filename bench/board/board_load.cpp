// zog-board-load: a board on a loopback port (SQLite in a scratch folder, or a
// PostgreSQL server of its own), and many clients sending it shipped level
// demos at once; prints verified runs a second, the latency and the
// database's share of it.
//   zog-board-load [--postgres] [--clients C] [--runs N] [--workers W]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board_fixture.hpp"
#include "programs/board/board_server.hpp"
#include "programs/board/store.hpp"
#ifdef ZOG_BOARD_POSTGRES
#include "postgres_cluster.hpp"
#endif

namespace {

using namespace zog;
using Clock = std::chrono::steady_clock;

int usage() {
    std::fputs("usage: zog-board-load [--postgres] [--clients C] [--runs N] [--workers W]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool postgres = false;
    int clients = 32, runs = 640;
    BoardOptions options;
    // hardware_concurrency() may return 0 when the count is unknown; the max keeps at least one
    // worker.
    options.workers = int(std::max(1u, std::thread::hardware_concurrency()));
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--postgres") {
            postgres = true;
            continue;
        }
        // Every option but --postgres takes a value, so a name at the end of the line gets the
        // usage text.
        if (i + 1 >= args.size()) return usage();
        const int n = std::atoi(args[++i].c_str());
        // atoi gives 0 for text that does not start with a number, so this refuses it along with
        // zero and negatives.
        if (n < 1) return usage();
        if (a == "--clients")
            clients = n;
        else if (a == "--runs")
            runs = n;
        else if (a == "--workers")
            options.workers = n;
        else
            return usage();
    }
    // The first ten levels of one player at medium, whose demos take from
    // 1,000 to 5,000 frames.
    std::vector<std::string> demos;
    for (const auto& entry : std::filesystem::directory_iterator(ZOG_DEMO_DIR)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 is a prefix test: "1p-0" takes the names with a leading zero,
        // "1p-10-" the tenth.
        if (name.rfind("1p-0", 0) == 0 || name.rfind("1p-10-", 0) == 0)
            if (name.find("-medium.demo") != std::string::npos)
                demos.push_back(read_text(entry.path()));
    }
    // The clients pick a demo modulo demos.size(), which must not be zero.
    if (demos.empty())
        return std::fprintf(stderr, "zog-board-load: no demos in %s\n", ZOG_DEMO_DIR), 1;

    TestBoard::Opener open;
    std::string where = "SQLite";
    if (postgres) {
#ifdef ZOG_BOARD_POSTGRES
        std::string why;
        PostgresCluster* cluster = PostgresCluster::shared(why);
        // Without a server the benchmark is skipped with exit code 0, not reported as a failure.
        if (!cluster)
            return std::printf("board on PostgreSQL: not measured (%s)\n", why.c_str()), 0;
        const std::string url = cluster->new_database();
        // The lambda outlives this block, so it holds its own copy of url; the folder it is handed
        // goes unused.
        open = [url](const std::filesystem::path&) { return open_store(url); };
        where = "PostgreSQL";
#else
        return std::printf("board on PostgreSQL: not measured (built without libpqxx)\n"), 0;
#endif
    }
    TestBoard board(options, open);

    // One slot per run, allocated before the threads start: each thread writes only the slots of
    // the runs it took, so no lock is needed.
    std::vector<double> latency(static_cast<size_t>(runs));
    std::atomic<int> next{0}, failed{0};
    const auto start = Clock::now();
    std::vector<std::thread> pool;
    for (int c = 0; c < clients; ++c)
        pool.emplace_back([&] {
            httplib::Client client = board.client();
            // The shared counter gives each run to one client, and a faster client takes more.
            // Each thread stops at its first index past the end, so with 640 runs and 32 clients
            // the counter ends at 672.
            for (int i = next++; i < runs; i = next++) {
                const auto t0 = Clock::now();
                const auto res = client.Post("/api/runs?name=LOAD", demos[size_t(i) % demos.size()],
                                             "text/plain");
                latency[size_t(i)] =
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                // An empty result means no response came, so it is tested before the status.
                // Failed runs keep their latency too.
                if (!res || res->status != 201) ++failed;
            }
        });
    // The joins must come before latency and failed are read, and they end the timed stretch.
    for (std::thread& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const BoardStats s = board.server().stats();
    std::vector<double> sorted = latency;
    std::sort(sorted.begin(), sorted.end());
    double total = 0;
    // Summed over all clients, so it exceeds the wall time when they overlap; the database's share
    // is taken of this sum.
    for (double l : latency) total += l;
    // With 640 runs, 0.50 reads index 320 and 0.99 index 633; the min keeps a q of 1 inside the
    // array.
    auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))];
    };
    std::printf(
        "board on %s, %d workers, %d clients: %d runs in %.2f s, %.0f verified runs/s (%d "
        "refused); latency p50 %.1f ms, p99 %.1f ms; a worker and its replay %.1f ms, the "
        "database %.2f ms a run: the database %.1f %% of the time a run takes\n",
        where.c_str(), options.workers, clients, runs, seconds, double(s.verified) / seconds,
        failed.load(), at(0.50), at(0.99), s.replay_seconds * 1000 / double(runs),
        s.database_seconds * 1000 / double(runs), 100 * s.database_seconds * 1000 / total);
    return failed == 0 ? 0 : 1;
}
