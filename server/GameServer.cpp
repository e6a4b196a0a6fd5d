/*
 * Answers the game's GET requests by turning a query value into a stored record. A request meets
 * the per-address limiter first, then the lambda that endpoint() registered, which calls the
 * route's Handle to parse and store. The outcome comes back in two parts, an optional refusal text
 * and a Stored value, and these pick the status and the counter. The port must be taken with
 * bind() before serve() can run, and the destructor calls stop().
 */
#include "server/GameServer.h"

#include <sys/socket.h>

#include <chrono>
#include <iostream>

#include "server/Payloads.h"

namespace lollan::server {
namespace {

void answer(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}

// Reads with `parse`, stores with `put`; the glue every endpoint shares.
template <class Record, class Parse, class Put>
GameServer::Handle handler(Parse parse, Put put) {
    // `stored` is written only after `put` succeeds, so a refusal leaves the caller's value as it
    // was. A StoreError from `put` is not caught here and travels on to endpoint().
    return [parse, put](std::string_view json, Seconds now, Stored& stored) -> std::optional<std::string> {
        auto parsed = parse(json);
        if (auto* why = std::get_if<std::string>(&parsed)) return *why;
        stored = put(std::get<Record>(parsed), now);
        return std::nullopt;
    };
}

}  // namespace

Seconds GameServer::systemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// limiter_ reads its rates from config_, not from the parameter, which has been moved from by
// then. This needs config_ to stay declared before limiter_.
GameServer::GameServer(Store& store, ServerConfig config, WallClock clock)
    : store_(store),
      config_(std::move(config)),
      clock_(std::move(clock)),
      limiter_(config_.ratePerSecond, config_.rateBurst) {
    const int threads = config_.threads;
    // httplib calls this when it starts to listen and takes ownership of the pool, so nothing here
    // deletes it.
    http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    http_.set_payload_max_length(config_.maxBodyBytes);
    // The high request count lets a client stay on one connection, while the 5 second idle timeout
    // gives its worker thread back once it falls silent.
    http_.set_keep_alive_max_count(100000);
    http_.set_keep_alive_timeout(5);
    http_.set_read_timeout(5, 0);
    http_.set_write_timeout(5, 0);
    http_.set_tcp_nodelay(true);

    // Runs before a route is matched, so pages added through http() spend the same per-address
    // allowance. Unhandled lets the request go on to its route; Handled ends it here.
    http_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (limiter_.allow(req.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        ++counters_.limited;
        res.set_header("Retry-After", "1");
        answer(res, 429, "too many requests");
        return httplib::Server::HandlerResponse::Handled;
    });

    endpoint("/GameUser/addUpdateUser", "basedata",
             handler<UserSync>(parseUserSync, [this](const UserSync& u, Seconds now) {
                 store_.syncUser(u, now);
                 return Stored::New;
             }));
    endpoint("/GameExchange/addUpdateExchange", "cash",
             handler<CashOutRequest>(parseCashOut, [this](const CashOutRequest& c, Seconds now) {
                 return store_.addCashOut(c, now);
             }));
    endpoint("/GameReport/addUpdateReport", "report",
             handler<Report>(parseReport, [this](const Report& r, Seconds now) {
                 store_.addReport(r, now);
                 return Stored::New;
             }));
    endpoint("/GameOrder/addUpdateOrder", "order",
             handler<Order>(parseOrder, [this](const Order& o, Seconds now) { return store_.addOrder(o, now); }));
}

GameServer::~GameServer() { stop(); }

// `path` is kept as a bare pointer for the log line, so it must outlive the server, as the string
// literals do; `param` is copied.
void GameServer::endpoint(const char* path, const char* param, Handle handle) {
    const std::string name = param;
    http_.Get(path, [this, name, handle, path](const httplib::Request& req, httplib::Response& res) {
        // One clock reading serves the whole request, so a record and a counted refusal carry the
        // same time.
        const Seconds now = clock_();
        std::optional<std::string> refused;
        Stored stored = Stored::New;
        try {
            // Params is a multimap, so a name sent twice has size 2 and is refused. The size test
            // must come first because begin() may only be read when an entry exists.
            if (req.params.size() != 1 || req.params.begin()->first != name)
                refused = "expected one query value named " + name;
            else
                refused = handle(req.params.begin()->second, now, stored);
        } catch (const StoreError& e) {
            ++counters_.failed;
            std::cerr << "lollan-server: storage failed on " << path << ": " << e.what() << std::endl;
            answer(res, 503, "storage unavailable");
            return;
        }
        if (refused) {
            ++counters_.refused;
            try {
                // This runs outside the try above, so without its own catch a storage error would
                // escape the route and replace the 400.
                store_.countRejected(now);
            } catch (const StoreError&) {
                // The refusal stands even when it cannot be counted.
            }
            answer(res, 400, *refused);
            return;
        }
        ++(stored == Stored::Repeat ? counters_.repeats : counters_.stored);
        answer(res, 200, "ok");
    });
}

// A second listen() on a listening socket updates its backlog. svr_sock_ is a protected member of
// httplib::Server, hence the subclass, and it holds a socket only after a bind.
void HttpServer::widenBacklog(int backlog) { ::listen(svr_sock_, backlog); }

int GameServer::bind() {
    // The two httplib calls differ: bind_to_any_port returns the port it got or -1, while
    // bind_to_port returns a bool that is mapped here to the configured port or -1.
    const int port = config_.port == 0 ? http_.bind_to_any_port(config_.host)
                                       : (http_.bind_to_port(config_.host, config_.port) ? config_.port : -1);
    if (port > 0) http_.widenBacklog(1024);
    return port;
}

void GameServer::serve() { http_.listen_after_bind(); }

}  // namespace lollan::server
