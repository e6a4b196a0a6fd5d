// Console sessions signed with a shared key: any instance holding the key
// serves the operator, no other can, and nothing in the cookie can be changed.
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/Console.h"
#include "server/ServerTestSupport.h"
#include "server/SessionSigner.h"

namespace lollan::server {
namespace {

using test::InProcessServer;
using test::writeBytes;

// Follows a console session from the signed cookie up to whole servers. The SessionSigner tests
// issue and check cookies directly, passing the time in, so expiry needs no waiting. The fixture
// then runs several servers in this process on one store, each with its own Console and signer,
// and carries a cookie and a form token from one to another over HTTP. The signing key alone
// decides which server accepts them.
const std::string kKey = "0123456789abcdef0123456789abcdef-shared";
const std::string kToken = "correct horse battery staple 42";
constexpr long long kNow = 1798070400;

TEST(SessionSignerTest, OnlyAnUnchangedUnexpiredCookieOfTheSameKeyIsASession) {
    // The twin is a separate object with the same key, so a cookie it accepts cannot depend on
    // anything remembered by the signer that issued it.
    const SessionSigner signer(kKey), twin(kKey), other(kKey + "!");
    // Quotes, spaces, angle brackets and a non-ASCII letter in the name show that it survives the
    // cookie's encoding unchanged.
    const std::string cookie = signer.issue("Mia \"ops\" <é>", kNow + 60);
    const auto s = twin.check(cookie, kNow);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->who, "Mia \"ops\" <é>");
    EXPECT_EQ(s->expires, kNow + 60);
    // csrfOf below cuts exactly 64 characters out of the page and relies on this length.
    EXPECT_EQ(s->csrf.size(), 64u);
    EXPECT_EQ(s->csrf, signer.check(cookie, kNow)->csrf);
    // With only hex digits, v and dots, the cookie never holds a semicolon, so cutting the
    // Set-Cookie header at the first one gives the whole value.
    EXPECT_EQ(cookie.find_first_not_of("0123456789abcdefv."), std::string::npos) << cookie;

    // Two sessions of one name have their own form tokens.
    EXPECT_NE(signer.check(signer.issue("Mia", kNow + 60), kNow)->csrf, s->csrf);

    // Splits the good cookie at its dots, replaces one field and joins it again, leaving the old
    // signature over new content unless field 4 itself is replaced. The first field must not be
    // empty, or the join would drop the dot after it.
    auto changed = [&](std::size_t part, const std::string& to) {
        std::vector<std::string> parts;
        std::stringstream in(cookie);
        for (std::string p; std::getline(in, p, '.');) parts.push_back(p);
        parts.at(part) = to;
        std::string out;
        for (const auto& p : parts) out += (out.empty() ? "" : ".") + p;
        return out;
    };
    // Each row differs from a good check in one respect. The first shows that a session ends at
    // its expiry second: a cookie issued until kNow + 60 is already refused at kNow + 60. The last
    // splits into five empty fields, so the right number of fields is not enough.
    const struct {
        std::string cookie;
        long long now;
        const SessionSigner* by;
        const char* why;
    } refused[] = {
        {cookie, kNow + 60, &signer, "expired"},
        {cookie, kNow, &other, "another key"},
        {changed(1, std::to_string(kNow + 999999)), kNow, &signer, "longer life"},
        {changed(3, "546f6d"), kNow, &signer, "another name"},
        {changed(4, std::string(64, '0')), kNow, &signer, "made-up signature"},
        {changed(0, "v2"), kNow, &signer, "unknown version"},
        {cookie.substr(0, cookie.size() - 1), kNow, &signer, "cut short"},
        {"", kNow, &signer, "empty"},
        {std::string(64, 'a'), kNow, &signer, "a former random id"},
        {"....", kNow, &signer, "dots"},
    };
    for (const auto& r : refused) EXPECT_FALSE(r.by->check(r.cookie, r.now)) << r.why;
}

TEST(SessionSignerTest, TheKeyFileMustBeThereAndLongEnough) {
    lollan::testing::TempDir dir("session-key");
    // The file ends in a newline that kKey lacks, yet the signer made from kKey accepts the loaded
    // one's cookie below, so the line end is not part of the key.
    writeBytes(dir / "key", kKey + "\n");
    writeBytes(dir / "short", "abc\n");
    const auto signer = loadSessionSigner((dir / "key").string());
    EXPECT_TRUE(SessionSigner(kKey).check(signer->issue("Mia", kNow + 1), kNow));
    EXPECT_THROW(loadSessionSigner((dir / "short").string()), std::runtime_error);
    EXPECT_THROW(loadSessionSigner((dir / "missing").string()), std::runtime_error);
    // Without a file each server signs with a key of its own.
    const auto a = loadSessionSigner(std::nullopt), b = loadSessionSigner(std::nullopt);
    EXPECT_FALSE(b->check(a->issue("Mia", kNow + 1), kNow));
}

// Two servers on one database, as behind a balancer.
class TwoInstanceConsoleTest : public ::testing::Test {
protected:
    // The order of construction matters: the console is attached before the server starts serving,
    // and the client needs the port, which is known only once start() has bound it.
    struct Instance {
        Instance(Store& store, const std::string& key) : server(store) {
            console = std::make_unique<Console>(server.server(), std::make_unique<ConsoleToken>(kToken),
                                                std::make_unique<SessionSigner>(key));
            server.start();
            client = std::make_unique<httplib::Client>("127.0.0.1", server.port());
        }
        InProcessServer server;
        std::unique_ptr<Console> console;
        std::unique_ptr<httplib::Client> client;
    };
    // Takes the token of the first form in the page, or returns an empty string when there is
    // none.
    static std::string csrfOf(const std::string& html) {
        const std::string mark = "name=\"csrf\" value=\"";
        const auto at = html.find(mark);
        return at == std::string::npos ? "" : html.substr(at + mark.size(), 64);
    }

    // Declared before the store, so the store is closed before the folder object goes.
    lollan::testing::TempDir dir{"two-consoles"};
    std::unique_ptr<Store> store = openStore((dir / "s.db").string());
};

TEST_F(TwoInstanceConsoleTest, ASessionAndItsFormsCarryOverToAnInstanceWithTheSameKey) {
    store->addCashOut(CashOutRequest{"ann", 10, "pay@x.org", SHARED_TRADE_ID, "d"}, kNow);
    const auto id = std::to_string(store->cashOuts(std::nullopt, "", 1).at(0).id);
    // All three use the same store, so the stranger differs from the others in its key alone.
    Instance a(*store, kKey), b(*store, kKey), stranger(*store, kKey + "-other");

    auto login = a.client->Post("/console/login", httplib::Params{{"who", "Mia"}, {"token", kToken}});
    ASSERT_TRUE(login);
    // The client does not follow redirects by default, so the 303 itself is visible here.
    ASSERT_EQ(login->status, 303);
    const std::string setCookie = login->get_header_value("Set-Cookie");
    const std::string cookie = setCookie.substr(0, setCookie.find(';'));
    const httplib::Headers headers{{"Cookie", cookie}};

    auto page = b.client->Get("/console/cashouts", headers);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("signed in as Mia"), std::string::npos);
    const std::string csrf = csrfOf(page->body);
    EXPECT_EQ(csrf, csrfOf(a.client->Get("/console/cashouts", headers)->body));

    // A server with another key knows no such session.
    EXPECT_EQ(stranger.client->Get("/console/cashouts", headers)->status, 303);
    EXPECT_EQ(stranger.client
                  ->Post("/console/cashouts/decide", headers,
                         httplib::Params{{"id", id}, {"decision", "approve"}, {"csrf", csrf}})
                  ->status,
              303);
    // An accepted decision also answers 303, so the status alone cannot tell the two apart. The
    // row that is still pending proves that the stranger changed nothing.
    EXPECT_EQ(store->cashOuts(CashOutStatus::Pending, "", 5).size(), 1u);

    // The form of one instance posted to the other.
    auto decided = b.client->Post("/console/cashouts/decide", headers,
                                  httplib::Params{{"id", id}, {"decision", "approve"}, {"csrf", csrf}});
    ASSERT_TRUE(decided);
    EXPECT_EQ(decided->status, 303);
    const auto row = store->cashOuts(std::nullopt, "", 1).at(0);
    EXPECT_EQ(row.status, CashOutStatus::Approved);
    // The name reached this instance only through the cookie, as the login was made on the other
    // one.
    EXPECT_EQ(row.decidedBy, "Mia");

    // Signed out on one: that one refuses the cookie at once.
    EXPECT_EQ(b.client->Post("/console/logout", headers, httplib::Params{{"csrf", csrf}})->status, 303);
    EXPECT_EQ(b.client->Get("/console/players", headers)->status, 303);
}

}  // namespace
}  // namespace lollan::server
