// The server under clients that do not play fair, over raw sockets on loopback:
// slow heads, floods of header lines, pipelined requests, a second server on
// the port, and requests that look like the game's but are not.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "net/UrlText.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::InProcessServer;
using Clock = std::chrono::steady_clock;

std::string syncJson(const std::string& id, const std::string& vip = "") {
    return R"({"userId":")" + id +
           R"(","userName":"Ann","hp":15,"diamond":360,"cash":0.5,"signNum":10,"timeNum":10,"vip":")" + vip +
           R"(","moveAd":""})";
}
std::string syncTarget(const std::string& id) {
    return "/GameUser/addUpdateUser?basedata=" + lollan::percentEncode(syncJson(id));
}
std::string get(const std::string& target, const std::string& extra = "") {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

// A TCP connection from a chosen loopback address; every read waits at most `wait`.
class RawClient {
public:
    RawClient(const char* from, int port, std::chrono::milliseconds wait = std::chrono::milliseconds(3000)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        sockaddr_in peer{};
        peer.sin_family = AF_INET;
        peer.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &peer.sin_addr);
        timeval tv{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
        connected_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                     ::connect(fd_, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0;
    }
    ~RawClient() { ::close(fd_); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return connected_; }
    // False once the peer has closed or reset the connection.
    bool send(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Whatever arrives until the peer closes, or nothing more comes within the wait.
    std::string readAll() {
        std::string out;
        char buf[4096];
        ssize_t n;
        while ((n = ::recv(fd_, buf, sizeof buf, 0)) > 0) out.append(buf, static_cast<std::size_t>(n));
        closedByPeer_ = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return out;
    }
    // One whole response (head and Content-Length body), or "" if none came in time.
    std::string readResponse() {
        for (;;) {
            const auto headEnd = pending_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const auto at = pending_.find("Content-Length: ");
                const std::size_t length = at < headEnd ? std::stoul(pending_.substr(at + 16)) : 0;
                if (pending_.size() >= headEnd + 4 + length) {
                    std::string one = pending_.substr(0, headEnd + 4 + length);
                    pending_.erase(0, one.size());
                    return one;
                }
            }
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return {};
            pending_.append(buf, static_cast<std::size_t>(n));
        }
    }
    // True when the peer closed the connection (a read saw its end or a reset).
    bool closedByPeer() {
        readAll();
        return closedByPeer_;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closedByPeer_ = false;
    std::string pending_;
};

int statusOf(const std::string& response) {
    return response.rfind("HTTP/1.1 ", 0) == 0 ? std::stoi(response.substr(9, 3)) : -1;
}
std::string bodyOf(const std::string& response) {
    const auto end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

long residentKb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

class HostileClientTest : public ::testing::Test {
protected:
    void start(ServerConfig config = {}) {
        server = std::make_unique<InProcessServer>(*store, config);
        server->start();
        ASSERT_GT(server->port(), 0);
    }

    lollan::testing::TempDir dir{"server-hostile"};
    std::unique_ptr<Store> store = openStore((dir / "s.db").string());
    std::unique_ptr<InProcessServer> server;
};

TEST_F(HostileClientTest, SlowHeadsFromOneAddressLeaveAnotherAnsweredAndAreCutOff) {
    ServerConfig config;
    config.headTimeout = std::chrono::milliseconds(1500);
    config.connectionsPerAddress = 16;
    start(config);
    // More slow connections than the server has threads and than one address may hold.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>("127.0.0.1", server->port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    // Past its 16, the address is told the server is busy for it.
    EXPECT_EQ(statusOf(slow.back()->readResponse()), 503);
    for (auto& c : slow) c->send("GET /Ga");
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        // A byte a connection every 300 ms, for at most 4 s: never a whole head.
        for (int round = 0; round < 13 && !done; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            for (auto& c : slow) c->send("m");
        }
    });

    RawClient good("127.0.0.2", server->port());
    ASSERT_TRUE(good.connected());
    ASSERT_TRUE(good.send(get(syncTarget("good-1"))));
    const std::string answer = good.readResponse();
    EXPECT_EQ(statusOf(answer), 200) << answer;
    EXPECT_EQ(bodyOf(answer), "ok");
    EXPECT_TRUE(store->user("good-1"));

    trickle.join();
    done = true;
    // Past the head deadline, every slow connection has been closed by the server.
    int closed = 0;
    for (auto& c : slow) closed += c->closedByPeer() ? 1 : 0;
    EXPECT_EQ(closed, 40);
}

TEST_F(HostileClientTest, IdleKeepAliveConnectionsGiveWayToNewOnes) {
    ServerConfig config;
    config.maxConnections = 12;
    config.connectionsPerAddress = 100;
    start(config);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 12; ++i) {
        idle.push_back(std::make_unique<RawClient>("127.0.0.1", server->port()));
        ASSERT_TRUE(idle.back()->send(get(syncTarget("idle-" + std::to_string(i)))));
        ASSERT_EQ(statusOf(idle.back()->readResponse()), 200) << i;
    }
    RawClient fresh("127.0.0.2", server->port());
    ASSERT_TRUE(fresh.send(get(syncTarget("fresh"))));
    const std::string answer = fresh.readResponse();
    EXPECT_EQ(statusOf(answer), 200) << answer;
    EXPECT_TRUE(store->user("fresh"));
    // The one that gave way was the longest idle.
    EXPECT_TRUE(idle.front()->closedByPeer());
}

TEST_F(HostileClientTest, AHeaderFloodIsCutOffWithoutTheServerGrowing) {
    start();
    const long before = residentKb();
    RawClient flood("127.0.0.1", server->port());
    ASSERT_TRUE(flood.send("GET " + syncTarget("flood") + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    const std::string line = "X-Fill: " + std::string(8000, 'a') + "\r\n";
    std::size_t sent = 0;
    constexpr std::size_t kFlood = 64u << 20;
    while (sent < kFlood && flood.send(line)) sent += line.size();
    flood.send("\r\n");
    const std::string answer = flood.readAll();
    // Cut off long before the end: what was sent past the cap sat in the socket buffers.
    EXPECT_LT(sent, kFlood);
    EXPECT_TRUE(answer.empty() || statusOf(answer) == 431) << answer.substr(0, 200);
    EXPECT_LT(residentKb() - before, 16 * 1024);
    EXPECT_FALSE(store->user("flood"));

    // Many short lines under the size cap are refused too.
    RawClient lines("127.0.0.1", server->port());
    std::string many;
    for (int i = 0; i < 400; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
    ASSERT_TRUE(lines.send(get(syncTarget("lines"), many)));
    EXPECT_EQ(statusOf(lines.readResponse()), 431);
    EXPECT_FALSE(store->user("lines"));
}

TEST_F(HostileClientTest, PipelinedRequestsAreAllAnsweredInOrder) {
    start();
    std::string pipeline;
    struct Expected {
        int status;
        std::string body;
    };
    std::vector<Expected> expected;
    for (int i = 0; i < 50; ++i) {
        switch (i % 3) {
            case 0:
                pipeline += get(syncTarget("pipe-" + std::to_string(i)));
                expected.push_back({200, "ok"});
                break;
            case 1:
                pipeline += get("/GameUser/addUpdateUser?basedata=%7B");
                expected.push_back({400, "not valid JSON"});
                break;
            default:
                pipeline += get("/GameUser/addUpdateUser");
                expected.push_back({400, "expected one query value named basedata"});
        }
    }
    RawClient client("127.0.0.1", server->port());
    ASSERT_TRUE(client.send(pipeline));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string answer = client.readResponse();
        ASSERT_EQ(statusOf(answer), expected[i].status) << answer;
        EXPECT_NE(bodyOf(answer).find(expected[i].body), std::string::npos) << answer;
    }
    for (int i = 0; i < 50; i += 3) EXPECT_TRUE(store->user("pipe-" + std::to_string(i))) << i;
}

TEST_F(HostileClientTest, RequestsThatOnlyLookLikeTheGamesAreRefused) {
    start();
    const std::string target = syncTarget("lookalike");
    const std::string encoded = lollan::percentEncode(syncJson("lookalike"));
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"HEAD", "HEAD " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", 405},
        {"GET with a small body", get(target, "Content-Length: 5\r\n") + "hello", 400},
        {"GET with a 16 KB body", get(target, "Content-Length: 16384\r\n") + std::string(16384, 'b'), 400},
        {"GET with a chunked body", get(target, "Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\n0\r\n\r\n", 400},
        {"the same pair twice", get(target + "&basedata=" + encoded), 400},
        {"a date that is not in the calendar",
         get("/GameUser/addUpdateUser?basedata=" + lollan::percentEncode(syncJson("lookalike", "02/30/2027 10:00:00"))),
         400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient client("127.0.0.1", server->port());
        ASSERT_TRUE(client.send(c.request));
        EXPECT_EQ(statusOf(client.readResponse()), c.status);
    }
    EXPECT_FALSE(store->user("lookalike"));
}

TEST_F(HostileClientTest, BehindATrustedProxyTheForwardedAddressIsTheOneLimited) {
    ServerConfig config;
    config.ratePerSecond = 1;
    config.rateBurst = 2;
    config.connectionsPerAddress = 2;
    config.trustedProxies = {"127.0.0.1"};
    start(config);
    const auto statusFrom = [&](const char* peer, const std::string& forwarded) {
        RawClient client(peer, server->port());
        client.send(get(syncTarget("proxied"), forwarded.empty() ? "" : "X-Forwarded-For: " + forwarded + "\r\n"));
        return statusOf(client.readResponse());
    };
    // The proxy's connections are not held to the per-address limit.
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 4; ++i) held.push_back(std::make_unique<RawClient>("127.0.0.1", server->port()));
    // Each forwarded client has its own rate; the last address in the header is the one the proxy saw.
    EXPECT_EQ(statusFrom("127.0.0.1", "198.51.100.7"), 200);
    EXPECT_EQ(statusFrom("127.0.0.1", "10.9.9.9, 198.51.100.7"), 200);
    EXPECT_EQ(statusFrom("127.0.0.1", "198.51.100.7"), 429);
    EXPECT_EQ(statusFrom("127.0.0.1", "198.51.100.8"), 200);
    // From anyone else the header is only text: 127.0.0.2 is limited as itself.
    EXPECT_EQ(statusFrom("127.0.0.2", "198.51.100.9"), 200);
    EXPECT_EQ(statusFrom("127.0.0.2", "198.51.100.10"), 200);
    EXPECT_EQ(statusFrom("127.0.0.2", "198.51.100.11"), 429);
}

TEST_F(HostileClientTest, ASecondServerOnAPortInUseIsRefusedAtStart) {
    start();
    GameServer second(*store, [&] {
        ServerConfig c;
        c.port = server->port();
        return c;
    }());
    EXPECT_EQ(second.bind(), -1);

    // The real binary says why and stops.
    test::ServerProcess process(
        {"--db", (dir / "other.db").string(), "--create", "--port", std::to_string(server->port())}, dir.path());
    EXPECT_FALSE(process.up());
    const int status = process.kill(SIGKILL);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_NE(process.output().find("cannot listen on 127.0.0.1:" + std::to_string(server->port()) +
                                    ": Address already in use"),
              std::string::npos)
        << process.output();
    // The first server still answers.
    RawClient client("127.0.0.1", server->port());
    ASSERT_TRUE(client.send(get(syncTarget("still-here"))));
    EXPECT_EQ(statusOf(client.readResponse()), 200);
}

}  // namespace
}  // namespace lollan::server
