#pragma once
// The server's HTTP/1.1 side: an event loop on a few threads, so a connection
// that waits holds no thread. Every limit that keeps one address from taking
// the server is here: connections per address and in all (an idle keep-alive
// connection gives way to a new one), a deadline for the whole request head
// from its first byte, a cap on the head's size and its header lines, and
// pipelined requests answered one by one in order. The port is bound without
// SO_REUSEPORT, so a second server on it fails at start.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/HttpMessage.h"
#include "server/ServerLog.h"

namespace lollan::server {

struct HttpLimits {
    int threads = 64;  // handlers run on them and may wait on the store
    std::size_t maxConnections = 4096;
    std::size_t connectionsPerAddress = 32;
    std::chrono::milliseconds headTimeout{5000};  // the whole head, from its first byte
    std::chrono::milliseconds bodyTimeout{5000};
    std::chrono::milliseconds keepAliveTimeout{5000};  // waiting for the next request
    std::chrono::milliseconds writeTimeout{5000};
    std::size_t maxHeadBytes = 16 * 1024;
    std::size_t maxHeaderLines = 64;
    std::size_t maxTargetBytes = 12 * 1024;  // a whole game's backup fits, with room
    std::size_t maxBodyBytes = 16 * 1024;
    // Peers whose X-Forwarded-For names the client; their own connections are
    // not held to the per-address limit.
    std::vector<std::string> trustedProxies;
    LogFormat logFormat = LogFormat::Text;
};

class HttpServer {
public:
    using Handler = std::function<void(const HttpRequest&, HttpResponse&)>;
    // Runs before routing on every request; true when it answered it.
    using Filter = std::function<bool(const HttpRequest&, HttpResponse&)>;
    // Told of every request a handler or the filter answered, with the time it took.
    using Observer = std::function<void(const HttpRequest&, const HttpResponse&, std::chrono::nanoseconds)>;

    explicit HttpServer(HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Register before serve().
    void get(const std::string& path, Handler handler);
    void post(const std::string& path, Handler handler);
    void setFilter(Filter filter);
    void setObserver(Observer observer);

    // Binds and listens; returns the port, or -1 with the reason in bindError().
    int bind(const std::string& host, int port);
    const std::string& bindError() const { return bindError_; }
    // Serves on the configured threads until stop(); call after bind().
    void serve();
    // From any thread: no new connections, open ones closed, serve() returns
    // once the handlers running finish.
    void stop();
    bool running() const { return running_; }

    // Routes one request as if it had come in: for a front of another kind
    // (the benchmark's comparison with the former HTTP layer).
    void dispatch(const HttpRequest& req, HttpResponse& res) const;

    // Connections open now, for the tests and the operator.
    std::size_t openConnections() const;
    // Requests refused before routing (a head too large or broken, a connection over the limits).
    long refusedBeforeHandlers() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::string bindError_;
    std::atomic<bool> running_{false};
};

}  // namespace lollan::server
