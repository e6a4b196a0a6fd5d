#pragma once
// Real HTTP peers on loopback for the network tests, and bounded waits.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lollan::test {

using namespace std::chrono_literals;

// Generous bound for anything that should happen promptly on loopback.
inline constexpr auto kPrompt = 10s;

// Values handed over from other threads, waited for with a time limit.
template <class T>
class Collector {
public:
    // Notifies under the lock: a waiter that sees the value may destroy this at once.
    void push(T value) {
        std::lock_guard lock(mutex_);
        values_.push_back(std::move(value));
        changed_.notify_all();
    }
    bool waitFor(std::size_t count, std::chrono::milliseconds limit = kPrompt) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return values_.size() >= count; });
    }
    // As above, running `step` between short waits: for values that come only
    // once the waiting thread does its part, such as a frame's update.
    template <class Step>
    bool waitStepping(std::size_t count, Step step, std::chrono::milliseconds limit = kPrompt) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!waitFor(count, std::chrono::milliseconds(10))) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
        }
        return true;
    }
    std::vector<T> values() const {
        std::lock_guard lock(mutex_);
        return values_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<T> values_;
};

// Holds a server handler until the test opens it (or the limit passes).
class Gate {
public:
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool waitOpen(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

struct SeenRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;  // decoded
    std::string range;                               // the Range header, if any
};

// An HTTP server on 127.0.0.1 and a free port. Add handlers through http(),
// then start(). Every request is recorded before its handler runs.
class LoopbackServer {
public:
    LoopbackServer() {
        http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            SeenRequest seen{req.method, req.path, {}, req.get_header_value("Range")};
            for (const auto& [k, v] : req.params) seen.params.emplace(k, v);
            requests_.push(std::move(seen));
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() { stop(); }

    httplib::Server& http() { return http_; }

    void start() {
        port_ = http_.bind_to_any_port("127.0.0.1");
        // The socket already listens; connections queue until the loop accepts them.
        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // stop() is a no-op until the accept loop runs, which would leave the
        // loop (and our join) running for ever; so wait for it to start.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!http_.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    }
    void stop() {
        if (!thread_.joinable()) return;
        http_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    Collector<SeenRequest>& requests() { return requests_; }

private:
    httplib::Server http_;
    std::thread thread_;
    int port_ = 0;
    Collector<SeenRequest> requests_;
};

// A loopback port nobody listens on: bound, read back, released.
inline int unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace lollan::test
