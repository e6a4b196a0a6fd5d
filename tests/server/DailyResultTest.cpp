// The daily puzzle's results on the server, on both stores: stored once per player and
// date, ranked among the date's plausible others, implausible ones flagged and not
// ranked, a database from before the daily migrated; and the endpoint over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "net/UrlText.h"
#include "server/Payloads.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;

// Checks the ranking of daily results at three levels: the store on each backend, the JSON parser
// and the HTTP endpoint. Times are passed in, and the endpoint's server gets a clock fixed at this
// moment, so 2026-12-24 counts as today whenever the tests run. A result is stored with its flags,
// and only unflagged ones of the same date are ranked against each other. The store tests depend
// on the order of their calls, because each answer reflects the results added before it.
constexpr Seconds kNoon = 1798113600;  // 2026-12-24 12:00 UTC

// The fixed 12 words make 12 seconds the shortest time that is not flagged as too fast.
DailyResult result(const std::string& user, std::int64_t seconds, const std::string& date = "2026-12-24") {
    return DailyResult{user, date, seconds, 12, 2, 0};
}

class DailyStore : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        // Skipping here keeps the test body from running with a null store.
        if (db->address().empty()) GTEST_SKIP();
        store = db->open();
    }
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<Store> store;
};

TEST_P(DailyStore, RanksAmongTheDatesPlausibleResults) {
    // The expected values are those at the moment each result is added. The percentile is the
    // share of the date's results that are slower, (of - rank) / of: bob is 1 of 2, so 50; cyd is
    // 2 of 3, so a third; dan, last of 4, gets 0.
    const struct {
        DailyResult r;
        std::int64_t rank, of;
        double percentile;
    } steps[] = {
        {result("ann", 100), 1, 1, 0},        {result("bob", 60), 1, 2, 50},                // faster than ann
        {result("cyd", 80), 2, 3, 100.0 / 3},                                               // between them
        {result("dan", 200), 4, 4, 0},        {result("eve", 100, "2026-12-23"), 1, 1, 0},  // yesterday's own ranking
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.r.userId);
        const DailyAnswer a = store->addDailyResult(s.r, kNoon);
        EXPECT_EQ(a.rank, s.rank);
        EXPECT_EQ(a.of, s.of);
        EXPECT_NEAR(a.percentile, s.percentile, 1e-9);
    }
    // A second result of the same player and date changes nothing and gets the first's answer.
    const DailyAnswer again = store->addDailyResult(result("ann", 5), kNoon + 60);
    EXPECT_EQ(again.rank, 3);
    EXPECT_EQ(again.of, 4);
    const auto rows = store->dailyResults("2026-12-24", false, 10);
    ASSERT_EQ(rows.size(), 4u);
    // The list does not go by speed: ann was added first and ranks third, yet stands at its end.
    EXPECT_EQ(rows.back().result.userId, "ann");
    EXPECT_EQ(rows.back().result.seconds, 100);
    // An empty date means all dates, so eve's result from the day before joins the four.
    EXPECT_EQ(store->dailyResults("", false, 10).size(), 5u);
}

TEST_P(DailyStore, ImplausibleResultsAreFlaggedKeptAndNeverRanked) {
    store->addDailyResult(result("ann", 100), kNoon);
    // Today and yesterday are the dates accepted, here the 24th and the 23rd. A result can break
    // both rules, and its flags are then joined by a comma in a fixed order.
    const struct {
        DailyResult r;
        const char* flags;
    } cases[] = {
        {result("fast", 11), "too_fast"},            // 12 words in 11 s
        {result("old", 90, "2026-12-20"), "date"},   // neither today nor yesterday
        {result("soon", 90, "2026-12-25"), "date"},  // a day ahead of the server
        {result("both", 3, "2025-01-01"), "too_fast,date"},
        {result("edge", 12), ""},  // one second a word is fine
    };
    for (const auto& c : cases) store->addDailyResult(c.r, kNoon);
    for (const auto& row : store->dailyResults("", false, 20)) {
        for (const auto& c : cases)
            if (c.r.userId == row.result.userId) {
                EXPECT_EQ(row.flags, c.flags) << row.result.userId;
            }
    }
    // With true the list holds only flagged results: four of the five cases, without edge and ann.
    EXPECT_EQ(store->dailyResults("", true, 20).size(), 4u);
    // The flagged "fast" one is not in anyone's ranking: ann is second of two, after edge.
    const DailyAnswer late = store->addDailyResult(result("gus", 150), kNoon);
    EXPECT_EQ(late.rank, 3);
    EXPECT_EQ(late.of, 3);
}

TEST_P(DailyStore, ADatabaseFromBeforeTheDailyIsMigrated) {
    store->syncUser(UserSync{"ann", "Ann", 15, 360, 0, 10, 10, "", ""}, kNoon);
    // Closes the store first, so the schema is changed while no other connection of this test is
    // open.
    store.reset();
    // Back to the schema before the daily: its table gone, version one.
    const char* undo = "DROP TABLE daily_results; UPDATE schema_version SET version = 1";
    if (GetParam() == Backend::Sqlite) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db->address().c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, undo, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    } else {
        PGconn* c = PQconnectdb(db->address().c_str());
        PQclear(PQexec(c, undo));
        PQfinish(c);
    }
    // Opening is what migrates. The user added before must still be there, and the daily result
    // below can only be stored if its table has been made again.
    store = db->open();
    ASSERT_TRUE(store->user("ann")) << "what was there stays";
    EXPECT_EQ(store->addDailyResult(result("ann", 100), kNoon).of, 1);
    EXPECT_EQ(store->dailyResults("", false, 5).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyStore, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         test::backendName);

TEST(DailyPayload, OnlyAWellFormedResultIsRead) {
    const std::string good =
        R"({"userId":"dev-1","date":"2026-12-24","seconds":102,"words":12,"bonusWords":2,"hints":0})";
    // The parser returns either the result or a text with the reason, so a refusal is a value to
    // look at and not an exception.
    const auto read = parseDailyResult(good);
    ASSERT_TRUE(std::holds_alternative<DailyResult>(read));
    EXPECT_EQ(std::get<DailyResult>(read).seconds, 102);
    const struct {
        std::string json;
        const char* why;
    } refused[] = {
        {R"({"userId":"dev-1","date":"2026-12-24","seconds":102,"words":12,"bonusWords":2})", "missing hints"},
        {R"({"userId":"","date":"2026-12-24","seconds":1,"words":12,"bonusWords":2,"hints":0})", "userId is empty"},
        {R"({"userId":"a","date":"2026-02-30","seconds":1,"words":12,"bonusWords":2,"hints":0})",
         "date must be YYYY-MM-DD"},
        {R"({"userId":"a","date":"24/12/2026","seconds":1,"words":12,"bonusWords":2,"hints":0})",
         "date must be YYYY-MM-DD"},
        {R"({"userId":"a","date":"2026-12-24","seconds":-1,"words":12,"bonusWords":2,"hints":0})",
         "seconds is out of range"},
        {R"({"userId":"a","date":"2026-12-24","seconds":1,"words":0,"bonusWords":2,"hints":0})",
         "words is out of range"},
        {R"({"userId":"a","date":"2026-12-24","seconds":1.5,"words":12,"bonusWords":2,"hints":0})",
         "seconds must be a whole number"},
        {R"({"userId":"a","date":"2026-12-24","seconds":1,"words":12,"bonusWords":2,"hints":0,"rank":1})",
         "unexpected member"},
    };
    for (const auto& r : refused) {
        const auto got = parseDailyResult(r.json);
        ASSERT_TRUE(std::holds_alternative<std::string>(got)) << r.json;
        EXPECT_EQ(std::get<std::string>(got), r.why) << r.json;
    }
}

TEST(DailyEndpoint, AnswersTheRankAsJsonOrRefusesWithAReason) {
    lollan::testing::TempDir dir{"server-daily"};
    auto store = openStore((dir / "s.db").string());
    test::InProcessServer server(*store, {}, [] { return kNoon; });
    server.start();
    httplib::Client client("127.0.0.1", server.port());
    auto send = [&](const std::string& json) {
        // The JSON travels in the query of a GET request, so its quotes and braces must be
        // percent-encoded.
        return client.Get(("/GameDaily/addDailyResult?daily=" + lollan::percentEncode(json)).c_str());
    };
    auto first = send(R"({"userId":"dev-1","date":"2026-12-24","seconds":90,"words":12,"bonusWords":2,"hints":0})");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 200);
    // Both sides are parsed before they are compared, so spacing and the order of members do not
    // matter.
    EXPECT_EQ(nlohmann::json::parse(first->body), nlohmann::json::parse(R"({"rank":1,"of":1,"percentile":0})"));
    auto second = send(R"({"userId":"dev-2","date":"2026-12-24","seconds":60,"words":12,"bonusWords":0,"hints":1})");
    ASSERT_TRUE(second);
    EXPECT_EQ(nlohmann::json::parse(second->body), nlohmann::json::parse(R"({"rank":1,"of":2,"percentile":50})"));
    auto bad = send(R"({"userId":"dev-3","date":"2026-12-24","seconds":60})");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    // bonusWords and hints are missing as well, but the answer names just the first gap.
    EXPECT_EQ(bad->body, "missing words");
    // The path is right but the query parameter is basedata instead of daily; its value decodes to
    // {}.
    auto wrongName = client.Get("/GameDaily/addDailyResult?basedata=%7B%7D");
    ASSERT_TRUE(wrongName);
    EXPECT_EQ(wrongName->status, 400);
    // Only the two accepted results are stored; the refused requests left no row.
    EXPECT_EQ(store->dailyResults("", false, 10).size(), 2u);
}

}  // namespace
}  // namespace lollan::server
