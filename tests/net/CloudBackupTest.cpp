// Backups to the game server: sent after what a player earns, at most once a minute of
// the session's clock with the newest state, never without a server, and never with
// the phrase itself; and restores asking for a key's backup.
#include "net/CloudBackup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/NetTestSupport.h"
#include "net/NetworkManager.h"
#include "net/UrlText.h"
#include "platform/core/Random.h"
#include "platform/core/storage/Preferences.h"
#include "platform/core/time/Clock.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "state/InitGame.h"
#include "state/PlayerBackup.h"
#include "state/Session.h"
#include "support/TempDir.h"

namespace lollan {
namespace {

using nlohmann::json;
using test::LoopbackServer;

// Runs backups and restores through a real HTTP client against a loopback server, and reads the
// results from the requests that server recorded. A save that earns something makes a backup due,
// cloud.update() sends it when the minute allows, and network.update() has to keep running for the
// request to finish. Tests choose to have a server by setting session.dataURL, which is empty at
// first. Time is the fake clock's, so the minute passes only when a test advances it.
class CloudBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.http().Get("/GameUser/saveBackup",
                          [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        server.http().Get("/GameUser/loadBackup", [this](const httplib::Request& req, httplib::Response& res) {
            // The restore request carries its key inside a JSON parameter. Any key but the known
            // one gets a 404, which the fetch test relies on for its second answer.
            const auto key = json::parse(req.get_param_value("restore"))["key"].get<std::string>();
            if (key != knownKey) {
                res.status = 404;
                return;
            }
            res.set_content(R"({"userId":"dev-9","seq":4,"data":"QUJD","savedAt":1798070400})", "application/json");
        });
        server.start();
        session.attach(prefs, clock);
        session.attachRandom(&random);
        // Needs the preferences, clock and random source attached above, and runs before the user
        // ID is set on the record.
        InitGame(&session).boot();
        session.baseInfo->userID = "dev-1";
        session.baseInfo = session.baseInfo;
    }
    void TearDown() override { session.detach(); }

    // An earned change: diamonds, stored as a game save does it.
    void earn(int diamonds) {
        // Changes a copy, so the session still holds the old record when saveRecord() receives the
        // new one.
        BaseInfo record = session.baseInfo;
        record.diamond += diamonds;
        session.saveRecord(record);
    }
    // The backups the server got, each its decoded JSON.
    std::vector<json> received() {
        std::vector<json> out;
        for (const auto& r : server.requests().values())
            if (r.path == "/GameUser/saveBackup") out.push_back(json::parse(r.params.find("backup")->second));
        return out;
    }
    bool waitForBackups(std::size_t n) {
        // The count covers all requests since the server started, so a second backup is awaited
        // with 2. Both updates run between checks, since nothing else in the test drives the
        // sending.
        return server.requests().waitStepping(n, [&] {
            network.update();
            cloud.update();
        });
    }
    int diamondsIn(const json& sent) {
        const auto compact = base64Decode(sent["data"].get<std::string>());
        EXPECT_TRUE(compact);
        // Undoes the packing in order: base64 first, then the backup text. Anything unreadable
        // ends as -1, which matches no expected amount, and the failed checks on the way do not
        // stop the test.
        const BackupReading read = readBackup(compact.value_or(""), keeper.fresh());
        EXPECT_EQ(read.error, "");
        return read.records ? read.records->player.diamond : -1;
    }

    // Members are built from top to bottom and destroyed in reverse, and many take a reference to
    // an earlier one: preferences the clock, the keeper the session and words, the cloud all three
    // of session, keeper and network. Keep each below what it uses.
    LoopbackServer server;
    lollan::testing::TempDir dir{"cloud-backup"};
    FakeClock clock{LocalDateTime{2026, 12, 24, 9, 0, 0}};
    Preferences prefs{dir.path(), clock, sharedLog()};
    Random random{20270102};
    GameServices services;
    Session session{services};
    std::optional<PhraseWords> words = PhraseWords::load(LOLLAN_ASSET_DIR);
    PlayerBackup keeper{session, *words};
    std::shared_ptr<HttpClient> client = std::make_shared<CurlHttpClient>();
    NetworkManager network{client};
    CloudBackup cloud{session, keeper, network};
    std::string knownKey = std::string(64, 'a');
};

TEST_F(CloudBackupTest, NothingIsSentWithoutAServer) {
    earn(10);
    cloud.update();
    // An earned save without a server is not kept waiting for one to appear.
    EXPECT_FALSE(cloud.backupWaiting());
    EXPECT_EQ(network.sentCount(), 0u);
    EXPECT_FALSE(cloud.configured());
}

TEST_F(CloudBackupTest, AnEarnedSaveSendsAtOnceThenAtMostOnceAMinuteWithTheNewestState) {
    session.dataURL = server.base();
    earn(10);
    ASSERT_TRUE(waitForBackups(1));
    auto sent = received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["userId"], "dev-1");
    EXPECT_EQ(sent[0]["key"], backupKey(keeper.phrase()));
    EXPECT_EQ(sent[0]["seq"], 1);
    // The booted record starts with 360 diamonds, and 10 were earned.
    EXPECT_EQ(diamondsIn(sent[0]), 370);
    // Exactly the four fields user, key, seq and data, so nothing more can slip into the message
    // unnoticed.
    EXPECT_EQ(sent[0].size(), 4u);

    // Two more within the minute wait; the one that goes carries the last.
    earn(5);
    earn(7);
    EXPECT_TRUE(cloud.backupWaiting());
    // At 59 seconds the backup is still held; one more makes the full minute and lets it go.
    clock.advance(59);
    cloud.update();
    network.update();
    EXPECT_EQ(cloud.sent(), 1);
    clock.advance(1);
    ASSERT_TRUE(waitForBackups(2));
    sent = received();
    ASSERT_EQ(sent.size(), 2u);
    // The number counts backups sent, not saves: two saves went out as one backup, with 370 + 5 +
    // 7 = 382 diamonds.
    EXPECT_EQ(sent[1]["seq"], 2);
    EXPECT_EQ(diamondsIn(sent[1]), 382);
    EXPECT_FALSE(cloud.backupWaiting());
    EXPECT_EQ(prefs.get("BackupSeq"), "2");

    // The phrase itself never travels.
    const std::string phrase = keeper.phrase();
    for (const auto& address : network.sentAddresses()) {
        EXPECT_EQ(address.find(phrase), std::string::npos);
        // In an address the phrase could appear percent-encoded, and the search for the plain text
        // would miss that form.
        EXPECT_EQ(address.find(percentEncode(phrase)), std::string::npos);
    }
}

TEST_F(CloudBackupTest, ASaveThatEarnsNothingSendsNothing) {
    session.dataURL = server.base();
    BaseInfo record = session.baseInfo;
    // A switch and a greeting mark change the record but earn the player nothing.
    record.MusicOpen = !record.MusicOpen;
    record.themeGreeted[1] = true;
    session.saveRecord(record);
    cloud.update();
    EXPECT_FALSE(cloud.backupWaiting());
    EXPECT_EQ(cloud.sent(), 0);
}

TEST_F(CloudBackupTest, TheSamePhraseStaysAcrossRuns) {
    const std::string phrase = keeper.phrase();
    ASSERT_TRUE(readPhrase(phrase, *words).phrase);
    EXPECT_EQ(keeper.phrase(), phrase);
    // The second Preferences reads the same folder, so the phrase has to be on disk first.
    ASSERT_TRUE(prefs.flush());
    Preferences again(dir.path(), clock, sharedLog());
    EXPECT_EQ(again.get("RestorePhrase"), phrase);
}

TEST_F(CloudBackupTest, AFetchAnswersTheBackupOrWhyNot) {
    session.dataURL = server.base();
    struct Got {
        std::optional<std::string> answer;
        std::string why;
    };
    std::vector<Got> got;
    cloud.fetch(knownKey, [&](const std::optional<std::string>& a, const std::string& why) {
        got.push_back({a, why});
    });
    cloud.fetch(std::string(64, 'b'), [&](const std::optional<std::string>& a, const std::string& why) {
        got.push_back({a, why});
    });
    // Answers come on the main thread, in update().
    EXPECT_TRUE(got.empty());
    // Waits at most 500 times 10 ms, about five seconds, and drives only cloud.update(), which
    // delivers the answers.
    for (int i = 0; i < 500 && got.size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        cloud.update();
    }
    ASSERT_EQ(got.size(), 2u);
    // The two answers may arrive in either order, so each is judged by its content, and the check
    // after the loop makes sure that exactly one of them found a backup.
    for (const auto& g : got) {
        if (g.answer) EXPECT_NE(g.answer->find("\"dev-9\""), std::string::npos);
        else EXPECT_NE(g.why.find("no backup was found"), std::string::npos) << g.why;
    }
    EXPECT_NE(got[0].answer.has_value(), got[1].answer.has_value());

    session.dataURL.clear();
    std::string why;
    cloud.fetch(knownKey, [&](const std::optional<std::string>&, const std::string& w) { why = w; });
    // Without a server the callback runs inside fetch() itself, so the reason is there with no
    // update() in between.
    EXPECT_NE(why.find("no game server"), std::string::npos);
}

}  // namespace
}  // namespace lollan
