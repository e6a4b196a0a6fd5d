#pragma once
// The game server for tests: a fresh database on either backend, and the real
// lollan-server binary as a child process on a free loopback port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/Store.h"
#include "support/TempDir.h"

extern char** environ;

namespace lollan::server::test {

enum class Backend { Sqlite, Postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The PostgreSQL server the tests may use: LOLLAN_TEST_POSTGRES holds a libpq
// address whose user may create databases (.ci/run starts such a server).
inline const char* postgresAdmin() {
    const char* url = std::getenv("LOLLAN_TEST_POSTGRES");
    return url && *url ? url : nullptr;
}

// Runs one statement on the admin connection; false with the message on failure.
inline bool postgresAdminRun(const std::string& sql, std::string* error = nullptr) {
    PGconn* c = PQconnectdb(postgresAdmin());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok && error) *error = PQresultErrorMessage(r);
        PQclear(r);
    } else if (error) {
        *error = PQerrorMessage(c);
    }
    PQfinish(c);
    return ok;
}

// A database nobody else uses: a SQLite file in a temp folder, or a PostgreSQL
// database made for this test and dropped after it. Skips the test, saying
// why, when PostgreSQL is asked for and there is none.
class FreshDatabase {
public:
    explicit FreshDatabase(Backend backend) : dir_("server") {
        if (backend == Backend::Sqlite) {
            address_ = (dir_ / "server.db").string();
            return;
        }
        static std::atomic<int> serial{0};
        name_ = "lw_test_" + std::to_string(getpid()) + "_" + std::to_string(serial++);
        std::string error;
        if (!postgresAdminRun("CREATE DATABASE " + name_, &error)) {
            name_.clear();
            ADD_FAILURE() << "cannot create a PostgreSQL test database: " << error;
            return;
        }
        address_ = postgresDatabaseAddress(postgresAdmin(), name_);
    }
    ~FreshDatabase() {
        if (!name_.empty()) postgresAdminRun("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    }
    FreshDatabase(const FreshDatabase&) = delete;
    FreshDatabase& operator=(const FreshDatabase&) = delete;

    static bool available(Backend backend) { return backend == Backend::Sqlite || postgresAdmin(); }

    const std::string& address() const { return address_; }
    const lollan::testing::TempDir& dir() const { return dir_; }
    std::unique_ptr<Store> open(const StoreRules& rules = {}) const { return openStore(address_, rules); }

private:
    lollan::testing::TempDir dir_;
    std::string address_;
    std::string name_;
};

#define SKIP_WITHOUT_BACKEND(backend)                                                               \
    if (!::lollan::server::test::FreshDatabase::available(backend))                                 \
    GTEST_SKIP() << "no PostgreSQL for the tests: set LOLLAN_TEST_POSTGRES (scripts/with-postgres " \
                    "does) to run them"

// A GameServer in this process on a free loopback port, serving on its own thread.
class InProcessServer {
public:
    InProcessServer(Store& store, ServerConfig config = {}, GameServer::WallClock clock = GameServer::systemNow)
        : server_(store, withFreePort(std::move(config)), std::move(clock)) {}
    ~InProcessServer() { stop(); }

    GameServer& server() { return server_; }
    void start() {
        port_ = server_.bind();
        thread_ = std::thread([this] { server_.serve(); });
        while (!server_.running()) std::this_thread::yield();
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    int port() const { return port_; }

private:
    static ServerConfig withFreePort(ServerConfig c) {
        c.host = "127.0.0.1";
        c.port = 0;
        c.threads = 8;
        return c;
    }
    GameServer server_;
    std::thread thread_;
    int port_ = -1;
};

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::filesystem::path serverBinary() { return std::filesystem::path(LOLLAN_BIN_DIR) / "lollan-server"; }

// build/lollan-server on 127.0.0.1 and a port it picks; killed (SIGKILL) or
// stopped (SIGTERM) by the test, killed at the latest when this goes away.
class ServerProcess {
public:
    ServerProcess(const std::vector<std::string>& extraArgs, const std::filesystem::path& logDir,
                  const std::vector<std::string>& env = {}) {
        log_ = logDir / ("server-" + std::to_string(++runs_) + ".log");
        std::vector<std::string> argv{serverBinary().string(), "--port", "0"};
        argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<std::string> envs;
        for (char** e = environ; *e; ++e) envs.emplace_back(*e);
        envs.insert(envs.end(), env.begin(), env.end());
        std::vector<char*> cenv;
        for (auto& s : envs) cenv.push_back(s.data());
        cenv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        const int rc = posix_spawn(&pid_, cargv[0], &actions, nullptr, cargv.data(), cenv.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            pid_ = -1;
            return;
        }
        // The server prints its address once it listens.
        const std::regex listening("listening on http://127\\.0\\.0\\.1:(\\d+)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch m;
            const std::string text = output();
            if (std::regex_search(text, m, listening)) {
                port_ = std::stoi(m[1]);
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exitStatus_ = status;
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServerProcess() { kill(SIGKILL); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool up() const { return port_ > 0; }
    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string output() const { return readText(log_); }
    static std::string readText(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Sends `signal` and waits for the exit; returns the wait status.
    int kill(int signal) {
        if (pid_ > 0) {
            ::kill(pid_, signal);
            int status = 0;
            waitpid(pid_, &status, 0);
            exitStatus_ = status;
            pid_ = -1;
        }
        return exitStatus_;
    }

private:
    static inline std::atomic<int> runs_{0};
    std::filesystem::path log_;
    pid_t pid_ = -1;
    int port_ = -1;
    int exitStatus_ = -1;
};

}  // namespace lollan::server::test
