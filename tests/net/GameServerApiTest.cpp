/*
 * Checks how player data turns into requests to the game server, from single numbers and text
 * values up to complete addresses. The first tests call the formatting and payload functions
 * directly. The fixture then sends through a real HTTP client to a loopback server and compares
 * what arrives with what the payload functions build. The turn test swaps in a client that holds
 * its exchanges open, so the test itself decides when answers come. The address is taken from the
 * session's dataURL at the time of a send, which lets a test change it between calls.
 */
#include "net/GameServerApi.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "net/NetTestSupport.h"
#include "net/UrlText.h"
#include "platform/core/Log.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "state/NumberFormat.h"
#include "state/Session.h"

namespace lollan {
namespace {

using test::Collector;
using test::LoopbackServer;
using Text = std::optional<std::string>;

// Late on 30 December, so that a few days added cross both the month and the year end and a
// swapped day and month would show.
const LocalDateTime kNow{2026, 12, 30, 22, 15, 0};

// Each call returns a fresh player, so a test can change fields without affecting the next one. No
// VIP days are set here, which is why the default sync carries an empty "vip".
BaseInfo ann() {
    BaseInfo info(kNow);
    info.userID = "dev-1";
    info.userName = "Ann";
    info.hp = 15;
    info.diamond = 360;
    info.coin = 0.5;
    info.sign_Prop = 10;
    info.addTime_Prop = 10;
    return info;
}

// Numbers keep up to 15 significant digits without trailing zeros: 0.1 + 0.2 is stored as
// 0.30000000000000004 but comes out as "0.3", and 48 gets no decimal point. The largest doubles
// need 17 digits, because at 15 digits 1.7976931348623157e308 would become 1.79769313486232e+308,
// which no double can hold.
TEST(NumberFormatTest, GeneralFormWithFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {9.9, "9.9"},
        {24.9, "24.9"},
        {48, "48"},
        {0.5, "0.5"},
        {0, "0"},
        {37.5 - 30, "7.5"},
        {1234567.25, "1234567.25"},
        {1.0 / 3, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346e+17"},
        {-2.5, "-2.5"},
        // Found by the payload fuzzer: 15 digits of the largest doubles round past them.
        {-1.7976931348623157e308, "-1.7976931348623157e+308"},
        {1.79769313486231e308, "1.79769313486231e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::nan(""), "null"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value), c.text) << c.text;
        // With exceptions off, the parser returns a discarded value for bad input. The text must
        // be valid JSON by itself because it is placed in the payloads as it is; infinity and NaN
        // have no JSON number, hence "null".
        EXPECT_FALSE(nlohmann::json::parse(formatNumber(c.value), nullptr, false).is_discarded()) << c.text;
    }
}

// Encoding works on bytes, not characters: 钻 is three bytes in UTF-8 and becomes three escapes.
TEST(UrlTextTest, PercentEncodesAllButUnreservedBytes) {
    EXPECT_EQ(percentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(percentEncode("{\"a\":1} &#+=%/?\\"), "%7B%22a%22%3A1%7D%20%26%23%2B%3D%25%2F%3F%5C");
    EXPECT_EQ(percentEncode("钻"), "%E9%92%BB");
    EXPECT_EQ(removeBackslashes("a\\b\\\\c"), "abc");
    // Decoding undoes it; broken escapes pass through.
    for (const char* text : {"{\"a\":1} &#+=%/?\\", "钻石", ""}) EXPECT_EQ(percentDecode(percentEncode(text)), text);
    // One digit after the percent sign is too few for an escape. In the next case "zz" is not
    // hexadecimal and stays, while the %41 behind it still becomes "A", so a broken escape does
    // not stop the decoding.
    EXPECT_EQ(percentDecode("%4"), "%4");
    EXPECT_EQ(percentDecode("%zz%41"), "%zzA");
}

// Comparing the raw text instead of parsed JSON also fixes the order of the keys, and shows that
// an empty "vip" or "moveAd" is sent and not left out.
TEST(GameServerPayloadTest, UserSyncOfTheDefaultPlayer) {
    EXPECT_EQ(userSyncParam(ann(), kNow), R"({"userId":"dev-1","userName":"Ann","hp":15,"diamond":360,"cash":0.5,)"
                                          R"("signNum":10,"timeNum":10,"vip":"","moveAd":""})");
}

TEST(GameServerPayloadTest, VipIsTheExpiryDateMonthFirst) {
    BaseInfo info = ann();
    // Counted in days from the moment of the sync: 30 December 22:15 plus 3 days is 2 January
    // 22:15 of the next year.
    info.vipLeftTime = 3;
    info.coin = 0.1 + 0.2;
    const auto json = nlohmann::json::parse(userSyncParam(info, kNow));
    EXPECT_EQ(json["vip"], "01/02/2027 22:15:00");
    // Without the 15-digit rounding in the payload, the parsed value would print as
    // 0.30000000000000004.
    EXPECT_EQ(json["cash"].dump(), "0.3");
    // With an end date kept, that day is sent, whenever the sync goes out.
    info.vipEndDate = LocalDateTime{2027, 1, 2, 0, 0, 0};
    EXPECT_EQ(nlohmann::json::parse(userSyncParam(info, kNow.addSeconds(3600)))["vip"], "01/02/2027 00:00:00");
    // Zero days left wins over the end date, which is still set at this point.
    info.vipLeftTime = 0;
    EXPECT_EQ(nlohmann::json::parse(userSyncParam(info, kNow))["vip"], "");
}

// The order matters: backslashes are removed first and the JSON escapes added afterwards. The
// other way round, the removal would take away the escapes in front of the quotes and end the JSON
// string too early.
TEST(GameServerPayloadTest, TextValuesLoseBackslashesThenGetJsonEscapes) {
    EXPECT_EQ(jsonTextValue(R"(say "hi"\n)"), R"(say \"hi\"n)");
    // The input holds a real tab character; the expected text is a backslash followed by the
    // letter t.
    EXPECT_EQ(jsonTextValue("tab\there"), R"(tab\there)");
    // The byte FF cannot occur in UTF-8, so it is replaced by the three bytes of U+FFFD and the
    // payload stays valid JSON.
    EXPECT_EQ(jsonTextValue(std::string("bad\xff", 4)), "bad\xEF\xBF\xBD");
}

// The balance is cut down to a multiple of ten, not rounded: 37.5 gives 30 and leaves 7.5. The
// double just below 30 gives 20, although it would print as 30.
TEST(GameServerPayloadTest, CashOutTakesWholeTens) {
    EXPECT_EQ(cashOutAmount(37.5), 30);
    EXPECT_EQ(37.5 - cashOutAmount(37.5), 7.5);
    EXPECT_EQ(cashOutAmount(10), 10);
    EXPECT_EQ(cashOutAmount(9.99), 0);
    // Balances no 32-bit amount holds (found by the payload fuzzer) take the nearest one.
    EXPECT_EQ(cashOutAmount(-1.79769e307), -2147483640);
    // The largest 32-bit integer is 2147483647, so the largest multiple of ten below it is the
    // upper bound.
    EXPECT_EQ(cashOutAmount(1e300), 2147483640);
    EXPECT_EQ(cashOutAmount(std::nan("")), 0);
    // Never more than the balance.
    EXPECT_EQ(cashOutAmount(std::nextafter(30.0, 0.0)), 20);
    // Called without a trade ID, cashParam writes a fixed one; an ID passed before the player
    // takes its place, as the last check shows.
    EXPECT_EQ(cashParam(30, "pay.me@example.com", ann()),
              R"({"userId":"dev-1","state":0,"exchangeMoney":30,"payPalCount":"pay.me@example.com",)"
              R"("tradeID":"tradeID123","dealDes":"dealDes123","operate":0})");
    EXPECT_EQ(nlohmann::json::parse(cashParam(30, "a@b.c", "9b1f0c2e-trade", ann()))["tradeID"], "9b1f0c2e-trade");
}

TEST(GameServerPayloadTest, ReportAndOrders) {
    // The arguments run title, contact, report text, while the JSON puts the title last.
    EXPECT_EQ(reportParam("Bug", "me@example.com", "It froze", ann()),
              R"({"userId":"dev-1","contactInfo":"me@example.com","report":"It froze","title":"Bug"})");
    // The item texts come from the helper functions, so the table also fixes their wording. Prices
    // follow the same number format, giving 48 and not 48.0, and the state passes through
    // unchanged.
    const struct {
        std::string item;
        double money;
        const char* payID;
        int state;
        const char* json;
    } orders[] = {
        {diamondOrderItem(1000), 9.9, "", 1,
         R"({"userId":"dev-1","item":"1000钻石","money":9.9,"payID":"","payway":"","state":1})"},
        {diamondOrderItem(3600), 24.9, "", 1,
         R"({"userId":"dev-1","item":"3600钻石","money":24.9,"payID":"","payway":"","state":1})"},
        {diamondOrderItem(10000), 48, "", 0,
         R"({"userId":"dev-1","item":"10000钻石","money":48,"payID":"","payway":"","state":0})"},
        {vipOrderItem(3), 49.9, "vip3", 0,
         R"({"userId":"dev-1","item":"VIP3","money":49.9,"payID":"vip3","payway":"","state":0})"},
    };
    for (const auto& o : orders) EXPECT_EQ(orderParam(ann(), o.item, o.money, o.payID, "", o.state), o.json);
}

// The four endpoints against a server that decodes the query and parses the JSON.
class GameServerApiTest : public ::testing::Test {
protected:
    // The routes are in place before the server starts, and the session gets the server's address
    // afterwards.
    void SetUp() override {
        for (const char* path : {"/GameUser/addUpdateUser", "/GameExchange/addUpdateExchange",
                                 "/GameReport/addUpdateReport", "/GameOrder/addUpdateOrder"}) {
            server.http().Get(
                path, [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        }
        server.start();
        session.dataURL = server.base();
    }

    // The one query value of the n-th request the server saw, decoded.
    std::string received(std::size_t n, const std::string& param) {
        // A sync made while the one before is unanswered goes on a frame's update.
        EXPECT_TRUE(server.requests().waitStepping(n + 1, [&] { network.update(); }));
        // After a failed wait the list may be too short; an empty string is returned instead of
        // reading past its end.
        const auto requests = server.requests().values();
        if (requests.size() <= n) return {};
        const auto& params = requests[n].params;
        // A single parameter proves that the text was encoded: a raw "&" in a name would have
        // split the value in two.
        EXPECT_EQ(params.size(), 1u);
        auto it = params.find(param);
        return it == params.end() ? std::string() : it->second;
    }

    // Members are destroyed in reverse order, so api goes before the network and session it works
    // on, and the client closes its connections before the server goes away.
    LoopbackServer server;
    GameServices services;
    Session session{services};
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    NetworkManager network{client};
    GameServerApi api{network, session};
};

TEST_F(GameServerApiTest, UserSyncArrivesAndItsAnswerIsLogged) {
    Collector<std::string> answers;
    // The sink sees every log line. Searching backwards from position 0 can match only at the
    // start, so this keeps just the lines with that prefix.
    const int sink = sharedLog().addSink([&](LogLevel, const std::string& line) {
        if (line.rfind("网络请求返回数据:", 0) == 0) answers.push(line);
    });
    ASSERT_TRUE(api.sendUserSync(ann()));
    EXPECT_EQ(received(0, "basedata"), userSyncParam(ann(), kNow));
    EXPECT_EQ(server.requests().values().at(0).path, "/GameUser/addUpdateUser");
    // The server records the request before the client has handled the answer, so the log line
    // needs a wait of its own.
    ASSERT_TRUE(answers.waitFor(1));
    // The sink holds a reference to the local collector and is removed while that still exists.
    sharedLog().removeSink(sink);
    EXPECT_EQ(answers.values().at(0), "网络请求返回数据:ok");
}

TEST_F(GameServerApiTest, TypedTextArrivesIntactInsideValidJson) {
    const struct {
        // What arrives differs from what was typed only by the lost backslashes. Quotes, line
        // breaks, "&", "%" and characters outside ASCII come back as they were.
        std::string typed;
        std::string arrives;
    } cases[] = {
        {R"(Ann "the" Great)", R"(Ann "the" Great)"},       {"Tom & Jerry #1 +50% = ?", "Tom & Jerry #1 +50% = ?"},
        {R"(back\slash \"q\")", R"(backslash "q")"},        {"李雷 Ярослава Θεά 🎉", "李雷 Ярослава Θεά 🎉"},
        {"line one\nline two\t!", "line one\nline two\t!"},
    };
    // Syncs and reports land in one list on the server, so case k uses requests 2k and 2k + 1.
    // Waiting for each request before sending the next keeps these positions fixed.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        BaseInfo info = ann();
        info.userName = c.typed;
        ASSERT_TRUE(api.sendUserSync(info));
        const auto user = nlohmann::json::parse(received(sent++, "basedata"));
        EXPECT_EQ(user["userName"], c.arrives);

        ASSERT_TRUE(api.sendReport(c.typed, c.typed, c.typed, info, {}));
        const auto report = nlohmann::json::parse(received(sent++, "report"));
        EXPECT_EQ(report["title"], c.arrives);
        EXPECT_EQ(report["contactInfo"], c.arrives);
        EXPECT_EQ(report["report"], c.arrives);
    }
}

TEST_F(GameServerApiTest, CashOutAndOrderReachTheirEndpoints) {
    Collector<Text> answers;
    BaseInfo info = ann();
    info.coin = 37.5;
    // A bare "+" in a query is read as a space, so this account survives only if the plus sign is
    // percent-encoded.
    const std::string account = R"(pay me+now@example.com)";
    ASSERT_TRUE(api.sendCashOut(cashOutAmount(info.coin), account, info, [&](const Text& t) { answers.push(t); }));
    const auto cash = nlohmann::json::parse(received(0, "cash"));
    EXPECT_EQ(cash["exchangeMoney"], 30);
    EXPECT_EQ(cash["payPalCount"], account);
    EXPECT_EQ(server.requests().values().at(0).path, "/GameExchange/addUpdateExchange");

    ASSERT_TRUE(api.sendOrder(info, vipOrderItem(2), 9.9, "vip2", "", 1, [&](const Text& t) { answers.push(t); }));
    EXPECT_EQ(received(1, "order"), orderParam(info, "VIP2", 9.9, "vip2", "", 1));
    EXPECT_EQ(server.requests().values().at(1).path, "/GameOrder/addUpdateOrder");
    // Both callbacks refer to the local collector, so the test waits for them before it goes out
    // of scope.
    ASSERT_TRUE(answers.waitFor(2));
}

TEST_F(GameServerApiTest, EmptyServerAddressSendsNothing) {
    // Atomic, because callbacks can run on the network thread.
    std::atomic<int> calls{0};
    auto count = [&](const Text&) { ++calls; };
    session.dataURL.clear();
    // A refused call returns false and does not run its callback; the counter at the end confirms
    // this.
    EXPECT_FALSE(api.sendUserSync(ann()));
    EXPECT_FALSE(api.sendCashOut(30, "acct", ann(), count));
    EXPECT_FALSE(api.sendReport("t", "c", "r", ann(), count));
    EXPECT_FALSE(api.sendOrder(ann(), "VIP1", 4.9, "vip1", "", 0, count));

    // A request sent afterwards is the first and only one the server sees.
    session.dataURL = server.base();
    Collector<Text> answer;
    ASSERT_TRUE(api.sendOrder(ann(), "VIP1", 4.9, "vip1", "", 0, [&](const Text& t) { answer.push(t); }));
    ASSERT_TRUE(answer.waitFor(1));
    EXPECT_EQ(server.requests().values().size(), 1u);
    EXPECT_EQ(calls.load(), 0);
}

// Holds every exchange until the test ends it, on the test's thread.
class HeldClient final : public HttpClient {
public:
    HttpOutcome perform(const HttpTransfer&) override { return {}; }
    // Nothing is sent. The exchange stays unanswered until the test calls answer(), and positions
    // in the list follow the order of starting.
    void start(HttpTransfer transfer, Completion done) override {
        held.emplace_back(std::move(transfer), std::move(done));
    }
    // Ends the n-th exchange still held with a 200 "ok", or with no answer.
    void answer(std::size_t n, bool ok = true) {
        // Moved out and erased before any handler runs, so a start() made from inside done could
        // grow the list without disturbing this exchange. Later exchanges move down by one
        // position.
        auto [transfer, done] = std::move(held.at(n));
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(n));
        if (!ok) return done({HttpOutcome::Kind::Failed, 0, -1, "timed out"});
        // The handlers run in the order of a real exchange: response first, then body, then
        // completion. An exchange without an answer goes straight to completion.
        if (transfer.onResponse) transfer.onResponse(200, 2);
        if (transfer.onBody) transfer.onBody("ok");
        done({HttpOutcome::Kind::Completed, 200, 2, ""});
    }
    // Reads the hp back out of the address, taking everything after the first "=" as the encoded
    // JSON. It works for syncs only, since an order has no "hp".
    int hpOf(std::size_t n) const {
        const std::string& url = held.at(n).first.url;
        return nlohmann::json::parse(percentDecode(url.substr(url.find('=') + 1)))["hp"];
    }
    std::vector<std::pair<HttpTransfer, Completion>> held;
};

TEST(UserSyncTurnTest, OneSyncAtATimeAndOnlyTheNewestWaitingOneGoesNext) {
    GameServices services;
    Session session{services};
    session.dataURL = "http://game.test";
    auto client = std::make_shared<HeldClient>();
    NetworkManager network{client};
    GameServerApi api{network, session};
    // The hp value serves as a label that tells the syncs apart later.
    auto sync = [&](int hp) {
        BaseInfo info = ann();
        info.hp = hp;
        ASSERT_TRUE(api.sendUserSync(info));
    };
    sync(1);
    sync(2);
    sync(3);                                                        // replaces 2, which never goes
    ASSERT_TRUE(api.sendOrder(ann(), "VIP1", 4.9, "vip1", "", 0));  // orders do not wait
    BaseInfo other = ann();
    other.userID = "dev-2";
    other.hp = 9;
    ASSERT_TRUE(api.sendUserSync(other));  // nor does another player's sync
    // An update alone does not release the waiting sync while the first is unanswered. Held now
    // are sync 1, the order and the other player's sync, at positions 0, 1 and 2.
    network.update();
    ASSERT_EQ(client->held.size(), 3u);
    EXPECT_EQ(client->hpOf(0), 1);
    EXPECT_EQ(client->hpOf(2), 9);
    // Three held plus the waiting sync 3 make four; the replaced sync 2 no longer counts.
    EXPECT_EQ(network.unansweredCount(), 4u) << "the waiting sync counts";
    client->answer(2);

    client->answer(0, false);  // a failed answer ends the turn too
    EXPECT_EQ(client->held.size(), 1u) << "the next goes on the main thread's update";
    network.update();
    // The order has moved to position 0, and sync 3 follows it.
    ASSERT_EQ(client->held.size(), 2u);
    EXPECT_EQ(client->hpOf(1), 3);

    // Once the line is idle, a new sync goes at once; one made meanwhile waits.
    client->answer(1);
    sync(4);
    sync(5);
    // Sync 4 went out without an update because nothing was ahead of it; sync 5 waits behind it.
    ASSERT_EQ(client->held.size(), 2u);
    EXPECT_EQ(client->hpOf(1), 4);
    client->answer(1);
    client->answer(0);
    network.update();
    ASSERT_EQ(client->held.size(), 1u);
    EXPECT_EQ(client->hpOf(0), 5);
    client->answer(0);
    network.update();
    EXPECT_TRUE(client->held.empty());
    EXPECT_EQ(network.unansweredCount(), 0u);
    // Sent were syncs 1, 3, 4 and 5, the other player's sync and the order. Sync 2 was replaced
    // before it went out.
    EXPECT_EQ(network.sentCount(), 6u);
}

TEST(GameServerAddressTest, UserSyncDropsBackslashesOfTheWholeAddressOnly) {
    // The JSON's own escapes are encoded before the sweep, so they survive it.
    const std::string json = R"({"userName":"a\"b"})";
    // The backslash in the host is dropped, while the one in the JSON is already %5C when the
    // removal runs.
    EXPECT_EQ(userSyncAddress("http://h\\ost:1", json),
              "http://host:1/GameUser/addUpdateUser?basedata=" + percentEncode(json));
    EXPECT_EQ(gameServerAddress("http://h:1", REPORT_PATH, "{}"),
              "http://h:1/GameReport/addUpdateReport?report=%7B%7D");
}

TEST(GameServerAddressTest, QueryNameIsTheValueTheAddressEndsWith) {
    // The script dumps file each sent request under this name.
    const struct {
        // The name lies between the "?" and a closing "=". If either is missing the result is
        // empty, as for "/a?b" and "/a=".
        std::string_view path;
        std::string_view query;
    } cases[] = {
        {USER_SYNC_PATH, "basedata"},
        {CASH_OUT_PATH, "cash"},
        {REPORT_PATH, "report"},
        {ORDER_PATH, "order"},
        {"/a?b=", "b"},
        {"/a?=", ""},
        {"/a?b", ""},
        {"/a=", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(queryName(c.path), c.query) << c.path;
}

}  // namespace
}  // namespace lollan
