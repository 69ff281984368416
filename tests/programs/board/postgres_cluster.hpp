#pragma once
// A PostgreSQL server of the test's own: a new cluster in a scratch folder,
// on a free loopback port, run by an unprivileged user when the tests run as
// root (the server refuses root); stopped and removed at the end. Where no
// server is installed there is none, and the tests say why they skip.
#include <netinet/in.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <pqxx/pqxx>
#include <string>

namespace zog {

class PostgresCluster {
  public:
    // The one cluster of this test run, started at the first call; nullptr
    // with `why` when it cannot be.
    static PostgresCluster* shared(std::string& why) {
        static std::string failure;
        static std::unique_ptr<PostgresCluster> cluster = [] {
            auto c = std::unique_ptr<PostgresCluster>(new PostgresCluster);
            failure = c->start();
            if (!failure.empty()) c.reset();
            return c;
        }();
        why = failure;
        return cluster.get();
    }
    ~PostgresCluster() {
        if (started_) run(pg_ctl_ + " -D '" + data_ + "' -m immediate stop");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A new, empty database of the cluster: its URL.
    std::string new_database() {
        const std::string name = "board_" + std::to_string(++databases_);
        pqxx::connection admin(url("postgres"));
        pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
        return url(name);
    }

  private:
    PostgresCluster() = default;

    std::string url(const std::string& database) const {
        return "postgresql://" + user_ + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
    }
    // A command as the cluster's user; its exit status.
    int run(const std::string& command) const {
        const std::string as = geteuid() == 0 ? "runuser -u " + user_ + " -- " : "";
        return std::system((as + command + " >>'" + folder_ + "/commands.log' 2>&1").c_str());
    }
    static int free_port() {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        int port = 0;
        if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port = ntohs(a.sin_port);
        close(s);
        return port;
    }
    std::string start() {
        std::string bin;
        std::error_code e;
        for (const auto& v : std::filesystem::directory_iterator("/usr/lib/postgresql", e))
            if (std::filesystem::exists(v.path() / "bin" / "pg_ctl"))
                bin = (v.path() / "bin").string();
        if (bin.empty())
            return "no PostgreSQL server installed (sh scripts/install-deps.sh board installs one)";
        initdb_ = bin + "/initdb";
        pg_ctl_ = bin + "/pg_ctl";
        // As root, the folder is one that the unprivileged user can reach.
        const bool root = geteuid() == 0;
        std::string pattern =
            (root ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path()) /
            "zog-postgres-XXXXXX";
        if (!mkdtemp(pattern.data())) return "no scratch folder for PostgreSQL";
        folder_ = pattern;
        data_ = folder_ + "/data";
        if (root) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody || chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                return "no unprivileged user to run PostgreSQL as";
            user_ = "nobody";
        } else {
            const passwd* me = getpwuid(geteuid());
            user_ = me ? me->pw_name : "postgres";
        }
        port_ = free_port();
        if (run(initdb_ + " -A trust -U " + user_ + " -D '" + data_ + "'") != 0)
            return "initdb failed (see " + folder_ + "/commands.log)";
        if (run(pg_ctl_ + " -D '" + data_ + "' -l '" + folder_ + "/server.log' -w -o \"-p " +
                std::to_string(port_) + " -k '" + folder_ +
                "' -c listen_addresses=127.0.0.1\" start") != 0)
            return "the PostgreSQL server did not start (see " + folder_ + "/server.log)";
        started_ = true;
        return {};
    }

    std::string folder_, data_, initdb_, pg_ctl_, user_;
    int port_ = 0;
    int databases_ = 0;
    bool started_ = false;
};

}  // namespace zog
