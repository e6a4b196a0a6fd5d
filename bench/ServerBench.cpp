// User syncs per second against the game server on loopback: N clients, each on
// its own keep-alive connection, send the game's user sync back to back for a
// fixed time. The server runs in a child process (so its memory is its own)
// with SQLite, PostgreSQL (when LOLLAN_TEST_POSTGRES names one), or a store
// that keeps nothing: the floor of HTTP and payload checks alone. Each store is
// measured behind the server's HTTP layer and behind the one it had before
// (cpp-httplib, a thread per connection, routing to the same handlers), so
// both figures come from the same run.
//
//   server_bench [--clients 64] [--seconds 5] [--players 20000] [--only floor|sqlite|postgres|store]
//                [--layer beast|httplib] [--prefill N] [--prefill-order random|key] [--rounds R]
//
// --prefill N stores N players before each store's run, and the syncs then go to
// players spread over all N (the server's cost with a large table).
// The players are stored in a random order, as they join a real server, each
// seen once a day before the run; --prefill-order key stores them as earlier
// runs did: in the order of their keys, which packs SQLite's pages full, and
// seen at time 0, so every player's first sync lengthens their row.
// --rounds R runs every row R times, interleaved (floor, SQLite, PostgreSQL, floor,
// ...), each store's share against the floor of its own round: a shared machine's
// load then falls on both sides of every ratio.
// --only runs one row, e.g. to profile the server while it is under load.
#include <httplib.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/GameServer.h"
#include "server/Html.h"
#include "server/Store.h"

using namespace lollan::server;
using Clock = std::chrono::steady_clock;

namespace {

// Validates like the real thing (the server does that before the store) and keeps nothing.
class NullStore final : public Store {
public:
    void syncUser(const UserSync&, Seconds) override {}
    Stored addCashOut(const CashOutRequest&, Seconds) override { return Stored::New; }
    void addReport(const Report&, Seconds) override {}
    Stored addOrder(const Order&, Seconds) override { return Stored::New; }
    void countRejected(Seconds) override {}
    BackupSaved saveBackup(const BackupSave&, Seconds) override { return BackupSaved::Saved; }
    std::optional<BackupRow> loadBackup(const std::string&) override { return std::nullopt; }
    std::optional<BackupStamp> lastBackup(const std::string&) override { return std::nullopt; }
    std::optional<UserRow> user(const std::string&) override { return std::nullopt; }
    std::vector<UserRow> findUsers(const std::string&, int) override { return {}; }
    std::vector<CashOutRow> cashOuts(std::optional<CashOutStatus>, const std::string&, int) override { return {}; }
    bool decideCashOut(std::int64_t, CashOutStatus, const std::string&, Seconds) override { return false; }
    std::vector<ReportRow> reports(bool, const std::string&, int) override { return {}; }
    bool markAnswered(std::int64_t, const std::string&, Seconds) override { return false; }
    std::vector<OrderRow> orders(bool, const std::string&, int) override { return {}; }
    std::vector<DayCounts> days(int) override { return {}; }
};

// The n-th sync's player, spread over all `players` so a large table is
// touched all over rather than along one run of keys.
int spreadPlayer(long n, int players) {
    return static_cast<int>((static_cast<unsigned long long>(n) * 2654435761ULL) % static_cast<unsigned>(players));
}

// What the game sends after a change of the record.
std::string syncPath(int player, int step) {
    const std::string json = "{\"userId\":\"bench-" + std::to_string(player) + "\",\"userName\":\"Player " +
                             std::to_string(player) + "\",\"hp\":" + std::to_string(15 + step % 50) +
                             ",\"diamond\":" + std::to_string(360 + step) + ",\"cash\":" + std::to_string(step % 10) +
                             ".5,\"signNum\":10,\"timeNum\":10,\"vip\":\"\",\"moveAd\":\"\"}";
    return "/GameUser/addUpdateUser?basedata=" + encodeQueryValue(json);
}

struct Result {
    double perSecond = 0;
    double p50Ms = 0, p99Ms = 0, maxMs = 0;
    long errors = 0;
    double serverCpuUs = 0;     // the server's CPU time per answered sync, all threads
    double busiestCpuUs = 0;    // the same, of its busiest thread (with SQLite, the writer)
    double databaseCpuUs = -1;  // PostgreSQL's own processes per answered sync; -1 for none
    long peakKb = 0;
};

// Takes the peak resident size in kB from Linux's /proc. The process must still be running;
// without the line the result is 0. atol skips the blanks after the six characters of the label
// and stops before the unit.
long peakRssKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

enum class Layer { Beast, Httplib };

// cpp-httplib listens with a backlog of 5; the server widened it once bound.
class WideHttplibServer : public httplib::Server {
public:
    void widenBacklog(int backlog) { ::listen(svr_sock_, backlog); }
};

// The former front: cpp-httplib 0.11 as the server had it, handing each
// request to the same routes.
int serveThroughHttplib(GameServer& server, int threads, int pipeFd) {
    WideHttplibServer http;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http.set_payload_max_length(16 * 1024);
    http.set_keep_alive_max_count(100000);
    http.set_keep_alive_timeout(5);
    http.set_read_timeout(5, 0);
    http.set_write_timeout(5, 0);
    http.set_tcp_nodelay(true);
    http.Get(".*", [&server](const httplib::Request& in, httplib::Response& out) {
        HttpRequest req;
        req.method = in.method;
        req.path = in.path;
        for (const auto& [k, v] : in.params) req.params.emplace(k, v);
        for (const auto& [k, v] : in.headers) req.headers.emplace_back(k, v);
        req.remoteAddress = in.remote_addr;
        HttpResponse res;
        server.http().dispatch(req, res);
        out.status = res.status;
        for (const auto& [k, v] : res.headers) out.set_header(k.c_str(), v);
        out.set_content(res.body, res.contentType.c_str());
    });
    const int port = http.bind_to_any_port("127.0.0.1");
    if (port > 0) http.widenBacklog(1024);
    if (write(pipeFd, &port, sizeof port) != sizeof port) return 1;
    close(pipeFd);
    http.listen_after_bind();
    return 0;
}

// Forks the server with `makeStore`; returns its pid and port.
template <class MakeStore>
std::pair<pid_t, int> startServer(MakeStore makeStore, int threads, Layer layer) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, -1};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        std::unique_ptr<Store> store = makeStore();
        ServerConfig config;
        config.port = 0;
        config.threads = threads;
        config.ratePerSecond = 0;
        config.connectionsPerAddress = static_cast<std::size_t>(threads) + 64;
        GameServer server(*store, config);
        if (layer == Layer::Httplib) _exit(serveThroughHttplib(server, threads, pipeFds[1]));
        const int port = server.bind();
        if (write(pipeFds[1], &port, sizeof port) != sizeof port) _exit(1);
        close(pipeFds[1]);
        server.serve();
        _exit(0);
    }
    close(pipeFds[1]);
    int port = -1;
    if (read(pipeFds[0], &port, sizeof port) != sizeof port) port = -1;
    close(pipeFds[0]);
    return {pid, port};
}

// CPU time (user + system, in clock ticks) of each thread of `pid`.
std::map<std::string, long> threadTicks(pid_t pid) {
    std::map<std::string, long> out;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        std::istringstream rest(stat.substr(stat.rfind(')') + 2));
        std::string field;
        long utime = 0, stime = 0;
        for (int i = 1; i <= 13 && rest >> field; ++i) {
            if (i == 12) utime = std::atol(field.c_str());
            if (i == 13) stime = std::atol(field.c_str());
        }
        out[task.path().filename().string()] = utime + stime;
    }
    return out;
}

// CPU time (user + system, in clock ticks) of the processes whose parent is `parent`.
long childrenTicks(pid_t parent) {
    long sum = 0;
    std::error_code ec;
    for (const auto& proc : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = proc.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
        std::ifstream in(proc.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto close = stat.rfind(')');
        if (close == std::string::npos) continue;
        // After the command: state, ppid, ... utime and stime are the 12th and 13th.
        std::istringstream rest(stat.substr(close + 2));
        std::string field;
        long ppid = 0, utime = 0, stime = 0;
        for (int i = 1; i <= 13 && rest >> field; ++i) {
            if (i == 2) ppid = std::atol(field.c_str());
            if (i == 12) utime = std::atol(field.c_str());
            if (i == 13) stime = std::atol(field.c_str());
        }
        if (ppid == parent) sum += utime + stime;
    }
    return sum;
}

Result load(pid_t server, int port, int clients, double seconds, int players, pid_t database = 0) {
    std::atomic<bool> measuring{false}, done{false};
    std::vector<std::vector<float>> latencies(clients);
    std::vector<long> errors(clients, 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_read_timeout(10);
            int step = 0;
            auto& mine = latencies[c];
            mine.reserve(200000);
            while (!done) {
                const int player = spreadPlayer(c + clients * step, players);
                const std::string path = syncPath(player, step++);
                const auto t0 = Clock::now();
                auto res = http.Get(path.c_str());
                const auto t1 = Clock::now();
                if (!measuring) continue;
                if (!res || res->status != 200) ++errors[c];
                else mine.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up: connections open, caches full
    measuring = true;
    const auto start = Clock::now();
    const auto ticksBefore = threadTicks(server);
    const long databaseBefore = database > 0 ? childrenTicks(database) : 0;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    measuring = false;
    const auto ticksAfter = threadTicks(server);
    const long databaseAfter = database > 0 ? childrenTicks(database) : 0;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    done = true;
    for (auto& t : threads) t.join();

    Result r;
    std::vector<float> all;
    for (int c = 0; c < clients; ++c) {
        all.insert(all.end(), latencies[c].begin(), latencies[c].end());
        r.errors += errors[c];
    }
    std::sort(all.begin(), all.end());
    r.perSecond = all.size() / elapsed;
    long total = 0, busiest = 0;
    for (const auto& [tid, ticks] : ticksAfter) {
        const auto before = ticksBefore.find(tid);
        const long used = ticks - (before == ticksBefore.end() ? 0 : before->second);
        total += used;
        busiest = std::max(busiest, used);
    }
    if (!all.empty()) {
        const double usPerTick = 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
        r.serverCpuUs = total * usPerTick / static_cast<double>(all.size());
        r.busiestCpuUs = busiest * usPerTick / static_cast<double>(all.size());
        if (database > 0)
            r.databaseCpuUs = (databaseAfter - databaseBefore) * usPerTick / static_cast<double>(all.size());
    }
    if (!all.empty()) {
        r.p50Ms = all[all.size() / 2];
        r.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        r.maxMs = all.back();
    }
    return r;
}

// The store alone, no HTTP: `clients` threads calling syncUser back to back.
double storeOnly(Store& store, int clients, double seconds, int players) {
    std::atomic<bool> done{false};
    std::atomic<long> count{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            UserSync u;
            u.userName = "Player";
            u.hp = 15;
            u.signNum = u.timeNum = 10;
            for (int step = 0; !done; ++step) {
                u.userId = "bench-" + std::to_string(spreadPlayer(c + clients * step, players));
                u.diamond = 360 + step;
                u.cash = step % 10 + 0.5;
                store.syncUser(u, GameServer::systemNow());
                ++count;
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    done = true;
    for (auto& t : threads) t.join();
    return count / seconds;
}

// The rows of players bench-0 .. bench-(n-1), as if each had synced once (see --prefill-order).
std::string prefillRows(bool keyOrder) {
    const std::string seen = keyOrder ? "0" : std::to_string(GameServer::systemNow() - 86400);
    return "SELECT 'bench-' || i, 'Player ' || i, 15, 360, 0.5, 10, 10, '', '', " + seen + ", " + seen +
           ", 1, 0.5, 0 FROM k" + (keyOrder ? "" : " ORDER BY random()");
}

void prefillSqlite(const std::string& path, int n, bool keyOrder) {
    openStore(path);  // the schema, made the server's way
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    const std::string sql = "BEGIN; WITH RECURSIVE k(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM k WHERE i + 1 < " +
                            std::to_string(n) + ") INSERT INTO users " + prefillRows(keyOrder) +
                            "; COMMIT; PRAGMA wal_checkpoint(TRUNCATE);";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string why = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("prefill: " + why);
}

// The postmaster's pid, read from its data folder: its children are the database's processes.
pid_t postmasterPid(const char* admin) {
    PGconn* c = PQconnectdb(admin);
    pid_t pid = 0;
    if (PQstatus(c) == CONNECTION_OK) {
        PGresult* r = PQexec(c, "SHOW data_directory");
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
            std::ifstream in(std::filesystem::path(PQgetvalue(r, 0, 0)) / "postmaster.pid");
            in >> pid;
        }
        PQclear(r);
    }
    PQfinish(c);
    return pid;
}

// Opens its own connection for a single statement, so CREATE and DROP DATABASE run outside any
// transaction block.
bool postgresRun(const char* admin, const std::string& sql) {
    PGconn* c = PQconnectdb(admin);
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(c, sql.c_str());
        // This status means success without rows; a SELECT would come back as false.
        ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        if (!ok) std::cerr << PQresultErrorMessage(r);
        PQclear(r);
    } else {
        std::cerr << PQerrorMessage(c);
    }
    // Needed after a failed connection too, since libpq still allocates the object.
    PQfinish(c);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    int clients = 64;
    double seconds = 5;
    int players = 20000;
    int prefill = 0;
    int rounds = 1;
    bool keyOrder = false;
    std::string only, onlyLayer;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--clients") clients = std::atoi(argv[i + 1]);
        else if (a == "--seconds") seconds = std::atof(argv[i + 1]);
        else if (a == "--players") players = std::atoi(argv[i + 1]);
        else if (a == "--only") only = argv[i + 1];
        else if (a == "--layer") onlyLayer = argv[i + 1];
        else if (a == "--prefill") prefill = std::atoi(argv[i + 1]);
        else if (a == "--prefill-order") keyOrder = std::string(argv[i + 1]) == "key";
        else if (a == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    const auto wanted = [&](const char* name) { return only.empty() || only == name; };
    std::signal(SIGPIPE, SIG_IGN);
    const auto dir = std::filesystem::temp_directory_path() / ("lollan-server-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);

    struct Mode {
        std::string name;
        std::function<std::unique_ptr<Store>()> make;
        std::function<void()> prefill = [] {};
        pid_t database = 0;  // whose children's CPU time counts as the store's own
    };
    std::vector<Mode> modes;
    if (wanted("floor")) modes.push_back({"no storage (HTTP floor)", [] { return std::make_unique<NullStore>(); }});
    const std::string sqlitePath = (dir / "bench.db").string();
    if (wanted("sqlite"))
        modes.push_back({"SQLite", [&] { return openStore(sqlitePath); },
                         [&] {
                             for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(sqlitePath + end);
                             prefillSqlite(sqlitePath, prefill, keyOrder);
                         }});
    const char* admin = std::getenv("LOLLAN_TEST_POSTGRES");
    std::string pgUrl;
    if (!wanted("postgres")) {
    } else if (admin && *admin && postgresRun(admin, "CREATE DATABASE lw_bench_" + std::to_string(getpid()))) {
        pgUrl = postgresDatabaseAddress(admin, "lw_bench_" + std::to_string(getpid()));
        modes.push_back({"PostgreSQL", [&] { return openStore(pgUrl); },
                         [&] {
                             openStore(pgUrl);  // the schema, made the server's way
                             postgresRun(
                                 pgUrl.c_str(),
                                 "TRUNCATE users; INSERT INTO users WITH k AS (SELECT i FROM generate_series(0, " +
                                     std::to_string(prefill - 1) + ") AS i) " + prefillRows(keyOrder));
                             postgresRun(pgUrl.c_str(), "VACUUM ANALYZE users");
                         },
                         postmasterPid(admin)});
    } else {
        std::cout << "(PostgreSQL skipped: set LOLLAN_TEST_POSTGRES, e.g. through scripts/with-postgres)\n";
    }

    const auto loadAverage = [] {
        double avg[3] = {0, 0, 0};
        if (getloadavg(avg, 3) < 0) return std::string("unknown");
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f", avg[0], avg[1], avg[2]);
        return std::string(text);
    };
    if (prefill > 0) players = prefill;
    std::printf("%d clients, %.0f s each, %d players%s, user syncs on loopback; load average at the start: %s\n\n",
                clients, seconds, players,
                prefill == 0 ? ""
                : keyOrder   ? " (stored before each store's run, in key order)"
                             : " (stored before each store's run, in a random order)",
                loadAverage().c_str());
    std::printf(
        "\"vs floor\": against the HTTP floor of the Boost.Beast layer measured in this run; \"own floor\": "
        "against the floor of the same layer.\n\n");
    std::printf(
        "| round | store | HTTP layer | syncs/s | vs floor | own floor | p50 | p99 | max | errors | server peak RSS "
        "| server CPU per sync | busiest thread | database CPU per sync |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::pair<Layer, const char*>> layers;
    if (onlyLayer.empty() || onlyLayer == "beast") layers.push_back({Layer::Beast, "Boost.Beast"});
    if (onlyLayer.empty() || onlyLayer == "httplib") layers.push_back({Layer::Httplib, "cpp-httplib 0.11"});
    for (int round = 1; round <= rounds; ++round) {
        std::map<Layer, double> floors;
        for (const auto& mode : modes) {
            // Each store behind both layers back to back, so a change in the machine's load falls on both.
            for (const auto& [layer, layerName] : layers) {
                if (prefill > 0) mode.prefill();
                const auto [pid, port] = startServer(mode.make, clients + 8, layer);
                if (pid <= 0 || port <= 0) {
                    std::printf("| %d | %s | %s | could not start |\n", round, mode.name.c_str(), layerName);
                    continue;
                }
                const Result r = load(pid, port, clients, seconds, players, mode.database);
                const long peak = peakRssKb(pid);
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                if (!floors.count(layer) && wanted("floor")) floors[layer] = r.perSecond;
                const auto percentOf = [&](Layer of) {
                    const auto f = floors.find(of);
                    return f != floors.end() && f->second > 0
                               ? std::to_string(std::lround(100 * r.perSecond / f->second)) + " %"
                               : std::string("-");
                };
                std::printf(
                    "| %d | %s | %s | %.0f | %s | %s | %.2f ms | %.2f ms | %.1f ms | %ld | %.1f MB | %.1f µs | %.1f "
                    "µs | %s |\n",
                    round, mode.name.c_str(), layerName, r.perSecond, percentOf(Layer::Beast).c_str(),
                    percentOf(layer).c_str(), r.p50Ms, r.p99Ms, r.maxMs, r.errors, peak / 1024.0, r.serverCpuUs,
                    r.busiestCpuUs,
                    r.databaseCpuUs < 0 ? "-" : (std::to_string(std::lround(r.databaseCpuUs)) + " µs").c_str());
                std::fflush(stdout);
            }
        }
        std::printf("| | load average after round %d: %s |\n", round, loadAverage().c_str());
    }
    std::printf("\nload average at the end: %s\n", loadAverage().c_str());
    if (wanted("store")) {
        const std::string path = (dir / "store-only.db").string();
        if (prefill > 0) prefillSqlite(path, prefill, keyOrder);
        auto store = openStore(path);
        std::printf("\nSQLite store alone (no HTTP), %d threads calling it: %.0f syncs/s\n", clients,
                    storeOnly(*store, clients, seconds, players));
    }
    if (!pgUrl.empty())
        postgresRun(admin, "DROP DATABASE IF EXISTS lw_bench_" + std::to_string(getpid()) + " WITH (FORCE)");
    std::filesystem::remove_all(dir);
    return 0;
}
