// The game's daily result code against the real server binary, on both stores: the
// result stored, the rank and percentile read from the answer, an implausible result
// flagged and kept out of the ranking, and a refused one answered with no rank.
#include <gtest/gtest.h>

#include "net/DailyResultSend.h"
#include "net/NetTestSupport.h"
#include "net/NetworkManager.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "server/ServerTestSupport.h"
#include "state/Session.h"

namespace lollan::server {
namespace {

using lollan::test::Collector;
using test::Backend;
using test::FreshDatabase;
using test::ServerProcess;

class DailyToServer : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        if (db->address().empty()) GTEST_SKIP();
        server = std::make_unique<ServerProcess>(
            std::vector<std::string>{"--db", db->address(), "--create", "--rate-limit", "0"}, db->dir().path());
        ASSERT_TRUE(server->up()) << server->output();
        session.dataURL = server->base();
    }
    // Sends and waits for the answer.
    std::optional<DailyRank> send(const DailyResultSent& r) {
        Collector<std::optional<DailyRank>> answers;
        EXPECT_TRUE(sendDailyResult(network, session, r, [&](std::optional<DailyRank> a) { answers.push(a); }));
        EXPECT_TRUE(answers.waitFor(1));
        return answers.values().empty() ? std::nullopt : answers.values()[0];
    }

    // The server judges dates by its own clock: today there.
    const std::string today = utcDay(GameServer::systemNow());
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<ServerProcess> server;
    GameServices services;
    Session session{services};
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    NetworkManager network{client};
};

TEST_P(DailyToServer, ResultsAreStoredAndRankedAndAnImplausibleOneIsFlagged) {
    EXPECT_EQ(send({"dev-ann", today, 120, 12, 2, 0}), (DailyRank{1, 1, 0}));
    EXPECT_EQ(send({"dev-bob", today, 90, 12, 0, 1}), (DailyRank{1, 2, 50}));
    const auto cyd = send({"dev-cyd", today, 200, 12, 1, 0});
    ASSERT_TRUE(cyd);
    EXPECT_EQ(cyd->rank, 3);
    EXPECT_EQ(cyd->of, 3);
    // 12 words in 5 seconds: stored, flagged, ranked against the others but never among them.
    const auto bot = send({"dev-bot", today, 5, 12, 0, 0});
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->rank, 1);
    const auto dan = send({"dev-dan", today, 100, 12, 0, 0});
    ASSERT_TRUE(dan);
    EXPECT_EQ(dan->rank, 2);
    EXPECT_EQ(dan->of, 4) << "the flagged result is not counted";
    EXPECT_DOUBLE_EQ(dan->percentile, 50);
    // A refused result has no rank to show.
    EXPECT_EQ(send({"", today, 100, 12, 0, 0}), std::nullopt);

    auto store = db->open();
    const auto rows = store->dailyResults(today, false, 10);
    ASSERT_EQ(rows.size(), 5u);
    const auto flagged = store->dailyResults(today, true, 10);
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0].result.userId, "dev-bot");
    EXPECT_EQ(flagged[0].flags, "too_fast");
}

TEST(DailyAnswer, OnlyTheServersAnswerReads) {
    EXPECT_EQ(dailyRankAnswer(std::string(R"({"rank":2,"of":5,"percentile":60})")), (DailyRank{2, 5, 60}));
    for (const char* body : {"ok", "", "{}", R"({"rank":0,"of":5,"percentile":60})",
                             R"({"rank":6,"of":5,"percentile":60})", R"({"rank":1,"of":5,"percentile":101})",
                             R"({"rank":"1","of":5,"percentile":60})", R"({"rank":1,"of":5,"percentile":6,"x":1})"})
        EXPECT_EQ(dailyRankAnswer(std::string(body)), std::nullopt) << body;
    EXPECT_EQ(dailyRankAnswer(std::nullopt), std::nullopt);
    EXPECT_EQ(dailyResultParam({"dev \"1\"", "2027-01-05", 102, 12, 2, 1}),
              R"({"userId":"dev \"1\"","date":"2027-01-05","seconds":102,"words":12,"bonusWords":2,"hints":1})");
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyToServer, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

}  // namespace
}  // namespace lollan::server
