// The endpoints over real HTTP: what is answered, what is stored, what is refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include "net/UrlText.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::InProcessServer;

// Sends real HTTP requests to a server running in the test process, then looks behind the answer
// at the store and the counters, so a right status with a wrong side effect still fails. The
// fixture's start() has to run before a test touches client or server, which are null until then.
// kSync is the one valid sync the tests share, and syncPath turns it into an address. The rate
// limiter is also tried alone with made-up times, and a store that throws on each call takes the
// database's place for the failure answers.
const std::string kSync =
    R"({"userId":"dev-1","userName":"Ann","hp":15,"diamond":360,"cash":0.5,"signNum":10,"timeNum":10,"vip":"","moveAd":""})";

std::string syncPath(const std::string& json) {
    return "/GameUser/addUpdateUser?basedata=" + lollan::percentEncode(json);
}

class HttpTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, so a test can pass its own limits. The server
    // gets a clock stuck at 2026-12-24 00:00:00 UTC, which keeps the requests of one test on one
    // day and lets days(1).at(0) count them together. The port is read only after start(), as the
    // client needs the real one.
    void start(ServerConfig config = {}) {
        server = std::make_unique<InProcessServer>(*store, config, [] { return Seconds{1798070400}; });
        server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    // Gives -1 when no answer came at all, so a broken connection cannot pass for an HTTP status.
    int status(const std::string& path) {
        auto res = client->Get(path.c_str());
        return res ? res->status : -1;
    }

    // The order of these members matters: they are destroyed from the last up, so the client and
    // the server go before the store the server refers to, and the store closes before its folder
    // is removed.
    lollan::testing::TempDir dir{"server-http"};
    std::unique_ptr<Store> store = openStore((dir / "s.db").string());
    std::unique_ptr<InProcessServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HttpTest, StoresAndAnswersOkOrRefusesWithAReasonAndStoresNothing) {
    start();
    auto res = client->Get(syncPath(kSync).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "ok");
    ASSERT_TRUE(store->user("dev-1"));

    const struct {
        std::string path;
        int status;
        const char* body;
    } refused[] = {
        {"/GameUser/addUpdateUser", 400, "expected one query value named basedata"},
        {"/GameUser/addUpdateUser?report=" + lollan::percentEncode(kSync), 400,
         "expected one query value named basedata"},
        {syncPath(kSync) + "&basedata=x", 400, "expected one query value named basedata"},
        {"/GameUser/addUpdateUser?basedata=%7B%22userId%22", 400, "not valid JSON"},
        {"/GameReport/addUpdateReport?report=" +
             lollan::percentEncode(R"({"userId":"x","contactInfo":"c","report":"r"})"),
         400, "missing title"},
        {"/GameOrder/addUpdateOrder?order=" +
             lollan::percentEncode(R"({"userId":"x","item":"VIP1","money":4.9,"payID":"vip1","payway":"","state":7})"),
         400, "state is out of range"},
    };
    // Bodies are compared whole, not searched, so the wording of these reasons is part of what the
    // test fixes.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        auto got = client->Get(r.path.c_str());
        ASSERT_TRUE(got);
        EXPECT_EQ(got->status, r.status);
        EXPECT_EQ(got->body, r.body);
    }
    // The report and order rows each have only one fault, so empty lists show that a nearly good
    // request leaves no partial row.
    EXPECT_TRUE(store->reports(false, "", 10).empty());
    EXPECT_TRUE(store->orders(false, "", 10).empty());
    // Six rows in the table make six refusals, counted both in the store's day and in the running
    // server. The accepted sync before them adds to neither.
    EXPECT_EQ(store->days(1).at(0).rejected, 6);
    EXPECT_EQ(server->server().counters().refused.load(), 6);
}

TEST_F(HttpTest, ServesNoFilesAndNothingButTheEndpoints) {
    start();
    dir.write("secret.txt", "do not serve");
    // Two of these paths name real files in the test's folder, s.db and secret.txt; others climb
    // out with dots, plain and percent-encoded.
    for (const std::string path : {"/", "/etc/passwd", "/../../etc/passwd", "/%2e%2e/%2e%2e/etc/passwd",
                                   "/GameUser/addUpdateUser/../../s.db", "/s.db", "/console/", "/secret.txt"}) {
        SCOPED_TRACE(path);
        auto res = client->Get(path.c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404);
        EXPECT_EQ(res->body.find("do not serve"), std::string::npos);
    }
    // Only GET; and an over-long address is cut off before it is read.
    auto post = client->Post(syncPath(kSync).c_str(), "", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->status, 404);
    // The added letters would also spoil the JSON, which gives 400. Getting 414 shows the length
    // is judged before the content.
    EXPECT_EQ(status(syncPath(kSync) + std::string(13000, 'a')), 414);
    // Both requests above carried the valid sync, so a user here would mean one of them was acted
    // on.
    EXPECT_EQ(store->user("dev-1"), std::nullopt);
}

TEST_F(HttpTest, ACashOutSentAgainWithItsTradeIdIsAnsweredOkAndStoredOnce) {
    start();
    // What the game does when an answer does not come: the same request, the same trade id.
    const std::string cashOut =
        "/GameExchange/addUpdateExchange?cash=" +
        lollan::percentEncode(
            R"({"userId":"dev-1","state":0,"exchangeMoney":30,"payPalCount":"ann@example.org","tradeID":"T-77","dealDes":"d","operate":0})");
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto res = client->Get(cashOut.c_str());
        ASSERT_TRUE(res) << attempt;
        EXPECT_EQ(res->status, 200) << attempt;
        EXPECT_EQ(res->body, "ok") << attempt;
    }
    const auto rows = store->cashOuts(std::nullopt, "dev-1", 10);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].request.tradeID, "T-77");
    // Three attempts split into one stored and two repeats. The sender sees "ok" each time and
    // cannot tell them apart, which is what lets it stop retrying.
    EXPECT_EQ(server->server().counters().stored.load(), 1);
    EXPECT_EQ(server->server().counters().repeats.load(), 2);
}

TEST_F(HttpTest, AnAddressPastItsRateIsToldToWait) {
    ServerConfig config;
    config.ratePerSecond = 1;
    config.rateBurst = 5;
    start(config);
    // These five spend the burst. The sixth must follow before a second has passed, because one
    // request's worth comes back each second; that is also why Retry-After says 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(status(syncPath(kSync)), 200) << i;
    auto res = client->Get(syncPath(kSync).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 429);
    EXPECT_EQ(res->get_header_value("Retry-After"), "1");
    // Five syncs, not six: the limited request did not reach the store.
    EXPECT_EQ(store->user("dev-1")->syncs, 5);
}

// Times are passed in, so nothing sleeps. At 2 a second with a burst of 3, "a" spends its three at
// t0; 500 ms later 0.5 * 2 = 1 has come back, so one call passes and the next fails. After a
// minute well over 100 would have built up, but the burst holds it to 3. A limiter made with zeros
// lets the call through instead of blocking it.
TEST(RateLimiterTest, RefillsAtItsRateUpToTheBurstPerAddress) {
    RateLimiter limiter(2, 3);
    const auto t0 = RateLimiter::Clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t0));
    EXPECT_FALSE(limiter.allow("a", t0));
    EXPECT_TRUE(limiter.allow("b", t0));
    EXPECT_TRUE(limiter.allow("a", t0 + std::chrono::milliseconds(500)));
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::milliseconds(500)));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow("a", t0 + std::chrono::seconds(60)));
    EXPECT_FALSE(limiter.allow("a", t0 + std::chrono::seconds(60)));
    EXPECT_TRUE(RateLimiter(0, 0).allow("a", t0));
}

// Storage that fails every write, as a full disk or a lost database would.
class BrokenStore : public Store {
public:
    // Being [[noreturn]], it lets the overrides that return a value end without a return
    // statement.
    [[noreturn]] static void fail() { throw StoreError("disk I/O error"); }
    void syncUser(const UserSync&, Seconds) override { fail(); }
    Stored addCashOut(const CashOutRequest&, Seconds) override { fail(); }
    void addReport(const Report&, Seconds) override { fail(); }
    Stored addOrder(const Order&, Seconds) override { fail(); }
    void countRejected(Seconds) override { fail(); }
    BackupSaved saveBackup(const BackupSave&, Seconds) override { fail(); }
    std::optional<BackupRow> loadBackup(const std::string&) override { fail(); }
    std::optional<BackupStamp> lastBackup(const std::string&) override { fail(); }
    std::optional<UserRow> user(const std::string&) override { fail(); }
    std::vector<UserRow> findUsers(const std::string&, int) override { fail(); }
    std::vector<CashOutRow> cashOuts(std::optional<CashOutStatus>, const std::string&, int) override { fail(); }
    bool decideCashOut(std::int64_t, CashOutStatus, const std::string&, Seconds) override { fail(); }
    std::vector<ReportRow> reports(bool, const std::string&, int) override { fail(); }
    bool markAnswered(std::int64_t, const std::string&, Seconds) override { fail(); }
    std::vector<OrderRow> orders(bool, const std::string&, int) override { fail(); }
    std::vector<DayCounts> days(int) override { fail(); }
};

// A valid sync gets as far as syncUser, whose StoreError has to come out as 503, not "ok". The
// second request fails at parsing, so the only store call it needs is countRejected; that throws
// too, and the 400 must survive it.
TEST(HttpStorageTest, AFailedWriteIsNeverAnsweredOk) {
    BrokenStore broken;
    InProcessServer server(broken);
    server.start();
    httplib::Client client("127.0.0.1", server.port());
    auto res = client.Get(syncPath(kSync).c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 503);
    EXPECT_EQ(res->body, "storage unavailable");
    // A refusal stays a refusal even when it cannot be counted.
    auto bad = client.Get("/GameUser/addUpdateUser?basedata=x");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

}  // namespace
}  // namespace lollan::server
