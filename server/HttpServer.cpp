/*
 * Serves HTTP on Boost.Asio and Beast with one event loop per thread, dealing connections out to
 * the loops in turn; the first loop also accepts and sweeps. A Connection cycles through
 * awaitRequest, readHead, onHead, handle and send. Handlers run synchronously on its loop, so
 * other connections there wait meanwhile. Impl keeps the shared counts under one mutex, and each
 * Connection unregisters itself in its destructor. Routes, filter and observer are read without a
 * lock, so set them, and call bind(), before serve().
 */
#include "server/HttpServer.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <mutex>
#include <optional>

namespace lollan::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using ErrorCode = boost::system::error_code;
using Clock = std::chrono::steady_clock;

namespace {

class Connection;

// Takes the entry after the last comma, the one the nearest proxy appended; those before it are
// whatever that proxy received. A blank entry, or one that is not a plain IP address, gives "",
// and the caller then keeps the peer's own address.
std::string lastForwarded(const std::string& header) {
    const auto comma = header.rfind(',');
    std::string last = comma == std::string::npos ? header : header.substr(comma + 1);
    const auto first = last.find_first_not_of(" \t");
    const auto end = last.find_last_not_of(" \t");
    if (first == std::string::npos) return {};
    return canonicalIpAddress(last.substr(first, end - first + 1));
}

}  // namespace

struct HttpServer::Impl {
    explicit Impl(HttpLimits l)
        : limits(std::move(l)), log(limits.logFormat), loops(makeLoops(limits.threads)), acceptor(*loops.front()) {}

    // One event loop a thread, each connection on one of them for its whole
    // life: no strands, and no thread wakes another to go on with a request.
    static std::vector<std::unique_ptr<net::io_context>> makeLoops(int n) {
        std::vector<std::unique_ptr<net::io_context>> out;
        // At least one loop is made even for zero or negative n, because the acceptor and the
        // sweeper are built on the first.
        for (int i = 0; i < std::max(1, n); ++i) out.push_back(std::make_unique<net::io_context>(1));
        return out;
    }

    void dispatch(const HttpRequest& req, HttpResponse& res) const;
    void accept();
    void onAccept(ErrorCode ec, tcp::socket socket);
    bool trusted(const std::string& address) const {
        // Compared as text, so a configured proxy has to be spelled the way Asio prints the peer's
        // address.
        for (const auto& p : limits.trustedProxies)
            if (p == address) return true;
        return false;
    }
    // Called by each connection as it starts and stops waiting for a request.
    // Closes the connections past their deadline, a few times a second.
    void sweep();
    void forget(Connection& c);

    HttpLimits limits;
    std::map<std::pair<std::string, std::string>, Handler> routes;
    Filter filter;
    Observer observer;
    ServerLog log;
    std::atomic<long> refusedEarly{0};  // requests and connections turned away before any handler

    // Guards the four members below and also `work`. It is not recursive and forget() takes it, so
    // the last reference to a Connection must never be dropped while it is held.
    mutable std::mutex mutex;
    std::map<std::string, std::size_t> perAddress;
    std::size_t open = 0;
    // Weak, so that being listed does not keep a connection alive; the destructor removes the
    // entry through forget().
    std::map<Connection*, std::weak_ptr<Connection>> all;
    bool stopping = false;

    // Destroyed first, so the connections it still holds can unregister.
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::size_t nextLoop = 0;  // the acceptor's loop only
    tcp::acceptor acceptor;    // on the first loop
    net::steady_timer sweeper{*loops.front()};
    std::vector<net::executor_work_guard<net::io_context::executor_type>> work;
};

namespace {

// One client socket, whose steps all run on one loop and so need no lock. idleSince and deadline_
// are atomic because the accepting loop reads them. Each asynchronous step holds a shared_ptr to
// the object, which is destroyed when the last such handler ends without starting another.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(HttpServer::Impl& server, tcp::socket socket, std::string address, bool fromProxy)
        : server_(server),
          limits_(server.limits),
          socket_(std::move(socket)),
          buffer_(server.limits.maxHeadBytes + server.limits.maxBodyBytes + 4096),
          address_(std::move(address)),
          fromProxy_(fromProxy) {}
    ~Connection() { server_.forget(*this); }

    const std::string& address() const { return address_; }
    // Since when it waits for its next request; 0 while a request is on.
    // Only a new connection finding the server full reads it.
    std::atomic<Clock::rep> idleSince{0};

    void start() {
        // Called from the accepting loop, so this moves over to the connection's own loop. It
        // cannot happen in the constructor, where shared_from_this() has no owner yet.
        net::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
    }
    // From any thread.
    void close() {
        // closed_ and the socket belong to the connection's loop, so other threads only queue the
        // close there.
        net::post(socket_.get_executor(), [self = shared_from_this()] { self->closeNow(); });
    }
    // Past it, the server's sweep closes the connection, whatever it waits for.
    bool overdue(Clock::time_point now) const { return Clock::time_point(Clock::duration(deadline_.load())) < now; }

private:
    // Between requests: an idle connection, closed after the keep-alive time
    // or when a new one needs its place. Pipelined bytes already read go on.
    void awaitRequest() {
        if (closed_) return;
        if (buffer_.size() > 0) return readHead();
        // Set only while no request has begun, which makes the connection a candidate to give way
        // when the server is full. The first bytes reset it to 0 and switch from the keep-alive
        // deadline to the head deadline in readHead().
        idleSince = Clock::now().time_since_epoch().count();
        setDeadline(limits_.keepAliveTimeout);
        socket_.async_read_some(buffer_.prepare(1024), [self = shared_from_this()](ErrorCode ec, std::size_t n) {
            self->idleSince = 0;
            self->buffer_.commit(n);
            if (ec) return self->closeNow();
            self->readHead();
        });
    }

    void readHead() {
        if (closed_) return;
        // A Beast parser handles a single message, so each request gets a fresh one. Bytes read
        // beyond the previous request are still in buffer_ and are parsed first.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeadBytes));
        parser_->body_limit(limits_.maxBodyBytes);
        setDeadline(limits_.headTimeout);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](ErrorCode ec, std::size_t) { self->onHead(ec); });
    }

    void onHead(ErrorCode ec) {
        if (ec == http::error::header_limit) return refuse(431, "request head too large");
        if (ec == http::error::body_limit) return refuse(413, "body too large");
        // The client has gone or the socket was closed on this side, so there is nobody to answer.
        // Other errors mean the head could not be parsed and get a 400.
        if (ec == http::error::end_of_stream || ec == net::error::operation_aborted || ec == net::error::eof ||
            ec == net::error::connection_reset)
            return closeNow();
        if (ec) return refuse(400, "bad request");
        const auto& head = parser_->get();
        if (static_cast<std::size_t>(std::distance(head.begin(), head.end())) > limits_.maxHeaderLines)
            return refuse(431, "too many header lines");
        if (head.target().size() > limits_.maxTargetBytes) return refuse(414, "address too long");
        // A chunked body announces no length, so it is tested for separately. Its size is checked
        // only as it arrives, by the parser's body limit in the read below.
        const bool hasBody = parser_->chunked() || parser_->content_length().value_or(0) > 0;
        if (hasBody && head.method() == http::verb::get) return refuse(400, "a GET request has no body");
        if (parser_->content_length().value_or(0) > limits_.maxBodyBytes) return refuse(413, "body too large");
        // Without a body the request is complete already, and no second read is started.
        if (parser_->is_done()) return handle();
        setDeadline(limits_.bodyTimeout);
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](ErrorCode ec, std::size_t) {
            if (ec == http::error::body_limit) return self->refuse(413, "body too large");
            if (ec) return self->closeNow();
            self->handle();
        });
    }

    void handle() {
        // The sweep must not close the connection while the handler works, however long that
        // takes. send() sets the next deadline.
        noDeadline();
        auto& head = parser_->get();
        HttpRequest req;
        req.method = std::string(head.method_string());
        const std::string_view target(head.target().data(), head.target().size());
        // Split before decoding, so an escaped '?' in the path does not begin a query. In the path
        // '+' stays a plus sign.
        const auto query = target.find('?');
        req.path = decodePercent(target.substr(0, query), false);
        if (query != std::string_view::npos) parseQueryText(target.substr(query + 1), req.params);
        for (const auto& field : head)
            req.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        req.body = std::move(head.body());
        // A prefix test, so a charset after the media type is accepted. Form values are added to
        // the same params as the query's.
        if (head.method() == http::verb::post &&
            req.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0)
            parseQueryText(req.body, req.params);
        req.remoteAddress = address_;
        if (fromProxy_) {
            // The header is looked at only when the peer is a configured proxy; from others it is
            // ignored, since a client can write anything in it.
            const std::string forwarded = lastForwarded(req.header("X-Forwarded-For"));
            if (!forwarded.empty()) req.remoteAddress = forwarded;
        }
        HttpResponse res;
        const auto started = std::chrono::steady_clock::now();
        try {
            server_.dispatch(req, res);
        } catch (const std::exception& e) {
            server_.log.error("request_failed", "request to " + req.path + " failed: " + e.what(),
                              {{"path", req.path}, {"error", e.what()}});
            // Starts from an empty answer, so headers or text the handler had set before it threw
            // are not sent along.
            res = HttpResponse{};
            res.status = 500;
            res.setContent("internal error", "text/plain; charset=utf-8");
        }
        if (server_.observer) server_.observer(req, res, std::chrono::steady_clock::now() - started);
        send(std::move(res), head.version(), head.keep_alive());
    }

    // A request the server will not read further: answered, then the
    // connection is closed, since what follows it cannot be trusted.
    void refuse(int status, const char* why) {
        ++server_.refusedEarly;
        HttpResponse res;
        res.status = status;
        res.setContent(why, "text/plain; charset=utf-8");
        // 11 is HTTP/1.1 in Beast's numbering. The parser may have stopped in the middle of a
        // head, so its version is not used.
        send(std::move(res), 11, false);
    }

    void send(HttpResponse res, unsigned version, bool keepAlive) {
        if (closed_) return;
        // The write refers to the message until it completes, so the completion handler shares
        // ownership of it.
        auto out = std::make_shared<http::response<http::string_body>>();
        out->version(version);
        out->result(static_cast<unsigned>(res.status));
        // insert keeps repeated names, which several Set-Cookie lines need; set would leave only
        // the last one.
        for (auto& [name, value] : res.headers) out->insert(name, value);
        if (!res.contentType.empty()) out->set(http::field::content_type, res.contentType);
        out->body() = std::move(res.body);
        out->keep_alive(keepAlive);
        // Sets Content-Length from the body, so this comes after the body is in place.
        out->prepare_payload();
        setDeadline(limits_.writeTimeout);
        http::async_write(socket_, *out, [self = shared_from_this(), out, keepAlive](ErrorCode ec, std::size_t) {
            if (ec) return self->closeNow();
            if (!keepAlive) return self->linger();
            self->awaitRequest();
        });
    }

    // Closing with unread bytes would reset the connection and could throw away
    // the answer before the client reads it: stop sending, then read and drop
    // what still comes, briefly and up to a bound.
    void linger() {
        ErrorCode ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        // Set once for the whole drain and not renewed per read, so a client that keeps sending
        // slowly is still cut off after about a second.
        setDeadline(std::chrono::seconds(1));
        drain(0);
    }
    void drain(std::size_t dropped) {
        // Sixteen full reads make 65536, which is not yet over the bound; a seventeenth makes
        // 69632 and closes the connection.
        if (dropped > 64 * 1024) return closeNow();
        buffer_.clear();
        socket_.async_read_some(buffer_.prepare(4096),
                                [self = shared_from_this(), dropped](ErrorCode ec, std::size_t n) {
                                    if (ec) return self->closeNow();
                                    self->drain(dropped + n);
                                });
    }

    void closeNow() {
        // May be reached more than once, from a sweep and a failed read for example; only the
        // first call acts. Closing the socket cancels the pending operation, whose handler then
        // ends and lets go of the object.
        if (closed_) return;
        closed_ = true;
        ErrorCode ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

    HttpServer::Impl& server_;
    const HttpLimits& limits_;
    // A deadline read by the sweep instead of a timer an operation: setting
    // a timer costs a system call, and a request would set four.
    void setDeadline(std::chrono::milliseconds in) { deadline_ = (Clock::now() + in).time_since_epoch().count(); }
    // The largest time point is never earlier than now, so overdue() stays false.
    void noDeadline() { deadline_ = Clock::duration::max().count(); }

    tcp::socket socket_;
    std::atomic<Clock::rep> deadline_{Clock::duration::max().count()};
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string address_;
    bool fromProxy_;
    bool closed_ = false;
};

// Told, not just dropped, so a client can tell a full server from a dead one.
void refuseConnection(tcp::socket& socket) {
    // Content-Length is the length of the closing text, 20 characters, and has to change with it.
    static constexpr char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Type: text/plain\r\nContent-Length: 20\r\nRetry-After: 1\r\n"
        "Connection: close\r\n\r\ntoo many connections";
    ErrorCode ec;
    // This runs on the accepting loop, which must not wait for a slow client. If the text cannot
    // be written at once it is given up, and errors are ignored as the socket is closed anyway.
    socket.non_blocking(true, ec);
    socket.write_some(net::buffer(kBusy, sizeof kBusy - 1), ec);
    socket.shutdown(tcp::socket::shutdown_both, ec);
    socket.close(ec);
}

}  // namespace

void HttpServer::Impl::dispatch(const HttpRequest& req, HttpResponse& res) const {
    if (req.method == "HEAD") {
        // Would run the GET's handler, and its write, for an answer nobody reads.
        res.status = 405;
        res.setHeader("Allow", "GET, POST");
        res.setContent("method not allowed", "text/plain; charset=utf-8");
        return;
    }
    // The filter comes before the route lookup, so requests for unknown paths count against the
    // rate as well. Loops call this at the same time, so the filter and the handlers must be able
    // to run in parallel.
    if (filter && filter(req, res)) return;
    // Method and path must both match exactly; a known path asked with another method is a 404
    // too.
    const auto route = routes.find({req.method, req.path});
    if (route == routes.end()) {
        res.status = 404;
        res.setContent("not found", "text/plain; charset=utf-8");
        return;
    }
    route->second(req, res);
}

void HttpServer::Impl::accept() {
    // Loops are taken in turn: with 64 of them the 65th connection shares the first loop again.
    // Just one accept is pending at a time, and onAccept() starts the next unless the acceptor is
    // closed.
    auto& loop = *loops[nextLoop++ % loops.size()];
    acceptor.async_accept(loop, [this](ErrorCode ec, tcp::socket socket) { onAccept(ec, std::move(socket)); });
}

void HttpServer::Impl::onAccept(ErrorCode ec, tcp::socket socket) {
    // stop() has closed the acceptor, so the chain of accepts ends here.
    if (!acceptor.is_open()) return;
    if (ec) {
        // Out of descriptors, say: the connections open go on; try again.
        if (ec != net::error::operation_aborted)
            log.error("accept_failed", "accept: " + ec.message(), {{"error", ec.message()}});
        return accept();
    }
    ErrorCode peerError;
    const auto peer = socket.remote_endpoint(peerError);
    // The client left before it could be looked at; the socket is dropped and nothing has been
    // counted yet.
    if (peerError) return accept();
    std::string address = peer.address().to_string();
    const bool fromProxy = trusted(address);
    // Declared outside the locked block, so that releasing this reference, possibly the last,
    // happens after the mutex is free.
    std::shared_ptr<Connection> giveWay;
    bool refused = false;
    {
        std::lock_guard lock(mutex);
        // A trusted proxy carries many clients over one address and is exempt from this limit,
        // though not from the total. With a limit of 32 the 33rd connection is refused.
        if (!fromProxy && perAddress[address] >= limits.connectionsPerAddress) {
            refused = true;
        } else if (open >= limits.maxConnections) {
            // The longest idle connection gives way; a full server of busy ones refuses.
            Connection* oldest = nullptr;
            for (const auto& [raw, weak] : all) {
                const auto since = raw->idleSince.load();
                // 0 marks a connection with a request in progress, or one already chosen, so those
                // are passed over. The raw pointers stay valid here because a destructor has to
                // take this mutex before it can finish.
                if (since != 0 && (!oldest || since < oldest->idleSince.load())) oldest = raw;
            }
            if (oldest) {
                giveWay = all[oldest].lock();
                // Keeps the next arrival from choosing the same connection before its close has
                // run.
                oldest->idleSince = 0;
            }
            refused = !giveWay;
        }
        if (!refused) {
            // Counted before the one giving way is gone, so `open` may stand above the maximum
            // until that connection's destructor lowers it.
            ++open;
            ++perAddress[address];
        } else if (perAddress[address] == 0) {
            // The lookups above create an entry of 0 for a new address; removed, so the map lists
            // only addresses that have connections.
            perAddress.erase(address);
        }
    }
    if (giveWay) giveWay->close();
    if (refused) {
        ++refusedEarly;
        refuseConnection(socket);
        return accept();
    }
    auto connection = std::make_shared<Connection>(*this, std::move(socket), std::move(address), fromProxy);
    {
        std::lock_guard lock(mutex);
        // Registered before it starts. The sweep and the closing step of stop() run on this same
        // loop, so neither can come between the count and this entry.
        all[connection.get()] = connection;
    }
    connection->start();
    accept();
}

void HttpServer::Impl::sweep() {
    // A timer fires once, so each round arms it again through the call at the end. A connection
    // may outlive its deadline by about this interval.
    sweeper.expires_after(std::chrono::milliseconds(100));
    sweeper.async_wait([this](ErrorCode ec) {
        if (ec || !acceptor.is_open()) return;
        const auto now = Clock::now();
        // Filled under the lock and used after it, since letting go of a last reference runs
        // forget(), which locks the same mutex.
        std::vector<std::shared_ptr<Connection>> overdue;
        {
            std::lock_guard lock(mutex);
            for (auto& [raw, weak] : all)
                if (raw->overdue(now))
                    if (auto c = weak.lock()) overdue.push_back(std::move(c));
        }
        for (auto& c : overdue) c->close();
        sweep();
    });
}

void HttpServer::Impl::forget(Connection& c) {
    // Reverses the counting in onAccept(). It runs from the destructor body, while the
    // connection's address is still there to read.
    std::lock_guard lock(mutex);
    all.erase(&c);
    --open;
    auto it = perAddress.find(c.address());
    if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
}

HttpServer::HttpServer(HttpLimits limits) : impl_(std::make_unique<Impl>(std::move(limits))) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::get(const std::string& path, Handler handler) { impl_->routes[{"GET", path}] = std::move(handler); }
void HttpServer::post(const std::string& path, Handler handler) { impl_->routes[{"POST", path}] = std::move(handler); }
void HttpServer::setFilter(Filter filter) { impl_->filter = std::move(filter); }
void HttpServer::setObserver(Observer observer) { impl_->observer = std::move(observer); }

int HttpServer::bind(const std::string& host, int port) {
    ErrorCode ec;
    // Only a literal IP address is accepted; host names are not looked up.
    const auto address = net::ip::make_address(host, ec);
    if (ec) {
        bindError_ = "not an IP address: " + host;
        return -1;
    }
    auto& a = impl_->acceptor;
    const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
    // SO_REUSEADDR only lets a restart take the port over from connections
    // still closing; a server listening on it keeps it.
    if (a.open(endpoint.protocol(), ec) || a.set_option(net::socket_base::reuse_address(true), ec) ||
        a.bind(endpoint, ec) || a.listen(1024, ec)) {
        // Saved before close() reuses ec for its own result.
        bindError_ = ec.message();
        a.close(ec);
        return -1;
    }
    // Asked from the socket, because port 0 lets the system choose one.
    return a.local_endpoint().port();
}

void HttpServer::serve() {
    auto& impl = *impl_;
    {
        std::lock_guard lock(impl.mutex);
        if (impl.stopping || !impl.acceptor.is_open()) return;
        // run() returns as soon as a loop has nothing to do, and most loops start with no
        // connection. These guards hold them open until stop() clears them.
        for (auto& loop : impl.loops) impl.work.push_back(net::make_work_guard(*loop));
    }
    // Queued now and run once the first loop starts below, so accepting and sweeping stay on that
    // loop's thread.
    net::dispatch(*impl.loops.front(), [&impl] {
        impl.accept();
        impl.sweep();
    });
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread runs the first loop itself; serve() therefore blocks
    // until each loop has run out of work.
    for (std::size_t i = 1; i < impl.loops.size(); ++i) threads.emplace_back([&impl, i] { impl.loops[i]->run(); });
    running_ = true;
    impl.loops.front()->run();
    for (auto& t : threads) t.join();
    running_ = false;
}

void HttpServer::stop() {
    auto& impl = *impl_;
    {
        std::lock_guard lock(impl.mutex);
        // A second call does nothing. A stop() that comes before serve() is remembered through
        // this flag, and serve() then returns at once.
        if (impl.stopping) return;
        impl.stopping = true;
    }
    // Only queues the shutdown on the accepting loop, where the acceptor and the timer are used,
    // and returns without waiting. The end is reached when serve() returns.
    net::post(*impl.loops.front(), [&impl] {
        ErrorCode ignored;
        impl.acceptor.close(ignored);
        impl.sweeper.cancel();
        std::vector<std::shared_ptr<Connection>> open;
        {
            std::lock_guard lock(impl.mutex);
            for (auto& [raw, weak] : impl.all)
                if (auto c = weak.lock()) open.push_back(std::move(c));
            // Without the guards each loop ends once its last connection has closed.
            impl.work.clear();
        }
        for (auto& c : open) c->close();
    });
}

void HttpServer::dispatch(const HttpRequest& req, HttpResponse& res) const { impl_->dispatch(req, res); }

long HttpServer::refusedBeforeHandlers() const { return impl_->refusedEarly; }

std::size_t HttpServer::openConnections() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->open;
}

}  // namespace lollan::server
