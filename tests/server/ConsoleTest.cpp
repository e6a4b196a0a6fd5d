// The operator console over HTTP: who gets in, what a form needs, how player
// texts are shown.
#include <gtest/gtest.h>
#include <httplib.h>

#include "net/UrlText.h"
#include "server/Console.h"
#include "server/ServerTestSupport.h"

namespace lollan::server {
namespace {

using test::InProcessServer;
using test::ServerProcess;

// Runs the console on an in-process server and speaks to it with a plain HTTP client, so cookies
// and form tokens are passed by hand. A test signs in, reads the csrf value out of a page's HTML
// and sends both back with a form, while the store shared with the server is used to seed rows and
// to check what a form changed. The last test loads tokens from files and the environment and
// starts the real binary. It also searches the server's output for the first words of this token,
// so the two texts must change together.
const std::string kToken = "correct horse battery staple 42";

// Members are built in the order they are declared and destroyed in reverse: the directory must
// exist before the database file in it, and the store before the server built from it.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console is attached before the server starts, and the client comes last because it
        // needs the port of the running server.
        console = std::make_unique<Console>(server.server(), std::make_unique<ConsoleToken>(kToken));
        server.start();
        client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
    }

    // Signs in and returns the session cookie ("name=value").
    std::string signIn(const std::string& who = "Mia") {
        auto res = client->Post("/console/login", httplib::Params{{"who", who}, {"token", kToken}});
        if (!res || res->status != 303) return {};
        const std::string cookie = res->get_header_value("Set-Cookie");
        return cookie.substr(0, cookie.find(';'));
    }
    // Takes the 64 characters after the first csrf field in the page, or an empty string if the
    // page has none. The page asked for must therefore hold a form, which is why the cash-out is
    // stored before its list is read.
    std::string csrfOf(const std::string& html) {
        const std::string mark = "name=\"csrf\" value=\"";
        const auto at = html.find(mark);
        return at == std::string::npos ? "" : html.substr(at + mark.size(), 64);
    }
    httplib::Result get(const std::string& path, const std::string& cookie) {
        return client->Get(path.c_str(), httplib::Headers{{"Cookie", cookie}});
    }
    httplib::Result post(const std::string& path, const std::string& cookie, const httplib::Params& form) {
        return client->Post(path.c_str(), httplib::Headers{{"Cookie", cookie}}, form);
    }

    lollan::testing::TempDir dir{"console"};
    std::unique_ptr<Store> store = openStore((dir / "s.db").string());
    InProcessServer server{*store};
    std::unique_ptr<Console> console;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(ConsoleTest, OnlyTheTokenSignsInAndTheSessionCookieStaysOffScripts) {
    // Without a cookie each page redirects to the sign-in page; 303 makes the browser fetch it
    // with GET.
    for (const char* path : {"/console/players", "/console/cashouts", "/console/feedback", "/console/orders",
                             "/console/days", "/console/player?id=x"}) {
        auto res = client->Get(path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 303) << path;
        EXPECT_EQ(res->get_header_value("Location"), "/console/") << path;
    }
    // The right token with one more character checks that the whole text is compared and not just
    // its start. The name is refused when empty, and also when it holds a line break: sign-ins are
    // written to the server's output with the name, so a break could add a line that looks like
    // the server's own.
    for (const auto& form :
         {httplib::Params{{"who", "Eve"}, {"token", "wrong"}}, httplib::Params{{"who", "Eve"}, {"token", kToken + "x"}},
          httplib::Params{{"who", ""}, {"token", kToken}},
          httplib::Params{{"who", "Mia\nlollan-server: forged line"}, {"token", kToken}}}) {
        auto res = client->Post("/console/login", form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403);
        EXPECT_FALSE(res->has_header("Set-Cookie"));
    }
    auto res = client->Post("/console/login", httplib::Params{{"who", "Mia"}, {"token", kToken}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    const std::string cookie = res->get_header_value("Set-Cookie");
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
    auto page = get("/console/players", cookie.substr(0, cookie.find(';')));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("signed in as Mia"), std::string::npos);
    EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
    // A body past the limit is refused before anything reads it.
    auto huge = client->Post("/console/login", std::string(20000, 'a'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    // A made-up session is no session.
    auto forged = get("/console/players", std::string(Console::COOKIE) + "=" + std::string(64, 'a'));
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 303);
}

TEST_F(ConsoleTest, FormsNeedTheSessionsCsrfTokenAndRecordWhoDecided) {
    // 1798070400 is 2026-12-24 00:00 UTC.
    store->addCashOut(CashOutRequest{"ann", 10, "pay@x.org", SHARED_TRADE_ID, "d"}, 1798070400);
    store->addReport(Report{"ann", "c", "r", "t"}, 1798070400);
    const auto id = std::to_string(store->cashOuts(std::nullopt, "", 1).at(0).id);
    const std::string cookie = signIn("Mia");
    ASSERT_FALSE(cookie.empty());
    const std::string csrf = csrfOf(get("/console/cashouts", cookie)->body);
    ASSERT_EQ(csrf.size(), 64u);

    // Another session's token, or none, changes nothing.
    const std::string otherCsrf = csrfOf(get("/console/cashouts", signIn("Tom"))->body);
    for (const auto& form : {httplib::Params{{"id", id}, {"decision", "approve"}},
                             httplib::Params{{"id", id}, {"decision", "approve"}, {"csrf", otherCsrf}}}) {
        auto res = post("/console/cashouts/decide", cookie, form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403);
    }
    // The row must still be pending, since a 403 alone would not show that the decision was left
    // undone.
    EXPECT_EQ(store->cashOuts(CashOutStatus::Pending, "", 5).size(), 1u);
    auto res = post("/console/cashouts/decide", cookie, {{"id", id}, {"decision", "reject"}, {"csrf", csrf}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 303);
    const auto row = store->cashOuts(std::nullopt, "", 1).at(0);
    EXPECT_EQ(row.status, CashOutStatus::Rejected);
    // The name comes from the session, not from the form, which sends only the id, the decision
    // and the csrf value.
    EXPECT_EQ(row.decidedBy, "Mia");

    const auto reportId = std::to_string(store->reports(true, "", 1).at(0).id);
    EXPECT_EQ(post("/console/feedback/answer", cookie, {{"id", reportId}})->status, 403);
    EXPECT_EQ(post("/console/feedback/answer", cookie, {{"id", reportId}, {"csrf", csrf}})->status, 303);
    EXPECT_EQ(store->reports(false, "", 1).at(0).answeredBy, "Mia");

    // Signing out ends the session for good.
    EXPECT_EQ(post("/console/logout", cookie, {{"csrf", csrf}})->status, 303);
    // Sends the old cookie again. The redirect shows that the session is gone on the server, and
    // not merely that the browser was told to drop its cookie.
    EXPECT_EQ(get("/console/players", cookie)->status, 303);
}

TEST_F(ConsoleTest, PlayerTextsAreShownAsText) {
    // Holds a tag, double quotes and a single quote, so it could break out of an element's text or
    // of an attribute with either kind of quote. The ampersand is covered by the user id.
    const std::string evil = R"(<script>alert("x")</script>' onmouseover="x)";
    UserSync u;
    u.userId = "id<&>";
    u.userName = evil;
    // The same text goes into the fields a player can fill in a sync, a report, a cash-out and an
    // order, so each page below has at least one of them to show.
    store->syncUser(u, 1798070400);
    store->addReport(Report{"id<&>", evil, evil, evil}, 1798070400);
    store->addCashOut(CashOutRequest{"id<&>", 10, evil, SHARED_TRADE_ID, "d"}, 1798070400);
    store->addOrder(Order{"id<&>", evil, 1, evil, "", 1}, 1798070400);
    const std::string cookie = signIn();
    for (const std::string& path :
         {"/console/players?q=" + lollan::percentEncode("<script>"),
          "/console/player?id=" + lollan::percentEncode("id<&>"), std::string("/console/feedback"),
          std::string("/console/cashouts"), std::string("/console/orders")}) {
        SCOPED_TRACE(path);
        auto res = get(path, cookie);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        // No script tag may occur at all, so a console page that used one of its own would fail
        // here too.
        EXPECT_EQ(res->body.find("<script"), std::string::npos);
        // The raw id may not occur either, and this covers links and form fields as well as
        // visible text.
        EXPECT_EQ(res->body.find("id<&>"), std::string::npos);
        EXPECT_NE(res->body.find("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;&#39; onmouseover=&quot;x"),
                  std::string::npos);
    }
}

TEST_F(ConsoleTest, TheDailyPageListsADaysResultsAndTheFlaggedOnes) {
    const Seconds noon = 1798113600;  // 2026-12-24 12:00 UTC
    store->addDailyResult(DailyResult{"ann", "2026-12-24", 95, 12, 2, 0}, noon);
    // Three seconds for 12 words is under a second a word, so this result is flagged too_fast. The
    // user id is markup, to check the escaping on this page as well.
    store->addDailyResult(DailyResult{"<bot>", "2026-12-24", 3, 12, 0, 0}, noon);
    store->addDailyResult(DailyResult{"cyd", "2026-12-23", 120, 10, 1, 1}, noon);
    const std::string cookie = signIn();
    auto day = get("/console/daily?date=2026-12-24", cookie);
    ASSERT_TRUE(day);
    ASSERT_EQ(day->status, 200);
    EXPECT_NE(day->body.find("95 s"), std::string::npos);
    // A day's page lists flagged results beside the others, with the flag named.
    EXPECT_NE(day->body.find("too_fast"), std::string::npos);
    EXPECT_EQ(day->body.find("120 s"), std::string::npos) << "another date's result";
    EXPECT_EQ(day->body.find("<bot>"), std::string::npos);
    // No date is given here. The flagged list holds the fast result and leaves out ann's plausible
    // 95 seconds.
    auto flagged = get("/console/daily?kind=flagged", cookie);
    ASSERT_TRUE(flagged);
    EXPECT_NE(flagged->body.find("&lt;bot&gt;"), std::string::npos);
    EXPECT_EQ(flagged->body.find("95 s"), std::string::npos);
    EXPECT_EQ(get("/console/daily", "")->status, 303) << "signed in only";
}

TEST_F(ConsoleTest, APlayersBackupShowsOnlyWhenItCameAndItsSize) {
    UserSync u;
    u.userId = "dev-a";
    u.userName = "Ann";
    store->syncUser(u, 1798070400);
    // Bob is a copy of ann's row with another id and no backup, which gives the page its "none"
    // case.
    UserSync bob = u;
    bob.userId = "dev-b";
    store->syncUser(bob, 1798070400);
    const std::string key(64, 'c');
    const std::string data = "U0VDUkVUUFJPR1JFU1M=";
    // The backup comes 3600 seconds after the sync at midnight, so the 01:00 expected below can
    // only be the backup's time.
    ASSERT_EQ(store->saveBackup(BackupSave{"dev-a", key, 3, data}, 1798074000), BackupSaved::Saved);
    const std::string cookie = signIn();
    for (const std::string path : {"/console/players", "/console/player?id=dev-a"}) {
        SCOPED_TRACE(path);
        auto res = get(path, cookie);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        EXPECT_NE(res->body.find("2026-12-24 01:00"), std::string::npos) << res->body;
        // The size is the length of the stored text, 20 characters. The key and the data
        // themselves must not reach the page.
        EXPECT_NE(res->body.find("(20 bytes)"), std::string::npos);
        EXPECT_EQ(res->body.find(key), std::string::npos);
        EXPECT_EQ(res->body.find(data), std::string::npos);
    }
    auto none = get("/console/player?id=dev-b", cookie);
    ASSERT_TRUE(none);
    EXPECT_NE(none->body.find("last backup <span class=\"muted\">none</span>"), std::string::npos);
}

TEST(ConsoleTokenTest, ComesFromTheFileOrTheEnvironmentAndMustBeLongEnough) {
    lollan::testing::TempDir dir("token");
    // The file ends in a line break, as an editor would leave it. Loading strips it, so the bare
    // token matches and the token with a line break does not.
    dir.write("good", kToken + "\n");
    dir.write("short", "abc\n");
    auto token = loadConsoleToken((dir / "good").string());
    ASSERT_TRUE(token);
    EXPECT_TRUE(token->matches(kToken));
    EXPECT_FALSE(token->matches(kToken + "\n"));
    EXPECT_FALSE(token->matches(""));
    EXPECT_THROW(loadConsoleToken((dir / "short").string()), std::runtime_error);
    EXPECT_THROW(loadConsoleToken((dir / "missing").string()), std::runtime_error);

    // The binary refuses to start on a bad token file, and never prints a good one.
    ServerProcess refused({"--db", (dir / "a.db").string(), "--console-token-file", (dir / "short").string()},
                          dir.path());
    EXPECT_FALSE(refused.up());
    EXPECT_NE(refused.output().find("at least 16 characters"), std::string::npos) << refused.output();
    // With no token file named, the token is taken from the environment variable.
    ServerProcess fromEnv({"--db", (dir / "b.db").string(), "--create"}, dir.path(),
                          {"LOLLAN_CONSOLE_TOKEN=" + kToken});
    ASSERT_TRUE(fromEnv.up()) << fromEnv.output();
    httplib::Client client("127.0.0.1", fromEnv.port());
    auto wrong = client.Post("/console/login", httplib::Params{{"who", "Eve"}, {"token", kToken + "!"}});
    auto right = client.Post("/console/login", httplib::Params{{"who", "Mia"}, {"token", kToken}});
    // Both results are checked before use, because a request that got no reply yields an empty
    // result that must not be dereferenced.
    ASSERT_TRUE(wrong && right);
    EXPECT_EQ(wrong->status, 403);
    EXPECT_EQ(right->status, 303);
    // The process is ended first, so the output searched below includes whatever it wrote while
    // stopping.
    fromEnv.kill(SIGTERM);
    EXPECT_NE(fromEnv.output().find("console sign-in by Mia"), std::string::npos);
    // Both the wrong and the right token sent above begin with these words, so one search covers a
    // leak of either.
    EXPECT_EQ(fromEnv.output().find("correct horse"), std::string::npos) << fromEnv.output();
}

}  // namespace
}  // namespace lollan::server
