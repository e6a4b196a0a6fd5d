#pragma once
// The HTTP side: the game's four GET endpoints, each taking one query value
// that holds one JSON object. "ok" (200) once the record is stored, or was
// already stored; 400 with a short reason when the payload is refused (nothing
// of it is stored); 429 past the per-address rate; 503 when storage fails.
// Nothing a request says is used as a path: the server serves no files.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/Store.h"

namespace lollan::server {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8088;            // 0 picks a free one
    int threads = 64;           // handler threads; a connection waiting on its client holds none
    double ratePerSecond = 20;  // per address; 0 = no limit
    double rateBurst = 100;
    std::size_t maxBodyBytes = 16 * 1024;  // only console forms have bodies
    std::size_t maxConnections = 4096;
    std::size_t connectionsPerAddress = 32;
    std::vector<std::string> trustedProxies;      // their X-Forwarded-For names the client
    std::chrono::milliseconds headTimeout{5000};  // a request's whole head, from its first byte
    LogFormat logFormat = LogFormat::Text;
};

class GameServer {
public:
    using WallClock = std::function<Seconds()>;
    static Seconds systemNow();

    GameServer(Store& store, ServerConfig config, WallClock clock = systemNow);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // For the console to add its pages.
    HttpServer& http() { return http_; }
    Store& store() { return store_; }
    const WallClock& clock() const { return clock_; }
    Metrics& metrics() { return metrics_; }
    const ServerLog& log() const { return log_; }

    // Binds and returns the port, or -1 with the reason in bindError().
    int bind();
    const std::string& bindError() const { return http_.bindError(); }
    // Serves until stop(); call after bind().
    void serve();
    void stop() { http_.stop(); }
    bool running() const { return http_.running(); }

    struct Counters {
        std::atomic<long> stored{0}, repeats{0}, refused{0}, limited{0}, failed{0};
    };
    const Counters& counters() const { return counters_; }

    // Reads and stores one payload; returns why it refused it, or none.
    using Handle = std::function<std::optional<std::string>(std::string_view json, Seconds now, Stored& stored)>;

private:
    void endpoint(const char* path, const char* param, Handle handle);
    // The same frame for an endpoint that writes its own answer when it takes the payload.
    using Answer = std::function<std::optional<std::string>(std::string_view json, Seconds now, HttpResponse& res)>;
    void endpointAnswering(const char* path, const char* param, Answer answer);
    // GET /GameDaily/addDailyResult?daily={...}: validated like the others, answered with
    // {"rank":n,"of":m,"percentile":p} instead of "ok".
    void dailyEndpoint();

    Store& store_;
    ServerConfig config_;
    WallClock clock_;
    HttpServer http_;
    RateLimiter limiter_;
    Counters counters_;
    Metrics metrics_;
    ServerLog log_;
};

}  // namespace lollan::server
