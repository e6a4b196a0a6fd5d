// Both storage backends against one set of cases.
#include "server/Store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "server/ServerTestSupport.h"
#include "server/SqliteStore.h"

namespace lollan::server {
namespace {

using test::Backend;
using test::FreshDatabase;

// Runs one set of store cases against SQLite and PostgreSQL, each test on a fresh database made by
// the fixture. The helpers build syncs, cash-outs and orders with fixed filler, so a case spells
// out only what it is about. Times are passed in as plain seconds, which lets a case place events
// on chosen days without waiting. Later cases write from many threads at once, and a last one, for
// SQLite alone, bounds the size of its log.
constexpr Seconds kDay1 = 1798070400;  // 2026-12-24 00:00 UTC
constexpr Seconds kDay2 = kDay1 + 86400;

// The cash given here is the balance that later cash-outs of this player are compared with.
UserSync sync(const std::string& id, double cash, const std::string& name = "Ann") {
    UserSync u;
    u.userId = id;
    u.userName = name;
    u.hp = 15;
    u.diamond = 360;
    u.cash = cash;
    u.signNum = 10;
    u.timeNum = 10;
    return u;
}

// With the default trade id, requests of a player share one id, so the store must tell repeats
// from new ones by the other fields and the balance. A case that passes its own id tests the
// simpler rule.
CashOutRequest cashOut(const std::string& id, std::int64_t money, const std::string& account = "pay@x.org",
                       const std::string& trade = SHARED_TRADE_ID) {
    return CashOutRequest{id, money, account, trade, "dealDes123"};
}

Order order(const std::string& id, const std::string& item, double money, int state, const std::string& payway = "") {
    return Order{id, item, money, "", payway, state};
}

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The macro returns from SetUp when the backend is not there, and GoogleTest then does not
        // run the test body.
        SKIP_WITHOUT_BACKEND(GetParam());
        db = std::make_unique<FreshDatabase>(GetParam());
        // An empty address means that creating the database failed, which FreshDatabase has
        // already recorded as a failure. The skip only keeps the body from running without a
        // store.
        if (db->address().empty()) GTEST_SKIP();
        // A low earnable bound, so the cases below can stay inside and step outside it.
        StoreRules rules;
        rules.mostEarnableCash = 100;
        store = db->open(rules);
    }

    // Declared before the store, so that the store closes its connections before the database is
    // dropped.
    std::unique_ptr<FreshDatabase> db;
    std::unique_ptr<Store> store;
};

TEST_P(StoreTest, UserSyncKeepsTheLatestStateAndWhenItWasFirstAndLastSeen) {
    store->syncUser(sync("dev-1", 0.5, "Ann"), kDay1 + 10);
    UserSync later = sync("dev-1", 1.5, "Ann \"the\" Great");
    later.hp = 14;
    later.vip = "01/02/2027 22:15:00";
    store->syncUser(later, kDay1 + 90);
    // Written last but seen at +50, before dev-1's +90, so the search below shows that the order
    // follows the time last seen and not the order of writing.
    store->syncUser(sync("dev-2", 0, "Bob"), kDay1 + 50);

    const auto u = store->user("dev-1");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->sync.userName, "Ann \"the\" Great");
    EXPECT_EQ(u->sync.hp, 14);
    EXPECT_DOUBLE_EQ(u->sync.cash, 1.5);
    EXPECT_EQ(u->sync.vip, "01/02/2027 22:15:00");
    EXPECT_EQ(u->firstSeen, kDay1 + 10);
    EXPECT_EQ(u->lastSeen, kDay1 + 90);
    EXPECT_EQ(u->syncs, 2);
    EXPECT_FALSE(store->user("nobody"));

    // Search: exact id, or any part of the name; LIKE's own signs are plain text.
    const auto names = [&](const std::string& q) {
        std::vector<std::string> out;
        for (const auto& r : store->findUsers(q, 10)) out.push_back(r.sync.userId);
        return out;
    };
    EXPECT_EQ(names("dev-2"), std::vector<std::string>{"dev-2"});
    // The lower-case query finds the name with a capital G, so the search ignores case.
    EXPECT_EQ(names("great"), std::vector<std::string>{"dev-1"});
    EXPECT_EQ(names(""), (std::vector<std::string>{"dev-1", "dev-2"}));  // latest first
    // Taken as a wildcard, the percent sign would match both players.
    EXPECT_TRUE(names("%").empty());
    EXPECT_TRUE(names("dev-_").empty());
}

TEST_P(StoreTest, CashOutsAreFlaggedWhenThePlayerCannotHaveTheMoney) {
    store->syncUser(sync("rich", 37.5), kDay1);
    store->syncUser(sync("poor", 9.5), kDay1);
    // These are the default rules, not the bound of 100 that the fixture gave the store. They
    // serve only the direct cashOutFlags call at the end.
    StoreRules rules;
    // The player rich has 37.5, so 30 passes, while 10 is more than the 9.5 of poor. The 200
    // exceeds both the balance and the earnable bound of 100 and names no account, so one row
    // shows how several flags are joined and in which order.
    const struct {
        CashOutRequest request;
        const char* flags;
    } cases[] = {
        {cashOut("rich", 30), ""},
        {cashOut("poor", 10), "above synced cash"},
        {cashOut("stranger", 10), "unknown user"},
        {cashOut("rich", 200, "", "t-9"), "above synced cash,above earnable cash,no account"},
    };
    for (const auto& c : cases) EXPECT_EQ(store->addCashOut(c.request, kDay1 + 5), Stored::New);
    auto rows = store->cashOuts(CashOutStatus::Pending, "", 10);
    ASSERT_EQ(rows.size(), 4u);
    // Rows come back newest first, even though all four carry the same time, so they are turned
    // round to line up with the cases.
    std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].flags, cases[i].flags);
        EXPECT_EQ(rows[i].request.userId, cases[i].request.userId);
        EXPECT_EQ(rows[i].status, CashOutStatus::Pending);
    }
    ASSERT_TRUE(rows[0].availableCash);
    EXPECT_DOUBLE_EQ(*rows[0].availableCash, 37.5);
    // For a player who never synced the balance is absent, which is not the same as 0.
    EXPECT_FALSE(rows[2].availableCash);
    // Flagged against the game's own bound with the default rules: no player can earn 10.
    EXPECT_EQ(cashOutFlags(cashOut("rich", 10), 37.5, rules), "above earnable cash");
}

TEST_P(StoreTest, SharedTradeIdStoresARepeatOnceAndANewCashOutAfterTheBalanceRose) {
    // Cash-out 30 of 37.5; the game's deduction sync may land before or after it.
    store->syncUser(sync("ann", 37.5), kDay1);
    // The balance falls by exactly the 30 that the next request asks for, as if the game had
    // deducted it first.
    store->syncUser(sync("ann", 7.5), kDay1 + 1);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 30), kDay1 + 1), Stored::New);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 30), kDay1 + 2), Stored::Repeat);
    // The last synced balance is only 7.5, yet the request is not flagged, because the drop from
    // 37.5 is recognised as this cash-out's own deduction.
    EXPECT_EQ(store->cashOuts(std::nullopt, "ann", 10).at(0).flags, "");

    // Same request, different account or amount: a distinct request, stored and
    // flagged, since the first took the cash.
    EXPECT_EQ(store->addCashOut(cashOut("ann", 30, "other@x.org"), kDay1 + 3), Stored::New);
    // After the first 30 only 7.5 of the 37.5 is left, so a second 30 cannot be covered.
    EXPECT_EQ(store->cashOuts(std::nullopt, "ann", 10).at(0).flags, "above synced cash");

    // The balance rises again: the next identical request is a new cash-out.
    store->syncUser(sync("ann", 17.5), kDay1 + 50);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 10), kDay1 + 51), Stored::New);
    // The rise from 17.5 to 37.5 makes a 30 that looks just like the first one count as new. With
    // no rise after it, the same request one second later is a repeat again.
    store->syncUser(sync("ann", 37.5), kDay1 + 60);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 30), kDay1 + 61), Stored::New);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 30), kDay1 + 62), Stored::Repeat);
    // A trade id of its own is the whole key.
    EXPECT_EQ(store->addCashOut(cashOut("ann", 10, "a", "T-1"), kDay1 + 63), Stored::New);
    EXPECT_EQ(store->addCashOut(cashOut("ann", 10, "a", "T-1"), kDay1 + 64), Stored::Repeat);
    // The same trade id from another player is new, so the id is matched together with the user.
    EXPECT_EQ(store->addCashOut(cashOut("bob", 10, "a", "T-1"), kDay1 + 64), Stored::New);
    // Of the nine requests above, six were new and three were repeats that added no row.
    EXPECT_EQ(store->cashOuts(std::nullopt, "", 20).size(), 6u);
}

TEST_P(StoreTest, DeductionSyncBeforeTheCashOutLeavesItUnflagged) {
    store->syncUser(sync("ann", 37.5), kDay1);
    // The deduction sync overtakes the cash-out request on its way.
    store->syncUser(sync("ann", 7.5), kDay1 + 1);
    // The stored balance is already 7.5 when this request for 30 arrives. For bob below it is
    // still 37.5, and both must end with the same result.
    store->addCashOut(cashOut("ann", 30), kDay1 + 1);
    // And with the request first, the same.
    store->syncUser(sync("bob", 37.5), kDay1);
    store->addCashOut(cashOut("bob", 30), kDay1 + 1);
    store->syncUser(sync("bob", 7.5), kDay1 + 1);
    for (const char* who : {"ann", "bob"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(store->cashOuts(std::nullopt, who, 10).at(0).flags, "");
        // What is left to cash out is the 7.5, whichever came first.
        store->addCashOut(cashOut(who, 10, "second"), kDay1 + 2);
        // Both have 37.5 - 30 = 7.5 left, so 10 is too much. Missing the deduction would leave
        // 37.5 and no flag. The different account keeps the request from being taken for a repeat
        // of the first.
        EXPECT_EQ(store->cashOuts(std::nullopt, who, 10).at(0).flags, "above synced cash");
    }
}

TEST_P(StoreTest, OnlyAPendingCashOutIsDecidedAndTheDecisionSaysWhoAndWhen) {
    // No sync comes first, so this request is from an unknown player and can still be decided.
    store->addCashOut(cashOut("ann", 10), kDay1);
    const auto id = store->cashOuts(std::nullopt, "", 1).at(0).id;
    EXPECT_TRUE(store->decideCashOut(id, CashOutStatus::Approved, "Mia", kDay1 + 60));
    // The second decision changes nothing and returns false, and the row read below still carries
    // Mia's name and time.
    EXPECT_FALSE(store->decideCashOut(id, CashOutStatus::Rejected, "Tom", kDay1 + 70));
    EXPECT_FALSE(store->decideCashOut(id + 100, CashOutStatus::Rejected, "Tom", kDay1 + 70));
    const auto row = store->cashOuts(CashOutStatus::Approved, "", 10).at(0);
    EXPECT_EQ(row.decidedBy, "Mia");
    EXPECT_EQ(row.decidedAt, kDay1 + 60);
    EXPECT_TRUE(store->cashOuts(CashOutStatus::Pending, "", 10).empty());
}

TEST_P(StoreTest, OrdersRepeatedWithinTheWindowAreStoredOnceAndTestPurchasesApart) {
    EXPECT_EQ(store->addOrder(order("ann", "VIP1", 4.9, 0), kDay1), Stored::New);
    // The same purchase in another state is a row of its own, while the same state one second
    // later is a repeat.
    EXPECT_EQ(store->addOrder(order("ann", "VIP1", 4.9, 1), kDay1 + 1), Stored::New);
    EXPECT_EQ(store->addOrder(order("ann", "VIP1", 4.9, 1), kDay1 + 2), Stored::Repeat);
    EXPECT_EQ(store->addOrder(order("bob", "VIP1", 4.9, 1), kDay1 + 2), Stored::New);
    // Buying the same pack again later is a second purchase.
    EXPECT_EQ(store->addOrder(order("ann", "VIP1", 4.9, 1), kDay1 + 60), Stored::New);
    // The payway value test moves an order to the other list, so it is missing from the claims
    // read below.
    EXPECT_EQ(store->addOrder(order("ann", "1000钻石", 9.9, 1, "test"), kDay1 + 61), Stored::New);

    const auto claims = store->orders(false, "ann", 10);
    // These are ann's orders at +0, +1 and +60. The repeat, bob's order and the test purchase are
    // left out.
    ASSERT_EQ(claims.size(), 3u);
    EXPECT_EQ(claims[0].receivedAt, kDay1 + 60);
    const auto tests = store->orders(true, "", 10);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].order.item, "1000钻石");
    EXPECT_DOUBLE_EQ(tests[0].order.money, 9.9);
}

TEST_P(StoreTest, FeedbackIsKeptByteForByteAndMarkedAnsweredOnce) {
    // Quotes, backslashes, a line break, markup and letters of two other scripts would show a
    // missing escape or a wrong encoding in either backend.
    const Report r{"ann", "tg: @ann", "Quotes \" and \\ & # 钻石 Ярослава\n<b>", "Title 'x'"};
    store->addReport(r, kDay1);
    store->addReport(Report{"bob", "c", "second", "t"}, kDay1 + 1);
    auto open = store->reports(true, "", 10);
    ASSERT_EQ(open.size(), 2u);
    // The newest report comes first, so ann's older one is at index 1.
    const auto& got = open[1];
    EXPECT_EQ(got.report.report, r.report);
    EXPECT_EQ(got.report.title, r.title);
    EXPECT_EQ(got.report.contactInfo, r.contactInfo);
    EXPECT_TRUE(store->markAnswered(got.id, "Mia", kDay1 + 5));
    // The second mark returns false, and the answer stays under Mia's name.
    EXPECT_FALSE(store->markAnswered(got.id, "Tom", kDay1 + 6));
    EXPECT_EQ(store->reports(true, "", 10).size(), 1u);
    EXPECT_EQ(store->reports(false, "ann", 10).at(0).answeredBy, "Mia");
}

TEST_P(StoreTest, CountsPerDay) {
    store->syncUser(sync("ann", 0), kDay1);
    // A second sync on the same day adds to the syncs but not to the new users, hence 2 and 1 for
    // the first day.
    store->syncUser(sync("ann", 0), kDay1 + 5);
    store->syncUser(sync("bob", 0), kDay2);
    store->addCashOut(cashOut("ann", 10), kDay2);
    store->addCashOut(cashOut("ann", 10), kDay2);  // a repeat counts nothing
    store->addReport(Report{"ann", "c", "r", "t"}, kDay2);
    store->addOrder(order("ann", "VIP1", 4.9, 0), kDay2);
    // The two states are stored as two orders, but the day counts a single claim.
    store->addOrder(order("ann", "VIP1", 4.9, 1), kDay2);
    store->addOrder(order("ann", "VIP2", 9.9, 1, "test"), kDay2);
    store->countRejected(kDay2);
    const auto days = store->days(10);
    // Days come newest first, so index 0 is kDay2, where only bob is new and only bob synced.
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].day, "2026-12-25");
    EXPECT_EQ(days[0].newUsers, 1);
    EXPECT_EQ(days[0].syncs, 1);
    EXPECT_EQ(days[0].cashOuts, 1);
    EXPECT_EQ(days[0].reports, 1);
    EXPECT_EQ(days[0].orderClaims, 1);
    EXPECT_EQ(days[0].testOrders, 1);
    EXPECT_EQ(days[0].rejected, 1);
    EXPECT_EQ(days[1].day, "2026-12-24");
    EXPECT_EQ(days[1].newUsers, 1);
    EXPECT_EQ(days[1].syncs, 2);
}

TEST_P(StoreTest, ReopeningKeepsEverythingAndANewerSchemaIsRefused) {
    store->syncUser(sync("ann", 2.5), kDay1);
    // The store is closed before it is opened again, so what is read next must come from the
    // database and not from memory.
    store.reset();
    store = db->open();
    ASSERT_TRUE(store->user("ann"));
    store.reset();
    // The version is changed on a plain connection past the store. It is closed again before the
    // open below, so only the version can be the reason for the refusal.
    if (GetParam() == Backend::Sqlite) {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db->address().c_str(), &raw), SQLITE_OK);
        sqlite3_exec(raw, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    } else {
        PGconn* c = PQconnectdb(db->address().c_str());
        PQclear(PQexec(c, "UPDATE schema_version SET version = 99"));
        PQfinish(c);
    }
    // Any exception other than StoreError escapes and fails the test, so the refusal must have the
    // right type as well as the right text.
    try {
        db->open();
        ADD_FAILURE() << "opened a database of a newer server";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer than this server"), std::string::npos) << e.what();
    }
}

TEST_P(StoreTest, ConcurrentWritersEachGetTheirOwnAnswer) {
    // Writes from many threads share commits; each must still learn whether
    // its own request was new.
    std::atomic<int> fresh{0}, repeats{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                // All threads use the same trade ids T-0 to T-39, but each has its own player, so
                // the 16 * 40 = 640 requests are distinct.
                const auto request = cashOut("p" + std::to_string(t), 10, "a", "T-" + std::to_string(i));
                // The two sends follow each other on one thread, so the first must be new and the
                // second a repeat, whatever the other threads write in between.
                for (int twice = 0; twice < 2; ++twice)
                    (store->addCashOut(request, kDay1) == Stored::New ? fresh : repeats)++;
                store->syncUser(sync("p" + std::to_string(t), i), kDay1 + i);
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(fresh.load(), 16 * 40);
    EXPECT_EQ(repeats.load(), 16 * 40);
    // The limit lies far above the 640 expected rows, so extra ones would show up in the count.
    EXPECT_EQ(store->cashOuts(std::nullopt, "", 10000).size(), 16u * 40u);
    for (int t = 0; t < 16; ++t) EXPECT_EQ(store->user("p" + std::to_string(t))->syncs, 40) << t;
}

TEST_P(StoreTest, ConcurrentSyncsOfOnePlayerAreEachCountedAndAnyNameSurvives) {
    // Syncs written together may hold one player many times and names with
    // the characters a batch's own encoding uses.
    const std::vector<std::string> names = {"A \"q\" \\ {x,y}", "NULL", "", "李雷, Яна", "a'b;--"};
    constexpr int kThreads = 12, kRounds = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds; ++i) {
                // All threads write to the same three players, with names that change from thread
                // to thread and round to round, so one commit may hold several syncs of one
                // player.
                store->syncUser(sync("shared-" + std::to_string(i % 3), i, names[(t + i) % names.size()]), kDay1 + i);
                UserSync own = sync("own-" + std::to_string(t), i, names[t % names.size()]);
                // The number carries both thread and round: thread 2 in round 39 sends 2039, so a
                // lost or reordered last sync is seen in the value.
                own.diamond = 1000 * t + i;
                // The last of a thread's own syncs falls on the next day.
                store->syncUser(own, i + 1 == kRounds ? kDay2 : kDay1 + i);
            }
        });
    }
    for (auto& th : threads) th.join();
    long shared = 0;
    for (int k = 0; k < 3; ++k) {
        const auto u = store->user("shared-" + std::to_string(k));
        ASSERT_TRUE(u);
        shared += u->syncs;
        // Which thread wrote last is not fixed, so the name only has to be one of the list, whole
        // and unchanged.
        EXPECT_NE(std::find(names.begin(), names.end(), u->sync.userName), names.end()) << u->sync.userName;
    }
    // The three players get 14, 13 and 13 of each thread's 40 rounds, which makes 168 + 156 + 156
    // = 480 syncs over 12 threads.
    EXPECT_EQ(shared, kThreads * kRounds);
    for (int t = 0; t < kThreads; ++t) {
        const auto u = store->user("own-" + std::to_string(t));
        ASSERT_TRUE(u);
        EXPECT_EQ(u->syncs, kRounds);
        EXPECT_EQ(u->sync.diamond, 1000 * t + kRounds - 1);  // each player's syncs in the order sent
        EXPECT_EQ(u->sync.userName, names[t % names.size()]);
        EXPECT_EQ(u->lastSeen, kDay2);
        EXPECT_EQ(u->firstSeen, kDay1);
    }
    const auto days = store->days(10);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].syncs, kThreads);  // the last own sync of each thread
    // The own players were first seen on kDay1, so their sync on the next day makes none of them
    // new.
    EXPECT_EQ(days[0].newUsers, 0);
    // Each of the 12 threads sends 40 shared and 40 own syncs, 960 in all, and 12 of them fall on
    // the next day, which leaves 948.
    EXPECT_EQ(days[1].syncs, kThreads * kRounds * 2 - kThreads);
    // Three shared players and one for each thread make 15, however many threads were the first to
    // write a shared one.
    EXPECT_EQ(days[1].newUsers, 3 + kThreads);
}

TEST(SqliteStoreTest, TheLogStaysBoundedUnderAStreamOfWrites) {
    // Checkpoints must keep up with a writer that never pauses, or the log
    // file grows with every write for as long as the server runs.
    FreshDatabase db(Backend::Sqlite);
    auto store = db.open();
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            // The ids do not overlap, as thread 1 starts at u2000 where thread 0 ended at u1999,
            // so each write adds a new row.
            for (int i = 0; i < 2000; ++i) store->syncUser(sync("u" + std::to_string(t * 2000 + i), 0.5), kDay1 + i);
        });
    }
    for (auto& th : threads) th.join();
    // Measured while the store is still open, because closing the last connection normally empties
    // and removes the log.
    const auto wal = std::filesystem::file_size(db.address() + "-wal");
    // The bound is 24 MiB, or 25165824 bytes.
    EXPECT_LT(wal, 24u << 20) << wal;
    // All 16 * 2000 rows must be there, so the log was not kept small by losing writes.
    EXPECT_EQ(store->findUsers("", 100000).size(), 32000u);
}

// Both backends are listed even when no PostgreSQL is set up. Its cases are then shown as skipped
// with a reason instead of missing from the results.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres), test::backendName);

}  // namespace
}  // namespace lollan::server
