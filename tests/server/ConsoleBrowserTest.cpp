// The console in a real headless Chromium, driven through chromedriver: an
// operator signs in, finds the player the game created, approves their
// cash-out, and sees a player name holding a script tag as plain text.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

#include "app/GameProcess.h"
#include "net/GameServerApi.h"
#include "net/NetTestSupport.h"
#include "platform/desktop/http/CurlHttpClient.h"
#include "server/ServerTestSupport.h"
#include "server/WebBrowser.h"
#include "state/Session.h"

namespace lollan::server {
namespace {

using json = nlohmann::json;
using test::Browser;
using test::ServerProcess;

// Starts a server process on a fresh database, fills it through the game's own request code, then
// works the console pages in a browser. The steps depend on each other: the players must be stored
// before the search, and the cash-out must exist before it can be approved. The result is checked
// twice, on the page and in the store opened directly. The token goes both into the token file and
// into the sign-in form.
const std::string kToken = "operator-token-for-the-browser-test";

TEST(ConsoleBrowserTest, OperatorFindsThePlayerApprovesTheCashOutAndSeesScriptsAsText) {
    if (!Browser::installed())
        GTEST_SKIP() << "chromium and chromedriver are not installed (scripts/setup installs them)";
    lollan::testing::TempDir dir("console-browser");
    dir.write("token", kToken + "\n");
    const std::string dbPath = (dir / "server.db").string();
    ServerProcess server(
        {"--db", dbPath, "--create", "--console-token-file", (dir / "token").string(), "--rate-limit", "0"},
        dir.path());
    ASSERT_TRUE(server.up()) << server.output();

    // The game's own request code makes the players.
    {
        GameServices services;
        Session session{services};
        session.dataURL = server.base();
        auto client = std::make_shared<CurlHttpClient>();
        NetworkManager network(client);
        GameServerApi api(network, session);
        lollan::test::Collector<std::optional<std::string>> answers;
        // The answers arrive later, so the callback only counts them into the collector, and
        // waitFor is what holds the test until the server has replied.
        auto collect = [&](const std::optional<std::string>& t) { answers.push(t); };
        // The names are hard to carry or show: quotes, Chinese and Cyrillic letters, a script tag,
        // and & and #, which would cut a URL query short if sent unescaped.
        const struct {
            const char* id;
            const char* name;
            double cash;
        } players[] = {
            {"a1f4-ann", "Ann \"the\" Great", 37.5},
            {"b7c2-lei", "李雷", 4.5},
            {"c9d0-yar", "Ярослава", 1},
            {"d3e8-evil", "<script>document.title='owned'</script>", 0},
            {"e5f1-tom", "Tom & Jerry #1", 2.5},
        };
        for (const auto& p : players) {
            BaseInfo info(LocalDateTime{2026, 12, 24, 9, 0, 0});
            info.userID = p.id;
            info.userName = p.name;
            info.hp = 15;
            info.diamond = 360;
            info.coin = p.cash;
            info.sign_Prop = 10;
            info.addTime_Prop = 10;
            ASSERT_TRUE(api.sendReport("Hello", "me@example.org", std::string("From ") + p.name, info, collect));
            // This call takes no callback, so the wait below counts the reports alone, one for
            // each player.
            api.sendUserSync(info);
        }
        ASSERT_TRUE(answers.waitFor(std::size(players)));
        BaseInfo ann(LocalDateTime{2026, 12, 24, 9, 0, 0});
        ann.userID = "a1f4-ann";
        ASSERT_TRUE(api.sendCashOut(30, "ann.pays@example.org", ann, collect));
        ASSERT_TRUE(api.sendOrder(ann, vipOrderItem(2), 9.9, "vip2", "", 1, collect));
        // The collector's count runs on from the first wait: five reports, one cash-out and one
        // order make seven.
        ASSERT_TRUE(answers.waitFor(std::size(players) + 2));
    }

    Browser browser(dir.path());
    ASSERT_TRUE(browser.ready()) << test::ServerProcess::readText(dir / "chromedriver.log");
    browser.go(server.base() + "/console/");
    browser.type("#who", "Mia");
    browser.type("#token", kToken);
    browser.click("#signin");
    // A click starts a page load, so each one that leads elsewhere is followed by a wait for the
    // new URL; reading at once could still see the old page.
    ASSERT_TRUE(browser.waitForUrl("/console/players")) << browser.url();

    browser.type("#q", "Great");
    browser.click("#search");
    ASSERT_TRUE(browser.waitForUrl("q=Great")) << browser.url();
    EXPECT_NE(browser.text("table").find("Ann \"the\" Great"), std::string::npos);
    browser.click("a[href='/console/player?id=a1f4-ann']");
    ASSERT_TRUE(browser.waitForUrl("/console/player?id=")) << browser.url();
    // The database is new and holds one cash-out, so its id is 1 in both the button's and the
    // row's selector.
    browser.click("#approve-1");
    ASSERT_TRUE(browser.waitForUrl("/console/cashouts")) << browser.url();
    EXPECT_NE(browser.text("#cashout-1").find("approved by Mia"), std::string::npos) << browser.text("#cashout-1");

    // Opens the same database a second time while the server still runs, so the decision is seen
    // as stored and not just as shown.
    const auto stored = openStore(dbPath)->cashOuts(std::nullopt, "a1f4-ann", 5);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].status, CashOutStatus::Approved);
    EXPECT_EQ(stored[0].decidedBy, "Mia");

    browser.go(server.base() + "/console/players?q=%3Cscript%3E");
    // The browser's text is what a reader sees. Literal angle brackets there mean the name was
    // escaped; had it been taken as markup, the cell's text would lack the tags and the script
    // count below would not be 0.
    EXPECT_EQ(browser.text("td.name"), "<script>document.title='owned'</script>");
    EXPECT_EQ(browser.run("return document.getElementsByTagName('script').length;"), 0);
    // Had the script in the name run, the title would now be "owned".
    EXPECT_EQ(browser.run("return document.title;"), "Players · Lollan Words console");

    // The pictures the README shows, when asked for; a real PNG either way.
    browser.go(server.base() + "/console/players");
    const std::string png = browser.screenshotPng();
    // These eight bytes are the signature that opens a PNG file. The length is passed so that
    // exactly eight are compared.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    if (const char* out = std::getenv("LOLLAN_CONSOLE_SCREENSHOTS")) {
        test::writeBytes(std::filesystem::path(out) / "console-players.png", png);
        browser.go(server.base() + "/console/cashouts?status=all");
        test::writeBytes(std::filesystem::path(out) / "console-cashouts.png", browser.screenshotPng());
        browser.go(server.base() + "/console/feedback");
        test::writeBytes(std::filesystem::path(out) / "console-feedback.png", browser.screenshotPng());
    }
}

}  // namespace
}  // namespace lollan::server
