// /healthz and /metrics over real HTTP: what a balancer and a scraper see.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <regex>

#include "net/UrlText.h"
#include "server/ServerTestSupport.h"
#include "server/SqliteStore.h"

namespace lollan::server {
namespace {

using test::InProcessServer;

const std::string kSync =
    R"({"userId":"dev-secret-7","userName":"Zed Q","hp":15,"diamond":360,"cash":0.5,"signNum":10,"timeNum":10,"vip":"","moveAd":""})";
const std::string kSyncPath = "/GameUser/addUpdateUser?basedata=" + lollan::percentEncode(kSync);

// A real store whose database can be made to fail on demand, as a lost
// connection would.
class SwitchableStore : public SqliteStore {
public:
    using SqliteStore::SqliteStore;
    std::atomic<bool> broken{false};
    void syncUser(const UserSync& s, Seconds now) override {
        if (broken) throw StoreError("disk I/O error");
        SqliteStore::syncUser(s, now);
    }
    std::optional<UserRow> user(const std::string& id) override {
        if (broken) throw StoreError("disk I/O error");
        return SqliteStore::user(id);
    }
};

// The value of one sample line of the page, or -1 when it is missing.
double sample(const std::string& page, const std::string& series) {
    const auto at = page.find("\n" + series + " ");
    if (at == std::string::npos) return -1;
    return std::stod(page.substr(at + series.size() + 2));
}

class HealthMetricsTest : public ::testing::Test {
protected:
    void start(ServerConfig config = {}) {
        server = std::make_unique<InProcessServer>(store, config);
        server->start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    }
    std::string metrics() {
        auto res = client->Get("/metrics");
        EXPECT_TRUE(res);
        if (!res) return {};
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->get_header_value("Content-Type"), "text/plain; version=0.0.4");
        return "\n" + res->body;
    }

    lollan::testing::TempDir dir{"server-health"};
    SwitchableStore store{(dir / "s.db").string(), StoreRules{}};
    std::unique_ptr<InProcessServer> server;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(HealthMetricsTest, HealthFollowsTheStoreAndNeedsNoToken) {
    start();
    auto up = client->Get("/healthz");
    ASSERT_TRUE(up);
    EXPECT_EQ(up->status, 200);
    EXPECT_EQ(up->body, "ok");

    store.broken = true;
    auto down = client->Get("/healthz");
    ASSERT_TRUE(down);
    EXPECT_EQ(down->status, 503);
    EXPECT_EQ(sample(metrics(), "lollan_store_errors_total"), 1);

    store.broken = false;
    auto back = client->Get("/healthz");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, 200);
}

TEST_F(HealthMetricsTest, CountsAnswersRefusalsStoreErrorsAndLatencyPerEndpoint) {
    start();
    ASSERT_EQ(client->Get(kSyncPath.c_str())->status, 200);
    ASSERT_EQ(client->Get(kSyncPath.c_str())->status, 200);
    ASSERT_EQ(client->Get("/GameUser/addUpdateUser?basedata=x")->status, 400);
    ASSERT_EQ(client->Get("/GameReport/addUpdateReport")->status, 400);
    store.broken = true;
    ASSERT_EQ(client->Get(kSyncPath.c_str())->status, 503);
    store.broken = false;
    ASSERT_EQ(client->Get("/wp-login.php?u=dev-secret-7")->status, 404);
    ASSERT_EQ(client->Get("/console/players")->status, 404);  // no console in this server
    ASSERT_EQ(client->Get(("/GameUser/addUpdateUser?basedata=" + std::string(13000, 'a')).c_str())->status, 414);

    const std::string page = metrics();
    const std::string sync = "endpoint=\"/GameUser/addUpdateUser\"";
    EXPECT_EQ(sample(page, "lollan_requests_total{" + sync + ",status=\"200\"}"), 2);
    EXPECT_EQ(sample(page, "lollan_requests_total{" + sync + ",status=\"400\"}"), 1);
    EXPECT_EQ(sample(page, "lollan_requests_total{" + sync + ",status=\"503\"}"), 1);
    EXPECT_EQ(sample(page, "lollan_refused_total{" + sync + "}"), 1);
    EXPECT_EQ(sample(page, "lollan_refused_total{endpoint=\"/GameReport/addUpdateReport\"}"), 1);
    EXPECT_EQ(sample(page, "lollan_refused_total{endpoint=\"/GameOrder/addUpdateOrder\"}"), 0);
    EXPECT_EQ(sample(page, "lollan_requests_total{endpoint=\"other\",status=\"404\"}"), 1);
    EXPECT_EQ(sample(page, "lollan_requests_total{endpoint=\"/console/\",status=\"404\"}"), 1);
    EXPECT_EQ(sample(page, "lollan_store_errors_total"), 1);
    EXPECT_EQ(sample(page, "lollan_rate_limited_total"), 0);
    // Refused before routing, so counted apart from the endpoint's own answers.
    EXPECT_EQ(sample(page, "lollan_http_refused_total"), 1);
    // The scrape's own connection is open while the page is made.
    EXPECT_GE(sample(page, "lollan_open_connections"), 1);

    // The histogram is cumulative and ends in every request of the endpoint.
    double previous = 0;
    for (const char* le : {"0.0005", "0.001", "0.01", "0.1", "1", "2.5", "+Inf"}) {
        const double n = sample(page, "lollan_request_duration_seconds_bucket{" + sync + ",le=\"" + le + "\"}");
        EXPECT_GE(n, previous) << le;
        previous = n;
    }
    EXPECT_EQ(previous, 4);
    EXPECT_EQ(sample(page, "lollan_request_duration_seconds_count{" + sync + "}"), 4);
    EXPECT_GT(sample(page, "lollan_request_duration_seconds_sum{" + sync + "}"), 0);

    // Counts only: neither the player's id nor their name, nor a scanner's path.
    EXPECT_EQ(page.find("dev-secret-7"), std::string::npos);
    EXPECT_EQ(page.find("Zed"), std::string::npos);
    EXPECT_EQ(page.find("wp-login"), std::string::npos);
    // Every line is a comment or one sample of a lollan_ series.
    const std::regex line(R"((# (HELP|TYPE) lollan_\w+ .+)|(lollan_\w+(\{[^}]*\})? [0-9.e+-]+))");
    std::istringstream lines(page.substr(1));
    for (std::string l; std::getline(lines, l);) EXPECT_TRUE(std::regex_match(l, line)) << l;
}

TEST_F(HealthMetricsTest, RateLimitedRequestsAreCountedAndLocalHealthChecksAreNeverLimited) {
    ServerConfig config;
    config.ratePerSecond = 1;
    config.rateBurst = 2;
    config.trustedProxies = {"127.0.0.1"};
    start(config);
    int limited = 0;
    for (int i = 0; i < 6; ++i) limited += client->Get(kSyncPath.c_str())->status == 429;
    EXPECT_GE(limited, 3);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(client->Get("/healthz")->status, 200) << i;
    // From elsewhere (here forwarded by the trusted proxy) a health check reads the store like
    // any request, and is limited like one.
    int remoteLimited = 0;
    for (int i = 0; i < 6; ++i)
        remoteLimited += client->Get("/healthz", httplib::Headers{{"X-Forwarded-For", "198.51.100.7"}})->status == 429;
    EXPECT_GE(remoteLimited, 3);
    const std::string page = metrics();
    EXPECT_EQ(sample(page, "lollan_rate_limited_total"), limited + remoteLimited);
    EXPECT_EQ(sample(page, "lollan_requests_total{endpoint=\"/healthz\",status=\"200\"}"), 10 + 6 - remoteLimited);
}

}  // namespace
}  // namespace lollan::server
