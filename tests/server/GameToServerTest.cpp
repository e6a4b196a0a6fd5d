// The game's own request code (NetworkManager, GameServerApi and its payload
// builders) against the real server binary, then the database read back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "net/GameServerApi.h"
#include "net/NetTestSupport.h"
#include "net/UrlText.h"
#include "platform/core/Log.h"
#include "platform/core/time/Clock.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "server/ServerTestSupport.h"
#include "state/Session.h"

namespace lollan::server {
namespace {

using lollan::test::Collector;
using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;
using Text = std::optional<std::string>;

// Only seeds the records built by player(). The VIP end date that gets stored is checked against
// the session's clock, not this one.
const LocalDateTime kNow{2026, 12, 30, 22, 15, 0};

// What players type, and what the game's wire form makes of it (backslashes go).
const struct {
    std::string typed;
    // Expected in every text field read back: user name, report title, contact and message, and
    // cash-out account. The fifth row loses its three backslashes and keeps its quotes and emoji.
    std::string stored;
} kTexts[] = {
    {R"(Ann "the" Great)", R"(Ann "the" Great)"},
    {"Tom & Jerry #1 +50% = ?", "Tom & Jerry #1 +50% = ?"},
    {"李雷 说：你好", "李雷 说：你好"},
    {"Ярослава Ёлкина", "Ярослава Ёлкина"},
    {R"(back\slash \"q\" 🎉)", R"(backslash "q" 🎉)"},
    {"two\nlines\tand <b>tags</b>", "two\nlines\tand <b>tags</b>"},
};

// Gives each test its own database and server process, with the game's request objects pointed at
// that server. Members are built in declaration order and destroyed in reverse, so api goes before
// the network and session it was built on, and server before db.
class GameToServerTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        // Skipping returns from SetUp and the test body does not run, so server stays null here.
        if (db->address().empty()) GTEST_SKIP();
        // The first test sends 20 requests in quick succession (three for each of six texts, then
        // two orders), and one turned away for its rate would fail it.
        server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--db", db->address(), "--create", "--rate-limit", "0"}, db->dir().path());
        ASSERT_TRUE(server->up()) << server->output();
        // The address is known only once the server is up, while session and api were already
        // built with the fixture.
        session.dataURL = server->base();
    }

    // The two prop counts differ (10 and 4), so a mix-up of the two on the way to the database
    // would show.
    BaseInfo player(const std::string& id, const std::string& name) {
        BaseInfo info(kNow);
        info.userID = id;
        info.userName = name;
        info.hp = 15;
        info.diamond = 360;
        info.coin = 37.5;
        info.sign_Prop = 10;
        info.addTime_Prop = 4;
        info.vipLeftTime = 7;
        return info;
    }

    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> server;
    GameServices services;
    Session session{services};
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    NetworkManager network{client};
    GameServerApi api{network, session};
};

TEST_P(GameToServerTest, EveryFlowArrivesWithItsTextsIntact) {
    Collector<std::string> syncAnswers;
    // sendUserSync is given no callback, so its answer is picked up from the line the network code
    // logs.
    const int sink = sharedLog().addSink([&](LogLevel, const std::string& line) {
        if (line.rfind("网络请求返回数据:", 0) == 0) syncAnswers.push(line);
    });
    Collector<Text> answers;
    auto collect = [&](const Text& t) { answers.push(t); };

    // The game dates VIP from its own clock at the moment of sending.
    const std::string vipBefore = session.clock().now().addDays(7).format();
    std::size_t n = 0;
    for (const auto& t : kTexts) {
        // The increment makes n the number of syncs sent so far: the first pass uses id dev-0 and
        // then waits for one sync answer.
        const BaseInfo info = player("dev-" + std::to_string(n++), t.typed);
        ASSERT_TRUE(api.sendUserSync(info));
        ASSERT_TRUE(syncAnswers.waitFor(n));  // one player's sync lands before its other requests
        ASSERT_TRUE(api.sendReport(t.typed, t.typed, t.typed, info, collect));
        ASSERT_TRUE(api.sendCashOut(cashOutAmount(info.coin), t.typed, info, collect));
    }
    // Shares its id with the first text's player. The name "x" must not reach the user row, which
    // is still expected to hold the first text.
    const BaseInfo buyer = player("dev-0", "x");
    ASSERT_TRUE(api.sendOrder(buyer, vipOrderItem(2), 9.9, "vip2", "", 0, collect));
    ASSERT_TRUE(api.sendOrder(buyer, diamondOrderItem(3600), 24.9, "", "", 1, collect));
    // Six reports, six cash-outs and two orders make 14 callbacks; syncs are not among them.
    // Waiting for all of them comes before reading the database.
    ASSERT_TRUE(answers.waitFor(2 * std::size(kTexts) + 2));
    sharedLog().removeSink(sink);
    // The moment of sending is not known exactly, so the stored date is accepted anywhere between
    // this reading and the one taken before the first sync.
    const std::string vipAfter = session.clock().now().addDays(7).format();
    for (const auto& a : answers.values()) EXPECT_EQ(a, Text("ok"));
    for (const auto& a : syncAnswers.values()) EXPECT_EQ(a, "网络请求返回数据:ok");

    const auto store = db->open();
    // Starts the ids over, so each text meets the player it was sent for.
    n = 0;
    for (const auto& t : kTexts) {
        SCOPED_TRACE(t.typed);
        const std::string id = "dev-" + std::to_string(n++);
        const auto u = store->user(id);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->sync.userName, t.stored);
        EXPECT_EQ(u->sync.hp, 15);
        EXPECT_EQ(u->sync.diamond, 360);
        EXPECT_DOUBLE_EQ(u->sync.cash, 37.5);
        EXPECT_EQ(u->sync.signNum, 10);
        EXPECT_EQ(u->sync.timeNum, 4);
        EXPECT_TRUE(u->sync.vip >= vipBefore && u->sync.vip <= vipAfter) << u->sync.vip;

        // Asks for up to five rows though one is expected, so a report stored twice would be
        // noticed.
        const auto reports = store->reports(false, id, 5);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].report.title, t.stored);
        EXPECT_EQ(reports[0].report.contactInfo, t.stored);
        EXPECT_EQ(reports[0].report.report, t.stored);

        const auto cash = store->cashOuts(std::nullopt, id, 5);
        ASSERT_EQ(cash.size(), 1u);
        EXPECT_EQ(cash[0].status, CashOutStatus::Pending);
        // The amount cashOutAmount makes of 37.5 coins.
        EXPECT_EQ(cash[0].request.exchangeMoney, 30);
        EXPECT_EQ(cash[0].request.payPalCount, t.stored);
        // No player can earn 30 in the game; the operator is told.
        EXPECT_EQ(cash[0].flags, "above earnable cash");
    }
    // The two orders were in flight together and may have landed in either order.
    auto orders = store->orders(false, "dev-0", 5);
    ASSERT_EQ(orders.size(), 2u);
    // Puts the diamond order first, so the checks below can use fixed positions.
    if (orders[0].order.item == "VIP2") std::swap(orders[0], orders[1]);
    EXPECT_EQ(orders[0].order.item, "3600钻石");
    EXPECT_EQ(orders[0].order.state, 1);
    EXPECT_DOUBLE_EQ(orders[0].order.money, 24.9);
    EXPECT_EQ(orders[1].order.item, "VIP2");
    EXPECT_EQ(orders[1].order.payID, "vip2");
    EXPECT_EQ(orders[1].order.state, 0);
}

TEST_P(GameToServerTest, ARecordTheServerRefusesIsAnsweredWithoutText) {
    // A message past the server's limit: the game's callback sees no answer
    // text, as for any failed request, and nothing is stored.
    const BaseInfo info = player("dev-long", "Ann");
    Collector<Text> answers;
    // A true return means only that the request was started; the refusal arrives later, through
    // the callback.
    ASSERT_TRUE(api.sendReport("t", "c", std::string(4001, 'r'), info, [&](const Text& t) { answers.push(t); }));
    ASSERT_TRUE(answers.waitFor(1));
    EXPECT_EQ(answers.values()[0], std::nullopt);
    EXPECT_TRUE(db->open()->reports(false, "", 5).empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, GameToServerTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

}  // namespace
}  // namespace lollan::server
